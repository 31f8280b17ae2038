#include "export/cf_export.h"

const CTextRecordView& CFExport::Record() const
{
    ThrowCFError(ZQ_ERROR_OTHER);
}

bool CFExport::NextRecordStartsInMark(uint16_t)
{
    return {};
}
