#include "import/import.h"

#include "frame/error.h"

void RunImport(const ImportArguments&)
{
    ThrowCFError(ZQ_ERROR_OTHER);
}
