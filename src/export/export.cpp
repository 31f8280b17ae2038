#include "export/cf_export.h"

void RunExport(const ExportArguments&)
{
    ThrowCFError(ZQ_ERROR_OTHER);
}

CXmlElementWriter CFExport::AddPart(std::u16string_view, ContentType)
{
    return {};
}

void CFExport::RunNested(Writer) {}
