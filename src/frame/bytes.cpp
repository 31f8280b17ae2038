/*
 * Converts between UTF-16 text and raw little-endian bytes for the record readers and writers.
 */
#include "frame/bytes.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little, "records are read and written in place");

void AppendWideString(Bytes& out, std::u16string_view text)
{
    // One allocation for the text and its NUL, still growing by doubling when many strings are appended.
    const size_t needed = out.size() + (text.size() + 1) * sizeof(char16_t);
    if (needed > out.capacity())
        out.reserve(std::max(needed, 2 * out.capacity()));
    AppendBytes(out, BytesOfText(text));
    AppendRecord(out, u'\0');
}

std::u16string WideTextOfBytes(ByteSpan bytes)
{
    // The division drops an odd last byte, and copying bytewise avoids reading unaligned code
    // units.
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    if (!text.empty())
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    return text;
}

std::u16string ByteCursor::ReadWideString()
{
    std::u16string text;
    // Stops at the NUL, which is consumed but not kept; without one, Read runs past the end and
    // throws the cursor's overrun code.
    while (const auto unit = Read<char16_t>())
        text += unit;
    return text;
}
