#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace platform {

// Turns bytes of a named character encoding into UTF-16, piece by piece: a character may straddle two pieces.
class EncodingConverter {
public:
    // Null when the name is not that of an encoding known here.
    static std::unique_ptr<EncodingConverter> Open(const std::string& name);
    ~EncodingConverter();
    EncodingConverter(const EncodingConverter&) = delete;
    EncodingConverter& operator=(const EncodingConverter&) = delete;

    // Appends to `text`. False at bytes that the encoding does not define and, with `last`, at a character left
    // unfinished.
    bool Convert(std::string_view bytes, bool last, std::u16string& text);

private:
#ifdef _WIN32
    explicit EncodingConverter(uint32_t codePage) : codePage_(codePage) {}

    uint32_t codePage_;
    std::string unfinished_;  // the start of a character that the next piece ends
#else
    explicit EncodingConverter(UConverter* converter) : converter_(converter) {}

    UConverter* converter_;
#endif
};

}  // namespace platform
