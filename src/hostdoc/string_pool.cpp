#include "hostdoc/string_pool.h"

size_t CStringPool::WrittenSize() const
{
    size_t size = 0;
    for (uint32_t id = 1; id <= Count(); ++id)
        size += (Get(id).size() + 1) * sizeof(char16_t);
    return size;
}

void CStringPool::WriteStrings(Bytes& out) const
{
    for (uint32_t id = 1; id <= Count(); ++id)
        AppendWideString(out, Get(id));
}
