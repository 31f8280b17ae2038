#include "export/export.h"

#include "frame/error.h"

void RunExport(const ExportArguments&)
{
    ThrowCFError(ZQ_ERROR_OTHER);
}
