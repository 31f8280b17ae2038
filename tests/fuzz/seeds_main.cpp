// zq_seeds FOLDER PACKAGE...: makes inputs for every target from the packages, in a subfolder for each target.

#include "fuzz/inputs.h"
#include "fuzz/targets.h"

#include <fstream>

namespace {

// Larger inputs run slowly and spread the mutations thin.
constexpr size_t kLargestSeed = 32 * 1024;

std::filesystem::path seedFolder;

void Keep(const std::string& target, std::string_view input)
{
    if (input.empty() || input.size() > kLargestSeed)
        return;
    std::filesystem::create_directories(seedFolder / target);
    std::ofstream(seedFolder / target / std::to_string(std::hash<std::string_view>()(input))) << input;
}

// A real document is too large as a whole, so each of its parts also stands beside the main one alone.
void KeepListings(const Entries& entries)
{
    Keep("parts", ListingOf(entries));
    const auto document = entries.find("word/document.xml");
    if (document == entries.end())
        return;
    Keep("parts", ListingOf({*document}));
    for (const char* name : {"word/styles.xml", "word/numbering.xml", "word/_rels/document.xml.rels"}) {
        if (const auto part = entries.find(name); part != entries.end())
            Keep("parts", ListingOf({*document, *part}));
    }
}

void KeepStorages(const Entries& entries)
{
    static const std::string plainStorage = EntriesOf(RichPackage()).at("word/object.bin");
    for (const auto& [name, content] : entries) {
        if (IsOleCompoundFile(BytesOfText(content)))
            Keep("storage", content);
        else if (name.ends_with(".png") || name.ends_with(".emf") || name.ends_with(".wmf"))
            Keep("storage", content + plainStorage);
    }
}

void KeepSeedsOf(ByteSpan package)
{
    Keep("package", TextOfBytes(package));
    const Entries entries = EntriesOf(package);
    KeepListings(entries);
    KeepStorages(entries);

    HD_PARAM_RECORD params = Params(kKeepEverything);
    const Bytes block = TryImport(package, &params).output;
    Keep("block", TextOfBytes(block));
    KeepStorages(EntriesOf(TryExport(block).output));
}

}  // namespace

int main(int count, char** arguments)
{
    if (count < 2)
        return EXIT_FAILURE;
    seedFolder = arguments[1];
    for (const auto& listing : std::filesystem::directory_iterator(ZQ_FUZZ_CASES "/parts"))
        KeepSeedsOf(PackageOfListing(TextOfBytes(ReadWholeFile(listing))));
    for (const char* package : std::span(arguments, count).subspan(2))
        KeepSeedsOf(ReadWholeFile(package));
}
