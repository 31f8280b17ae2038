/*
 * Issues mark ids and tracks the one current mark that character runs are stamped with. Marks do
 * not nest: opening one overwrites the current one, and closing leaves none.
 */
#include "import/content/marks.h"

#include "import/cf_import.h"

uint32_t CFImport::OpenMark(MarkKind kind)
{
    marks_.current = {.id = ++marks_.counter, .kind = kind};
    return marks_.current.id;
}

void CFImport::CloseMark()
{
    marks_.current = {};
}

uint32_t CFImport::OpenContentControlMark(uint8_t lock)
{
    OpenMark(MarkKind::field);
    marks_.current.lock = lock;
    marks_.current.ofContentControl = true;
    return marks_.current.id;
}

void CFImport::CloseContentControlMark()
{
    if (marks_.current.ofContentControl)
        CloseMark();
}

// Only an empty last run counts as a mark at this point; otherwise the result has id 0.
CurrentMark CFImport::PointMarkHere() const
{
    const fltimp::FI_CHAR_RUN* last = builder_.LastCharRun();
    if (!last || last->length != 0)
        return {};
    return {.id = last->format.markId, .kind = last->format.markKind, .lock = last->format.markLock};
}

void CFImport::PutMarkOnEmptyRun()
{
    const fltimp::FI_CHAR_RUN* last = builder_.LastCharRun();
    if (last && last->length == 0 && last->format.markId == 0)
        builder_.MarkLastRun(marks_.current.id, marks_.current.kind);
    else
        FlushCharRun(true);
}

void CFImport::RemoveMarkById(uint32_t id)
{
    if (id == marks_.current.id)
        CloseMark();
    // Only the newest id of this story is reused: with a counter of 7, removing 7 frees it, but
    // removing 6 leaves a gap.
    if (id == marks_.counter && id > marks_.counterAtStoryStart)
        --marks_.counter;
    builder_.RemoveMark(id);
    builder_.RemoveMarkRecords(id);
}
