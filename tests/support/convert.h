#pragma once

#include "package/zip.h"
#include "support/block.h"
#include "support/docx.h"

#include <gmock/gmock.h>

// Conversions through the exported functions. Those that give a block or a package throw when the filter fails.

constexpr uint32_t kKeepEverything = ZQ_OPTION_HYPERLINK_FIELDS | ZQ_OPTION_KEEP_FIELDS;

struct Conversion {
    uint16_t result;
    Bytes output;
};

// With the block's version, and with the page values unset.
HD_PARAM_RECORD Params(uint32_t options = 0);

void CopyInto(CGlobalMemory& block, ByteSpan bytes);

Conversion TryImport(ByteSpan package, HD_PARAM_RECORD* params = nullptr);
Conversion TryExport(ByteSpan block, const HD_PARAM_RECORD* params = nullptr);

Block Import(const Docx& docx, HD_PARAM_RECORD& params);
Block Import(const Docx& docx, uint32_t options = 0);
Block ImportBody(const std::string& body, uint32_t options = 0);
// A document of one paragraph of one run.
Block ImportRun(const std::string& runContent);

Bytes Unpacked(const Part& part);

// An exported package. Its XML is shown without indentation and with ' around values, as the tests write markup.
class Exported {
public:
    explicit Exported(Bytes package) : archive(std::move(package)) {}

    bool Has(const std::string& name) const;
    Bytes Raw(const std::string& name) const;
    std::string Xml(const std::string& name) const;
    // What stands inside w:body.
    std::string Body() const;

    Bytes archive;
};

Exported Export(ByteSpan block, const HD_PARAM_RECORD* params = nullptr);
Exported RoundTrip(const Docx& docx, uint32_t options = kKeepEverything);
// The first import's block, then the block of each import that follows an export of the one before: trips + 1 blocks.
std::vector<Block> Trips(const Docx& docx, size_t trips, uint32_t options = kKeepEverything);

// The outermost elements of that qualified name, each as its markup.
std::vector<std::string> Elements(const std::string& xml, const std::string& name);
// The text of every w:t, and a '\n' for the end of every w:p.
std::string PlainText(const std::string& xml);
