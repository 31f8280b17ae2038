/*
 * Finds the package's bytes in a global block, a file or host memory and opens the zip on them. A
 * block is read in place, while a file or host memory is copied into package_.sourceCopy; all
 * three ways end in OpenPackageBytes. The zip points into those bytes, so their store must stay as
 * it is while the zip is in use.
 */
#include "import/cf_import.h"
#include "platform/call_memory.h"
#include "platform/file.h"
#include "platform/host_memory.h"

namespace {

// Without ZIP64 no package is larger.
uint32_t UsableSize(uint64_t size)
{
    Require(size != 0, ZQ_ERROR_UNUSABLE_INPUT);
    return Narrow<uint32_t>(size, ZQ_ERROR_UNUSABLE_INPUT);
}

}  // namespace

void CFImport::OpenSource()
{
    // The first source given wins, and the later ones are not looked at.
    if (arguments_.sourceBlock)
        OpenSourceHGlobal();
    else if (arguments_.sourceFile != ZQ_INVALID_FILE)
        OpenSourceFile();
    else if (arguments_.sourceMemory)
        OpenSourceMemory();
    else
        ThrowCFError(ZQ_ERROR_READ);
}

void CFImport::OpenSourceHGlobal()
{
    const uint32_t size = UsableSize(package_.sourceBlock.Size());
    OpenPackageBytes(package_.sourceBlock.Lock().first(size));
}

void CFImport::OpenSourceFile()
{
    const auto size = platform::FileSize(arguments_.sourceFile);
    if (!size)
        ThrowCFError(ZQ_ERROR_READ);
    Require(*size != 0, ZQ_ERROR_UNUSABLE_INPUT);
    const auto position = platform::FilePosition(arguments_.sourceFile);
    if (!position || *position > *size)
        ThrowCFError(ZQ_ERROR_READ);
    // Reading starts at the file's current position: of 1000 bytes at position 200, 800 are taken.
    // At the end of the file UsableSize rejects the zero.
    const auto bytes = package_.sourceCopy.Resize(UsableSize(*size - *position));
    Require(platform::ReadFile(arguments_.sourceFile, bytes), ZQ_ERROR_READ);
    OpenPackageBytes(bytes);
}

void CFImport::OpenSourceMemory()
{
    const void* source = arguments_.sourceMemory;
    size_t length = host_.record ? host_.record->sourceLength : 0;
    // The recorded length is used only if it is not zero and the whole range can be read;
    // otherwise the readable bytes are measured.
    if (length == 0 || platform::IsBadReadRange(source, length))
        length = platform::ReadableBytesAt(source);
    const auto bytes = package_.sourceCopy.Resize(UsableSize(length));
    Require(platform::CopyFromHost(bytes.data(), source, bytes.size()), ZQ_ERROR_READ);
    OpenPackageBytes(bytes);
}

// An encrypted document is a compound file, and may hold a zip archive that is not the document.
void CFImport::OpenPackageBytes(ByteSpan bytes)
{
    Require(!IsOleCompoundFile(bytes) && package_.zip.Open(bytes), ZQ_ERROR_UNUSABLE_INPUT);
    package_.expansion = ExpansionLimit(bytes.size());
    platform::CallMemory::SetBudget(kHeldMemoryMargin + kHeldMemoryPerPackageByte * bytes.size());
}
