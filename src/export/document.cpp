/*
 * Opens the host's block or that of a nested frame, and gathers the settings that hold for the
 * whole document. One of the two Open methods must come first, since the others work on
 * document_.block and its header. ReadDocumentSettings then fills document_ from the sources in
 * order of rank, each supplying only what is still unset. CheckDefaultTabs looks through the main
 * text and the stories in sections_.sources, so the sections must have been read by then.
 */
#include "export/cf_export.h"
#include "frame/strings.h"
#include "hostdoc/doc_info.h"
#include "platform/host_memory.h"

#include <algorithm>

namespace {

HD_HEADER ReadHeader(ByteSpan block)
{
    Require(block.size() > sizeof(HD_HEADER), ZQ_ERROR_UNUSABLE_INPUT);
    return ByteCursor(block).Read<HD_HEADER>();
}

void CheckTextRecordsExist(const HD_HEADER& header, ByteSpan block)
{
    // The upper bound on headerSize keeps the subspan in TextRecords within the block; the lower
    // one keeps the records from overlapping the header.
    Require(header.textRecords != 0 && header.headerSize >= sizeof header && header.headerSize <= block.size(),
            ZQ_ERROR_UNUSABLE_INPUT);
}

// Empty when the bytes hold no NUL.
std::u16string TerminatedText(ByteSpan bytes)
{
    std::u16string text = WideTextOfBytes(bytes);
    const size_t length = WideStringLength(text);
    // The characters a, b, NUL, c give "ab". A length equal to the size means that no NUL was
    // found.
    text.resize(length < text.size() ? length : 0);
    return text;
}

std::u16string ReadParamTitle(const HD_PARAM_RECORD& params)
{
    CGlobalMemory title(params.titleBlock);
    // The title counts only if the option bit is set and the memory is not empty. An empty result
    // lets ReadDocInfo use the title stored in the block.
    if (!(params.options & ZQ_OPTION_TITLE_BLOCK) || title.Size() == 0)
        return {};
    return TerminatedText(title.Lock());
}

// Unset means 0 for a page size, a negative number for a margin and kNoPageColor for the colour. A
// margin of 0 is thus a real value and stays. Since set values are not touched, the source applied
// first wins.
void FillUnsetPageValues(fltexp::DocumentState& document, const HD_DOC_INFO& info)
{
    if (document.pageWidth == 0)
        document.pageWidth = info.pageWidth;
    if (document.pageHeight == 0)
        document.pageHeight = info.pageHeight;
    for (const Side side : kSides) {
        if (document.margins.Get(side) < 0)
            document.margins.Set(side, info.margins.Get(side));
    }
    if (document.pageColor == kNoPageColor)
        document.pageColor = info.pageColor;
}

void CompletePageValues(fltexp::DocumentState& document)
{
    FillUnsetPageValues(document, {.pageWidth = HD_DOC_INFO::kDefaultPageWidth,
                                   .pageHeight = HD_DOC_INFO::kDefaultPageHeight,
                                   .margins = HD_DOC_INFO::kDefaultMargins});
    // Fitting needs the final page size and margins, so it comes after the defaults have been
    // filled in.
    document.margins = fltexp::FittingMargins(document.margins, document.pageWidth, document.pageHeight);
    // A marker is no real colour and counts as none; of other values only the bits within kWhite
    // are kept.
    document.pageColor = IsColorMarker(document.pageColor) ? kNoPageColor : document.pageColor & kWhite;
}

}  // namespace

void CFExport::OpenHostBlock()
{
    Require(hostBlock_.Size() != 0, ZQ_ERROR_UNUSABLE_INPUT);
    document_.block = hostBlock_.Lock();
    document_.header = ReadHeader(document_.block);
    // The version is checked before the text record fields, so a block of another version is
    // reported as such and not as unusable.
    Require(document_.header.version == ZQ_BLOCK_VERSION, ZQ_ERROR_VERSION);
    CheckTextRecordsExist(document_.header, document_.block);
    CheckOutput();
}

void CFExport::OpenNestedBlock(const fltexp::FrameContent& frame)
{
    document_.block = frame.block;
    document_.header = ReadHeader(document_.block);
    if (frame.hasVersion) {
        // A newer version gives the version error. What is left for the next line to reject is an
        // older one, reported as unusable input. Without hasVersion the field is not checked at
        // all.
        Require(document_.header.version <= ZQ_BLOCK_VERSION, ZQ_ERROR_VERSION);
        Require(document_.header.version == ZQ_BLOCK_VERSION, ZQ_ERROR_UNUSABLE_INPUT);
    }
    CheckTextRecordsExist(document_.header, document_.block);
}

// The host spells out default stops in every format, so a format without any shows that the document has none, and the
// stops that end a format show their interval. Headers and footers show it too. Evenly spaced stops that fill a format
// from its first slot on may be a paragraph's own, so stops that follow the paragraph's own ones count first.
void CFExport::CheckDefaultTabs()
{
    const auto formats = CTextRecordView::Parse(document_.TextRecords()).paraFormats;
    const auto hasNoStop = [](const HD_PARA_FORMAT& format) {
        // A right-margin stop counts as a stop even if its position reads as unused.
        return format.tabs[0].position == HD_TAB_STOP::kUnused && format.tabs[0].kind != TabKind::rightMargin;
    };
    // A single format without a stop does not settle the matter; the search below goes on to the
    // headers and footers.
    if (formats.size() > 1 && std::ranges::any_of(formats, hasNoStop)) {
        document_.defaultTabInterval = 0;
        return;
    }
    std::vector<std::span<const HD_PARA_FORMAT>> stories = {formats};
    for (const fltexp::FE_SECTION_SOURCE& section : sections_.sources) {
        for (const ByteSpan story : section.stories) {
            if (!story.empty())
                stories.push_back(CTextRecordView::Parse(story).paraFormats);
        }
    }
    std::optional<int32_t> found;
    for (const std::span<const HD_PARA_FORMAT> story : stories) {
        for (const HD_PARA_FORMAT& format : story) {
            const std::optional<int32_t> interval = fltexp::DefaultTabIntervalOf(format);
            // Suppose the first format has only even stops 500 apart, and a later one has a stop
            // of its own followed by stops 360 apart. The later one decides, and the interval is
            // 360. Without it, the 500 remembered in found would be used, and without either the
            // initial value stays.
            if (interval && fltexp::CountOwnTabStops(format, *interval) > 0) {
                document_.defaultTabInterval = *interval;
                return;
            }
            if (!found)
                found = interval;
        }
    }
    if (found)
        document_.defaultTabInterval = *found;
}

// The parameter record holds over the block, and the block over the defaults.
void CFExport::ReadDocumentSettings()
{
    std::u16string location;
    // If the copy fails, document_ keeps its unset values and the block supplies them instead.
    if (HD_PARAM_RECORD params; platform::CopyFromHost(&params, arguments_.params, sizeof params)) {
        document_.pageWidth = params.pageWidth;
        document_.pageHeight = params.pageHeight;
        document_.margins = {params.marginLeft, params.marginTop, params.marginRight, params.marginBottom};
        document_.pageColor = params.pageColor;
        document_.title = ReadParamTitle(params);
        location = platform::ReadHostString(params.documentLocation).value_or(u"");
    }

    ByteCursor tail(TailOfBlock(document_.block));
    // The info record and the sections are read through the same cursor, so their order is fixed.
    // Without an info record the sections are not read either.
    if (const ByteSpan record = ReadDocInfoRecord(tail); !record.empty()) {
        ReadDocInfo(record, location);
        ReadSections(tail);
    }
    // The location may have come from the block just now, so the path cannot be built earlier. The
    // defaults come last because they rank lowest.
    document_.path = DocumentPath(location);
    CompletePageValues(document_);
}

void CFExport::ReadDocInfo(ByteSpan record, std::u16string& location)
{
    const auto info = ByteCursor(record).Read<HD_DOC_INFO>();
    FillUnsetPageValues(document_, info);
    document_.compatibilityMode = info.compatibilityMode;

    // The variable data starts at the stored headSize, not at the size of the struct. Title,
    // location, styles and strings follow in this order, and the first two are read even when not
    // used, to move the cursor past them.
    ByteCursor cursor(record.subspan(info.headSize));
    const ByteSpan storedTitle = cursor.ReadBytes(info.titleBytes);
    const ByteSpan storedLocation = cursor.ReadBytes(info.locationBytes);
    if (document_.title.empty())
        document_.title = TerminatedText(storedTitle);
    if (location.empty())
        location = TerminatedText(storedLocation);
    ReadStyles(cursor, info.styles);
    ReadStringList(cursor.ReadBytes(info.stringBytes), info.strings);
}

void CFExport::ReadStyles(ByteCursor& cursor, uint16_t count)
{
    styles_.list.resize(count);
    for (fltexp::FE_STYLE& style : styles_.list) {
        // The size is read through a copy of the cursor, so it is not consumed and counts as part
        // of the style's bytes. A size of 100 moves the cursor on by 100, whatever is read from
        // the style itself.
        ByteCursor fields(cursor.ReadBytes(ByteCursor(cursor).Read<uint32_t>()));
        style.record = fields.Read<HD_STYLE>();
        if (style.record.nameBytes != 0)
            style.name = ByteCursor(fields.ReadBytes(style.record.nameBytes)).ReadWideString();
    }
}

void CFExport::ReadStringList(ByteSpan bytes, uint16_t count)
{
    ByteCursor cursor(bytes);
    // Each string starts where the one before stopped; bytes left over after count strings are
    // ignored.
    for (uint32_t i = 0; i < count; ++i)
        document_.strings.push_back(cursor.ReadWideString());
}

std::u16string CFExport::MakeRelativeLinkTarget(std::u16string_view target) const
{
    // A nested export fills only the header and block of its own document_, so the path must come
    // from the outermost one.
    return Outermost().document_.path.MakeRelative(target);
}
