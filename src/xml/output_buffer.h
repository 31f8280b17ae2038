#pragma once

#include "platform/large_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

// Text that is put together from millions of pieces of a few bytes, where a std::string would spend most of its time in
// calls.
class OutputBuffer {
public:
    std::string_view View() const { return {storage_.data(), size_}; }
    size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

    // Each piece is a character, a string view, or a wide one that holds only ASCII.
    template <class... Pieces>
    void Append(Pieces... pieces)
    {
        char* out = Extend((SizeOf(pieces) + ...));
        ((out = Copy(pieces, out)), ...);
    }

    // Copies the units from the start of the text up to the first that `keep` refuses, which must all be ASCII, in one
    // pass; gives their count.
    template <class Keep>
    size_t AppendWhile(std::u16string_view text, Keep keep)
    {
        char* const start = Extend(text.size());
        char* out = start;
        for (const char16_t unit : text) {
            if (!keep(unit))
                break;
            *out++ = static_cast<char>(unit);
        }
        const auto used = static_cast<size_t>(out - start);
        size_ -= text.size() - used;
        return used;
    }

private:
    static size_t SizeOf(char /*character*/) { return 1; }
    static size_t SizeOf(std::ranges::range auto text) { return text.size(); }

    static char* Copy(char character, char* out) { return std::fill_n(out, 1, character); }
    static char* Copy(std::string_view text, char* out)
    {
        CopyBytes(text.data(), text.size(), out);
        return out + text.size();
    }
    static char* Copy(std::ranges::range auto text, char* out)
    {
        for (const auto unit : text)
            *out++ = static_cast<char>(unit);
        return out;
    }

    // Most pieces are a few bytes long, too short to be worth a call: two copies of a fixed size that may overlap cover
    // any count up to twice that size.
    static void CopyBytes(const char* in, size_t count, char* out)
    {
        if (count >= 16)
            std::memcpy(out, in, count);
        else if (count >= 8)
            CopyEnds<uint64_t>(in, count, out);
        else if (count >= 4)
            CopyEnds<uint32_t>(in, count, out);
        else if (count >= 2)
            CopyEnds<uint16_t>(in, count, out);
        else if (count == 1)
            *out = *in;
    }

    template <class Word>
    static void CopyEnds(const char* in, size_t count, char* out)
    {
        Word first;
        Word last;
        std::memcpy(&first, in, sizeof(Word));
        std::memcpy(&last, in + count - sizeof(Word), sizeof(Word));
        std::memcpy(out, &first, sizeof(Word));
        std::memcpy(out + count - sizeof(Word), &last, sizeof(Word));
    }

    // Gives the added bytes, to be filled.
    char* Extend(size_t count)
    {
        if (count > storage_.size() - size_)
            Grow(count);
        return storage_.data() + std::exchange(size_, size_ + count);
    }

    [[gnu::cold]] [[gnu::noinline]] void Grow(size_t count) { storage_.resize(size_ + std::max(count, size_)); }

    LargeString<char> storage_;
    size_t size_ = 0;
};
