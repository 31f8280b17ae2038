/*
 * The filter's entry points: import and export bundle their arguments and run inside RunInFrame,
 * which turns exceptions and faults into result codes, while GetFilterInfo fills in a description
 * directly.
 */
#include "export/export.h"
#include "frame/call_frame.h"
#include "import/import.h"
#include "platform/host_memory.h"
#include "zq_dox.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

static_assert(sizeof(HD_FILTER_INFO) == 56 && offsetof(HD_FILTER_INFO, hostWords) == 16);

uint16_t ZQ_Import(ZQ_HGLOBAL sourceBlock, ZQ_HFILE sourceFile, const void* sourceMemory, uint64_t* slot,
                   HD_PARAM_RECORD* params, void* reserved)
{
    const ImportArguments arguments{sourceBlock, sourceFile, sourceMemory, slot, params, reserved};
    return RunInFrame([&arguments] { RunImport(arguments); });
}

uint16_t ZQ_Export(ZQ_HGLOBAL block, ZQ_HFILE outputFile, ZQ_HGLOBAL* output, const HD_PARAM_RECORD* params,
                   uint32_t* size)
{
    const ExportArguments arguments{block, outputFile, output, params, size};
    return RunInFrame([&arguments] { RunExport(arguments); });
}

void GetFilterInfo(HD_FILTER_INFO* info)
{
    uint32_t room = 0;
    // The host states the size of its structure in the first four bytes; if they cannot be read or
    // hold less than 4, nothing is written.
    if (!platform::CopyFromHost(&room, info, sizeof room) || room < sizeof room)
        return;
    // A host with room for 16 bytes gets the fields before hostWords; one with 100 gets 56, and
    // `size` tells it so.
    const uint32_t count = std::min<uint32_t>(room, sizeof(HD_FILTER_INFO));
    if (platform::IsBadWriteRange(info, count))
        return;

    const HD_FILTER_INFO description{
        .size = count,
        .readVersion = ZQ_BLOCK_VERSION,
        .writeVersion = ZQ_BLOCK_VERSION,
        .hostValue = 1,
        .hostWords = {4, 0, 31, 33, 300},
    };
    std::memcpy(info, &description, count);
}
