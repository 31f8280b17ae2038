#include "platform/file.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

template <class Byte, class Transfer>
bool TransferAll(ZQ_HFILE file, std::span<Byte> bytes, Transfer transfer)
{
    while (!bytes.empty()) {
        const ssize_t count = transfer(file, bytes.data(), bytes.size());
        if (count > 0)
            bytes = bytes.subspan(count);
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace

std::optional<uint64_t> FileSize(ZQ_HFILE file)
{
    struct stat status {};
    if (fstat(file, &status) != 0)
        return std::nullopt;
    return status.st_size;
}

std::optional<uint64_t> FilePosition(ZQ_HFILE file)
{
    const off_t position = lseek(file, 0, SEEK_CUR);
    if (position < 0)
        return std::nullopt;
    return position;
}

bool ReadFile(ZQ_HFILE file, std::span<uint8_t> bytes)
{
    return TransferAll(file, bytes, read);
}

bool WriteFile(ZQ_HFILE file, std::span<const uint8_t> bytes)
{
    return TransferAll(file, bytes, write);
}

bool SetEndOfFile(ZQ_HFILE file)
{
    const auto position = FilePosition(file);
    return position && TEMP_FAILURE_RETRY(ftruncate(file, *position)) == 0;
}

}  // namespace platform
