// The smallest host that runs the filter. It sees only the public headers.
#include "zq_dox.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both lie above the filter's results, which kHelp lists up to 10, so the exit status tells who
// refused.
constexpr int kWrongUsage = 64;
constexpr int kOutputIsInput = 73;

// Nothing ties these numbers to the constants in the code, so a change of a result, an option or
// the default word has to be repeated here.
constexpr const char* kHelp = R"(Usage: zqdox import IN.docx OUT.hdb [--options N]    package to document block
       zqdox export IN.hdb OUT.docx                  document block to package
       zqdox convert IN.docx OUT.docx [--options N]  one after the other
       zqdox --help | --version

N is the import's option word, decimal or 0x-hexadecimal, the sum of those below.
It replaces the default, 0x80400: to add 0x10000 to it, give 0x90400.
  0x400    HYPERLINK fields become links
  0x10000  embedded objects are imported as their previews only
  0x80000  fields and content controls are kept

The exit status is the filter's result, or one of zqdox's own:
  0  success               3  out of memory                  9  any other failure
  1  unusable input        4  the input cannot be read      10  unsupported version
  2  inconsistent content  5  the output cannot be written  64  wrong usage
                                                            73  the output is the input
)";

// For convert both flags are set, and Run then does one step after the other. The options matter
// only to the import.
struct Command {
    bool imports = false;
    bool exports = false;
    std::string input;
    std::string output;
    uint32_t options = ZQ_OPTION_KEEP_FIELDS | ZQ_OPTION_HYPERLINK_FIELDS;
};

// What ended a run: the result, and the system's reason where zqdox itself met the failure.
struct Failure {
    int result;
    std::string reason;
};

// Kept apart from Failure, because main answers it with a status of its own and has no file to
// name yet.
struct WrongUsage {
    std::string problem;
};

// The reason that the last failed call of the C library left.
std::string SystemReason()
{
    // Callers set errno to 0 before they begin, so a zero here means that no reason was given, and
    // Report then leaves it out.
    return errno != 0 ? std::strerror(errno) : "";
}

// One deleter serves both handles, the overload being chosen by the pointer's type. A unique_ptr
// calls it only for a pointer that isn't null.
struct Release {
    void operator()(ZQ_HGLOBAL block) const { ZQ_GlobalFree(block); }
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using Block = std::unique_ptr<void, Release>;
using File = std::unique_ptr<std::FILE, Release>;

// `mode` as std::fopen takes it; "x" (the file must be new) is left out where the C library lacks it.
File OpenFile(const fs::path& path, std::string_view mode)
{
#ifdef _WIN32
    // The comparison counts as 1 when true, so wbx becomes wb.
    const std::wstring wideMode(mode.begin(), mode.end() - mode.ends_with('x'));
    return File(_wfopen(path.c_str(), wideMode.c_str()));
#else
    return File(std::fopen(path.c_str(), std::string(mode).c_str()));
#endif
}

std::optional<uint32_t> ParseOptionWord(std::string_view text)
{
    // from_chars knows no prefix: it would read the 0 and stop at the x.
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    text.remove_prefix(hexadecimal ? 2 : 0);
    uint32_t word = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), word, hexadecimal ? 16 : 10);
    // from_chars refuses a minus sign and a value past 32 bits, but merely stops at a character it
    // cannot use. 12x gives 12 without an error, so the end has to be checked as well.
    return error == std::errc() && end == text.end() ? std::optional(word) : std::nullopt;
}

// Files and options may come in any order after the command. The first fault ends the parse, and a
// repeated --options replaces the earlier word.
Command ParseCommand(std::span<const std::string_view> words)
{
    if (words.empty())
        throw WrongUsage{"no command given"};
    Command command{.imports = words[0] == "import" || words[0] == "convert",
                    .exports = words[0] == "export" || words[0] == "convert"};
    const std::string name(words[0]);
    if (!(command.imports || command.exports))
        throw WrongUsage{"'" + name + "' is no command"};

    std::vector<std::string_view> files;
    for (size_t i = 1; i < words.size(); ++i) {
        if (!words[i].starts_with("--")) {
            files.push_back(words[i]);
            continue;
        }
        if (words[i] != "--options")
            throw WrongUsage{"'" + std::string(words[i]) + "' is no option of " + name};
        if (!command.imports)
            throw WrongUsage{"export takes no --options, as they are the import's"};
        // Steps onto the number, so that the next turn of the loop does not take it for a file.
        if (++i == words.size())
            throw WrongUsage{"--options needs a number"};
        const auto options = ParseOptionWord(words[i]);
        if (!options)
            throw WrongUsage{"'" + std::string(words[i]) + "' is no option word, which is a 32-bit number"};
        command.options = *options;
    }

    if (files.size() != 2)
        throw WrongUsage{name + " takes two files, IN and OUT, not " + std::to_string(files.size())};
    command.input = files[0];
    command.output = files[1];
    return command;
}

Block NewBlock(size_t size)
{
    // A moveable block is known by a handle, not an address, so the functions below reach its
    // bytes through ZQ_GlobalLock.
    Block block(ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE, size));
    if (!block)
        throw Failure{ZQ_ERROR_OUT_OF_MEMORY};
    return block;
}

[[noreturn]] void FailToRead(std::FILE* file)
{
    // fread returns a short count both for an error and for an early end, and only ferror tells
    // which it was.
    throw Failure{ZQ_ERROR_READ, std::ferror(file) ? SystemReason() : "it ended before its size"};
}

// The size was taken before the reading, so a file that has shrunk since then fails, and one that
// has grown is cut at that size.
Block ReadKnownSize(std::FILE* file, size_t size)
{
    Block block = NewBlock(size);
    const bool complete = std::fread(ZQ_GlobalLock(block.get()), 1, size, file) == size;
    ZQ_GlobalUnlock(block.get());
    if (!complete)
        FailToRead(file);
    return block;
}

// A block gets its size when it is allocated, so the bytes are gathered first, and for a moment
// the content is held twice.
Block ReadToEnd(std::FILE* file)
{
    std::string bytes;
    char piece[64 * 1024];
    while (const size_t count = std::fread(piece, 1, sizeof piece, file))
        bytes.append(piece, count);
    if (std::ferror(file))
        FailToRead(file);

    Block block = NewBlock(bytes.size());
    std::memcpy(ZQ_GlobalLock(block.get()), bytes.data(), bytes.size());
    ZQ_GlobalUnlock(block.get());
    return block;
}

Block ReadBlock(const fs::path& path)
{
    errno = 0;
    const File file = OpenFile(path, "rb");
    if (!file)
        throw Failure{ZQ_ERROR_READ, SystemReason()};
    std::error_code noSize;  // a pipe or a device
    const size_t size = fs::file_size(path, noSize);
    return noSize ? ReadToEnd(file.get()) : ReadKnownSize(file.get(), size);
}

// Takes the file over in order to close it itself: buffered bytes may fail to reach the disk only
// in fclose, whose result the deleter would drop.
void WriteAndClose(File file, const Block& block)
{
    const size_t size = ZQ_GlobalSize(block.get());
    errno = 0;
    const bool written = std::fwrite(ZQ_GlobalLock(block.get()), 1, size, file.get()) == size;
    ZQ_GlobalUnlock(block.get());
    // Saved now, as fclose may change errno.
    const std::string reason = SystemReason();
    // fclose stands first in the condition so that it also runs after a failed write, and
    // release() keeps the deleter from closing the file again.
    if (std::fclose(file.release()) != 0 || !written)
        throw Failure{ZQ_ERROR_WRITE, written ? SystemReason() : reason};
}

File OpenToWrite(const fs::path& path, const char* mode, std::string_view where = "")
{
    errno = 0;
    File file = OpenFile(path, mode);
    if (!file)
        throw Failure{ZQ_ERROR_WRITE, std::string(where) + SystemReason()};
    return file;
}

// Writes beside the place and renames, so that a failure leaves no partial file and an existing one untouched.
void WriteBlock(const fs::path& path, const Block& block)
{
    std::error_code error;
    const fs::file_status existing = fs::status(path, error);
    if (fs::is_other(existing))  // a device or a pipe must not be replaced
        return WriteAndClose(OpenToWrite(path, "wb"), block);

    // An existing path is resolved through its links, so that the rename replaces the file itself
    // and not a link to it.
    const fs::path place = fs::exists(existing) ? fs::canonical(path, error) : path;
    // The draft lies in the same folder, since a rename cannot cross file systems. The random
    // number keeps the drafts of different runs apart.
    const fs::path draft = place.parent_path() / (".zqdox-" + std::to_string(std::random_device()()));
    const fs::path folder = place.has_parent_path() ? place.parent_path() : ".";
    File file = OpenToWrite(draft, "wbx", "no file can be made in " + folder.string() + ": ");
    // The draft is a new file with default permissions, which the rename would otherwise give to
    // the output in place of its old ones.
    if (fs::exists(existing))
        fs::permissions(draft, existing.permissions(), error);
    try {
        // The file is closed before the rename, which Windows can refuse for an open one.
        WriteAndClose(std::move(file), block);
        fs::rename(draft, place, error);
        if (error)
            throw Failure{ZQ_ERROR_WRITE, error.message()};
    } catch (const Failure&) {
        // error can be used again, as the Failure already holds a copy of its message.
        fs::remove(draft, error);
        throw;
    }
}

// Writing over the input would lose it whatever the conversion gives, so this is refused before anything is read.
void RequireOtherFiles(const Command& command)
{
    std::error_code error;
    // This compares the files, not their names, so a link to the input is caught too. An output
    // that does not exist yet gives false, and the run goes on.
    if (fs::equivalent(command.input, command.output, error))
        throw Failure{kOutputIsInput};
}

bool LooksLikePackage(const Block& block)
{
    // A DOCX package is a ZIP archive, whose first entry opens with these four bytes.
    constexpr std::string_view kZipStart = "PK\3\4";
    const size_t size = ZQ_GlobalSize(block.get());
    const bool isZip =
        size >= kZipStart.size() && std::memcmp(ZQ_GlobalLock(block.get()), kZipStart.data(), kZipStart.size()) == 0;
    ZQ_GlobalUnlock(block.get());
    return isZip;
}

Block Import(const Block& package, uint32_t options)
{
    HD_PARAM_RECORD params{.version = ZQ_BLOCK_VERSION, .options = options};
    // The slot carries the version in and the handle of the new block out, hence the cast at the
    // end.
    uint64_t slot = ZQ_BLOCK_VERSION;
    const int result = ZQ_Import(package.get(), ZQ_INVALID_FILE, nullptr, &slot, &params, nullptr);
    // The title is of no use here, so it is freed whatever the result, before a failure can throw.
    ZQ_GlobalFree(params.titleBlock);
    if (result != ZQ_OK)
        throw Failure{result};
    return Block(reinterpret_cast<ZQ_HGLOBAL>(slot));
}

Block Export(const Block& document)
{
    ZQ_HGLOBAL package = nullptr;
    const int result = ZQ_Export(document.get(), ZQ_INVALID_FILE, &package, nullptr, nullptr);
    if (result == ZQ_OK)
        return Block(package);
    // Giving a package to the export is the likeliest slip.
    throw Failure{result, LooksLikePackage(document) ? "this is a DOCX package: use import or convert" : ""};
}

// Each step works on a block in memory, and the assignment frees the old block only once the step
// has returned. Nothing is written before all steps have succeeded, so a failed conversion leaves
// the output as it was.
void Run(const Command& command)
{
    RequireOtherFiles(command);
    Block block = ReadBlock(command.input);
    if (command.imports)
        block = Import(block, command.options);
    if (command.exports)
        block = Export(block);
    WriteBlock(command.output, block);
}

const char* Describe(int result)
{
    switch (result) {
    case ZQ_ERROR_UNUSABLE_INPUT:
        return "unusable input";
    case ZQ_ERROR_INCONSISTENT_CONTENT:
        return "inconsistent content";
    case ZQ_ERROR_OUT_OF_MEMORY:
        return "out of memory";
    case ZQ_ERROR_READ:
        return "the input cannot be read";
    case ZQ_ERROR_WRITE:
        return "the output cannot be written";
    case ZQ_ERROR_VERSION:
        return "unsupported version";
    case kOutputIsInput:
        return "the output is the input file, which stays as it is";
    // Takes the general failure and any result that has no text of its own.
    default:
        return "the conversion failed";
    }
}

// One line: the file, what failed and, where known, why.
void Report(const Command& command, const Failure& failure)
{
    // Only a failure to write concerns the output; every other one, even kOutputIsInput, is
    // reported with the input's name.
    const std::string& file = failure.result == ZQ_ERROR_WRITE ? command.output : command.input;
    const std::string why = failure.reason.empty() ? "" : ": " + failure.reason;
    std::fprintf(stderr, "zqdox: %s: %s%s (%d)\n", file.c_str(), Describe(failure.result), why.c_str(), failure.result);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "--version")) {
        std::fputs(words[0] == "--help" ? kHelp : "zqdox " ZQ_VERSION "\n", stdout);
        return 0;
    }

    // Declared outside the try blocks because the handlers below name its files.
    Command command;
    try {
        command = ParseCommand(words);
    } catch (const WrongUsage& usage) {
        std::fprintf(stderr, "zqdox: wrong usage: %s; 'zqdox --help' lists the commands\n", usage.problem.c_str());
        return kWrongUsage;
    }

    try {
        Run(command);
        return ZQ_OK;
    } catch (const Failure& failure) {
        Report(command, failure);
        return failure.result;
    } catch (const std::bad_alloc&) {
        // Strings and vectors throw bad_alloc, while a block that cannot be had throws Failure;
        // both end in the same report and status.
        Report(command, Failure{ZQ_ERROR_OUT_OF_MEMORY});
        return ZQ_ERROR_OUT_OF_MEMORY;
    }
}
