#pragma once

#include "platform/large_memory.h"

#include <algorithm>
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

    void AppendCopies(size_t count, char character) { std::fill_n(Extend(count), count, character); }

private:
    static size_t SizeOf(char /*character*/) { return 1; }
    static size_t SizeOf(std::ranges::range auto text) { return text.size(); }

    static char* Copy(char character, char* out) { return std::fill_n(out, 1, character); }
    static char* Copy(std::ranges::range auto text, char* out)
    {
        for (const auto unit : text)
            *out++ = static_cast<char>(unit);
        return out;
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
