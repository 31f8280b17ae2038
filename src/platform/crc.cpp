#include "platform/crc.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZQ_FOLDED_CRC 1
#endif

namespace platform {

namespace {

uint32_t TableCrc(const uint8_t* bytes, size_t size, uint32_t before)
{
    return size == 0 ? before : static_cast<uint32_t>(crc32_z(before, bytes, size));
}

#ifdef ZQ_FOLDED_CRC

constexpr size_t kFoldedBlock = 64;
constexpr size_t kLane = 16;

#define ZQ_FOLDING [[gnu::target("pclmul,sse4.1")]]

ZQ_FOLDING __m128i Load(const uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The lane carried forward by the distance that the constants stand for, added to `next`.
ZQ_FOLDING __m128i Fold(__m128i lane, __m128i constants, __m128i next)
{
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00), _mm_clmulepi64_si128(lane, constants, 0x11)), next);
}

// The CRC register, inverted, after a whole number of lanes, at least four. The polynomial is reflected, so the
// constants are the powers of x modulo it that carry a lane 512 and 128 bits forward, then those of the reduction to 32
// bits (Barrett's).
ZQ_FOLDING uint32_t FoldedCrc(const uint8_t* bytes, size_t size, uint32_t crc)
{
    const __m128i fold512 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i fold128 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i fold64 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i x1 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = Load(bytes + 16);
    __m128i x3 = Load(bytes + 32);
    __m128i x4 = Load(bytes + 48);
    bytes += kFoldedBlock;
    size -= kFoldedBlock;
    for (; size >= kFoldedBlock; bytes += kFoldedBlock, size -= kFoldedBlock) {
        x1 = Fold(x1, fold512, Load(bytes));
        x2 = Fold(x2, fold512, Load(bytes + 16));
        x3 = Fold(x3, fold512, Load(bytes + 32));
        x4 = Fold(x4, fold512, Load(bytes + 48));
    }
    x1 = Fold(x1, fold128, x2);
    x1 = Fold(x1, fold128, x3);
    x1 = Fold(x1, fold128, x4);
    for (; size >= kLane; bytes += kLane, size -= kLane)
        x1 = Fold(x1, fold128, Load(bytes));

    // From 128 bits to 64, and then to 32.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, fold128, 0x10));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, low32), fold64, 0x00));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, quotient), 1));
}

bool CanFold()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

}  // namespace

uint32_t Crc32(ByteSpan bytes, uint32_t before)
{
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
#ifdef ZQ_FOLDED_CRC
    if (size >= kFoldedBlock && CanFold()) {
        const size_t folded = size & ~(kLane - 1);
        before = ~FoldedCrc(data, folded, ~before);
        data += folded;
        size -= folded;
    }
#endif
    return TableCrc(data, size, before);
}

}  // namespace platform
