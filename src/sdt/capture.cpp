/*
 * Captures a content control's markup and keeps it in a field mark, while the content goes to the
 * usual handlers for its level. The state in sdt_ lasts from the control's begin to its end: the
 * begin sets depth and level, the properties add the lock, and the mark takes level and lock. The
 * lock therefore has to be read before the mark is stored.
 */
#include "import/cf_import.h"
#include "xml/words.h"

namespace {

// Separate bits, so that a control locked both ways gets 1 | 2 = 3.
constexpr uint8_t kControlLocked = 1;
constexpr uint8_t kContentLocked = 2;

uint8_t HostLockOf(SdtLock lock)
{
    switch (lock) {
    case SdtLock::sdtLocked:
        return kControlLocked;
    case SdtLock::contentLocked:
        return kContentLocked;
    case SdtLock::sdtContentLocked:
        return kControlLocked | kContentLocked;
    default:
        return 0;
    }
}

}  // namespace

void CFImport::BeginContentControl(SdtLevel level)
{
    // Indexed by SdtLevel, so the order must stay cell, run, block, row.
    static constexpr FI_HANDLER kChildHandlerOfLevel[] = {
        &CFImport::HandleSdtChild<&CFImport::HandleRowContent>,
        &CFImport::HandleSdtChild<&CFImport::HandleInlineContent>,
        &CFImport::HandleSdtChild<&CFImport::HandleBlockContent>,
        &CFImport::HandleSdtChild<&CFImport::HandleTblChild>,
    };
    PushChildHandlerWithEnd(kChildHandlerOfLevel[static_cast<size_t>(level)], &CFImport::EndContentControl);

    // The handlers are already pushed, so a control that is turned down here still has its content
    // read. One nested in a recorded control stops at the depth test.
    if (sdt_.depth != 0 || marks_.current.id != 0 || IsCapturing() || !IsFieldKept(FieldTypeOf(level)))
        return;
    sdt_ = {.depth = Depth(), .level = level};
    BeginCapture();
}

template <fltimp::FI_HANDLER Content>
void CFImport::HandleSdtChild()
{
    if (WordElement() == el::sdtContent)
        PushChildHandler(Content);
    else if (WordElement() == el::sdtPr && sdt_.depth != 0 && IsCapturing())
        PushChildHandler(&CFImport::ReadSdtLock);
}

void CFImport::ReadSdtLock()
{
    if (WordElement() == el::lock)
        sdt_.lock = HostLockOf(FindWord<SdtLock>(FindWordAttribute(at::val).value_or(u"")));
}

void CFImport::StoreContentControlMark(std::u16string_view markup)
{
    builder_.AddMark({.id = OpenContentControlMark(sdt_.lock),
                      .kind = MarkKind::field,
                      .payload = HD_SDT_FIELD_DATA{sdt_.level, std::u16string(markup)}.Write()});
}

void CFImport::EndContentControl()
{
    // Uncaptured controls end here too; only the one whose depth was recorded may close the mark.
    if (Depth() != sdt_.depth)
        return;
    sdt_ = {};
    CloseContentControlMark();
}
