#pragma once

#include "frame/error.h"

// What an import may hold at once in its large arrays and blocks, whatever the expansion limit allows. Its text takes
// several times the bytes of its XML on the way to the block, and the host has to afford that beside its own memory.
constexpr uint64_t kHeldMemoryMargin = uint64_t{1} << 30;
constexpr uint64_t kHeldMemoryPerPackageByte = 32;

// What a package defines once it may use any number of times: an image, a header, a link's target, a style's lists, the
// declarations around text boxes. A few kilobytes could so ask for many gigabytes and minutes. All that is unpacked or
// repeated is therefore counted, against what the package could hold by compression alone and an ample margin.
class ExpansionLimit {
public:
    ExpansionLimit() = default;
    explicit ExpansionLimit(uint64_t packageSize) : left_(kMargin + kBestCompression * packageSize) {}

    void Count(uint64_t bytes)
    {
        Require(bytes <= left_, ZQ_ERROR_OUT_OF_MEMORY);
        left_ -= bytes;
    }

    template <class Container>
    void CountCopy(const Container& elements)
    {
        Count(elements.size() * sizeof(typename Container::value_type));
    }

private:
    static constexpr uint64_t kMargin = 512 << 20;
    static constexpr uint64_t kBestCompression = 1032;

    uint64_t left_ = 0;
};
