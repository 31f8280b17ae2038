#pragma once

#include "zq_dox.h"

// The arguments of ZQ_Import as the host gave them: no handle or pointer has been checked.
struct ImportArguments {
    ZQ_HGLOBAL sourceBlock = nullptr;
    ZQ_HFILE sourceFile = ZQ_INVALID_FILE;
    const void* sourceMemory = nullptr;
    uint64_t* slot = nullptr;
    HD_PARAM_RECORD* params = nullptr;
    void* reserved = nullptr;
};

void RunImport(const ImportArguments& arguments);
