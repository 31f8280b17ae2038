#pragma once

#include "zq_dox.h"

// The arguments of ZQ_Export as the host gave them: no handle or pointer has been checked.
struct ExportArguments {
    ZQ_HGLOBAL block = nullptr;
    ZQ_HFILE outputFile = ZQ_INVALID_FILE;
    ZQ_HGLOBAL* output = nullptr;
    const HD_PARAM_RECORD* params = nullptr;
    uint32_t* size = nullptr;
};

void RunExport(const ExportArguments& arguments);
