// The smallest host that runs the filter. It sees only the public headers.
#include "zq_dox.h"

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

constexpr int kWrongUsage = 64;

constexpr const char* kHelp = R"(Usage: zqdox import IN.docx OUT.hdb [--options N]    package to document block
       zqdox export IN.hdb OUT.docx                  document block to package
       zqdox convert IN.docx OUT.docx [--options N]  one after the other
       zqdox --help | --version

N is the import's option word, decimal or 0x-hexadecimal; the default is 0x80400.
  0x400    HYPERLINK fields become links
  0x10000  embedded objects are imported as their previews only
  0x80000  fields and content controls are kept

The exit status is the filter's result:
  0  success               3  out of memory                  9  any other failure
  1  unusable input        4  the input cannot be read      10  unsupported version
  2  inconsistent content  5  the output cannot be written  64  wrong usage
)";

struct Command {
    bool imports = false;
    bool exports = false;
    std::string input;
    std::string output;
    uint32_t options = ZQ_OPTION_KEEP_FIELDS | ZQ_OPTION_HYPERLINK_FIELDS;
};

struct Failure {
    int result;
};

struct Release {
    void operator()(ZQ_HGLOBAL block) const { ZQ_GlobalFree(block); }
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using Block = std::unique_ptr<void, Release>;
using File = std::unique_ptr<std::FILE, Release>;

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
    default:
        return "the conversion failed";
    }
}

std::optional<uint32_t> ParseOptionWord(std::string_view text)
{
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    text.remove_prefix(hexadecimal ? 2 : 0);
    uint32_t word = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), word, hexadecimal ? 16 : 10);
    return error == std::errc() && end == text.end() ? std::optional(word) : std::nullopt;
}

std::optional<Command> ParseCommand(std::span<const std::string_view> words)
{
    if (words.empty())
        return std::nullopt;
    Command command{.imports = words[0] == "import" || words[0] == "convert",
                    .exports = words[0] == "export" || words[0] == "convert"};

    std::vector<std::string_view> files;
    for (size_t i = 1; i < words.size(); ++i) {
        if (!words[i].starts_with("--")) {
            files.push_back(words[i]);
            continue;
        }
        if (words[i] != "--options" || !command.imports || ++i == words.size())
            return std::nullopt;
        const auto options = ParseOptionWord(words[i]);
        if (!options)
            return std::nullopt;
        command.options = *options;
    }

    if (files.size() != 2 || !(command.imports || command.exports))
        return std::nullopt;
    command.input = files[0];
    command.output = files[1];
    return command;
}

Block NewBlock(size_t size)
{
    Block block(ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE, size));
    if (!block)
        throw Failure{ZQ_ERROR_OUT_OF_MEMORY};
    return block;
}

Block ReadKnownSize(std::FILE* file, size_t size)
{
    Block block = NewBlock(size);
    const bool complete = std::fread(ZQ_GlobalLock(block.get()), 1, size, file) == size;
    ZQ_GlobalUnlock(block.get());
    if (!complete)
        throw Failure{ZQ_ERROR_READ};
    return block;
}

Block ReadToEnd(std::FILE* file)
{
    std::string bytes;
    char piece[64 * 1024];
    while (const size_t count = std::fread(piece, 1, sizeof piece, file))
        bytes.append(piece, count);
    if (std::ferror(file))
        throw Failure{ZQ_ERROR_READ};

    Block block = NewBlock(bytes.size());
    std::memcpy(ZQ_GlobalLock(block.get()), bytes.data(), bytes.size());
    ZQ_GlobalUnlock(block.get());
    return block;
}

Block ReadBlock(const fs::path& path)
{
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw Failure{ZQ_ERROR_READ};
    std::error_code noSize;  // a pipe or a device
    const size_t size = fs::file_size(path, noSize);
    return noSize ? ReadToEnd(file.get()) : ReadKnownSize(file.get(), size);
}

bool WriteAndClose(File file, const Block& block)
{
    if (!file)
        return false;
    const size_t size = ZQ_GlobalSize(block.get());
    const bool written = std::fwrite(ZQ_GlobalLock(block.get()), 1, size, file.get()) == size;
    ZQ_GlobalUnlock(block.get());
    return std::fclose(file.release()) == 0 && written;
}

// Writes beside the place and renames, so that a failure leaves no partial file and an existing one untouched.
bool WriteBlock(const fs::path& path, const Block& block)
{
    std::error_code error;
    const fs::file_status existing = fs::status(path, error);
    if (fs::is_other(existing))  // a device or a pipe must not be replaced
        return WriteAndClose(File(std::fopen(path.c_str(), "wb")), block);

    const fs::path place = fs::exists(existing) ? fs::canonical(path, error) : path;
    const fs::path draft = place.parent_path() / (".zqdox-" + std::to_string(std::random_device()()));
    File file(std::fopen(draft.c_str(), "wbx"));
    if (!file)
        return false;
    if (fs::exists(existing))
        fs::permissions(draft, existing.permissions(), error);
    if (WriteAndClose(std::move(file), block)) {
        fs::rename(draft, place, error);
        if (!error)
            return true;
    }
    fs::remove(draft, error);
    return false;
}

Block Import(const Block& package, uint32_t options)
{
    HD_PARAM_RECORD params{.version = ZQ_BLOCK_VERSION, .options = options};
    uint64_t slot = ZQ_BLOCK_VERSION;
    const int result = ZQ_Import(package.get(), ZQ_INVALID_FILE, nullptr, &slot, &params, nullptr);
    ZQ_GlobalFree(params.titleBlock);
    if (result != ZQ_OK)
        throw Failure{result};
    return Block(reinterpret_cast<ZQ_HGLOBAL>(slot));
}

Block Export(const Block& document)
{
    ZQ_HGLOBAL package = nullptr;
    const int result = ZQ_Export(document.get(), ZQ_INVALID_FILE, &package, nullptr, nullptr);
    if (result != ZQ_OK)
        throw Failure{result};
    return Block(package);
}

int Run(const Command& command)
try {
    Block block = ReadBlock(command.input);
    if (command.imports)
        block = Import(block, command.options);
    if (command.exports)
        block = Export(block);
    return WriteBlock(command.output, block) ? ZQ_OK : ZQ_ERROR_WRITE;
} catch (const Failure& failure) {
    return failure.result;
} catch (const std::bad_alloc&) {
    return ZQ_ERROR_OUT_OF_MEMORY;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "--version")) {
        std::fputs(words[0] == "--help" ? kHelp : "zqdox " ZQ_VERSION "\n", stdout);
        return 0;
    }

    const auto command = ParseCommand(words);
    if (!command) {
        std::fputs("zqdox: wrong usage; 'zqdox --help' lists the commands\n", stderr);
        return kWrongUsage;
    }

    const int result = Run(*command);
    if (result != ZQ_OK) {
        const std::string& file = result == ZQ_ERROR_WRITE ? command->output : command->input;
        std::fprintf(stderr, "zqdox: %s: %s (%d)\n", file.c_str(), Describe(result), result);
    }
    return result;
}
