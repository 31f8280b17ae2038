/*
 * Takes in the host's parameter record at the start of the import and returns page sizes, color
 * and title through it at the end. host_.record stays null unless the record can be written, and
 * WriteBackParamRecord relies on that instead of checking the pointer again.
 * ChooseDocumentLocation has to run before ResolveLinkTarget, which resolves against the location
 * it chose.
 */
#include "import/cf_import.h"
#include "platform/host_memory.h"

void CFImport::ReadParamRecord()
{
    HD_PARAM_RECORD* record = arguments_.params;
    // Without a usable record the version that BeginImport set beforehand stands; otherwise the
    // record's own version replaces it.
    if (platform::IsBadWriteRange(record, sizeof *record))
        return;
    host_.record = record;
    host_.version = record->version;
    host_.options = record->options;
    if (ZQ_IsWindow(record->window))
        host_.window = record->window;
    host_.location = platform::ReadHostString(record->location).value_or(u"");
    host_.documentLocation = platform::ReadHostString(record->documentLocation).value_or(u"");
    host_.furtherLocation = platform::ReadHostString(record->furtherLocation).value_or(u"");
    InitFieldFilter();
}

void CFImport::WriteBackParamRecord()
{
    HD_PARAM_RECORD* record = host_.record;
    if (!record)
        return;
    const HD_DOC_INFO& page = docInfo_.head;
    record->pageWidth = page.pageWidth;
    record->pageHeight = page.pageHeight;
    record->marginLeft = page.margins.left;
    record->marginTop = page.margins.top;
    record->marginRight = page.margins.right;
    record->marginBottom = page.margins.bottom;
    record->pageColor = page.pageColor;
    record->reserved = 0;
    if (host_.Has(ZQ_OPTION_TITLE_BLOCK)) {
        // Only a handle that the system recognizes is freed before the new one takes its place.
        if (ZQ_GlobalFlags(record->titleBlock) != ZQ_GMEM_INVALID_HANDLE)
            ZQ_GlobalFree(record->titleBlock);
        record->titleBlock = docInfo_.CopyTitleToGlobal();
    }
}

void CFImport::ChooseDocumentLocation()
{
    host_.chosenLocation =
        DocumentLocation(host_.location, host_.documentLocation, host_.furtherLocation, settings_.hyperlinkBase);
    docInfo_.SetLocation(host_.chosenLocation.HostForm());
}

std::u16string CFImport::ResolveLinkTarget(std::u16string_view target, LinkOptions options)
{
    std::u16string resolved = host_.chosenLocation.Resolve(target, options);
    package_.expansion.CountCopy(resolved);
    return resolved;
}
