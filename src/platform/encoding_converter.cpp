#include "platform/encoding_converter.h"

#include <unicode/ucnv.h>

#include <new>

namespace platform {

std::unique_ptr<EncodingConverter> EncodingConverter::Open(const std::string& name)
{
    // ICU takes no name as the machine's own encoding.
    if (name.empty())
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_SUCCESS(status))
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        ucnv_close(converter);
        if (status == U_MEMORY_ALLOCATION_ERROR)
            throw std::bad_alloc();
        return nullptr;
    }
    return std::unique_ptr<EncodingConverter>(new EncodingConverter(converter));
}

EncodingConverter::~EncodingConverter()
{
    ucnv_close(converter_);
}

bool EncodingConverter::Convert(std::string_view bytes, bool last, std::u16string& text)
{
    // Most encodings give at most one unit for each byte; a few more make another round.
    constexpr size_t kRoom = 16;
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    UErrorCode status = U_ZERO_ERROR;
    do {
        const size_t written = text.size();
        text.resize(written + static_cast<size_t>(sourceEnd - source) + kRoom);
        char16_t* target = text.data() + written;
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_, &target, text.data() + text.size(), &source, sourceEnd, nullptr, last, &status);
        text.resize(static_cast<size_t>(target - text.data()));
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    if (status == U_MEMORY_ALLOCATION_ERROR)
        throw std::bad_alloc();
    return U_SUCCESS(status);
}

}  // namespace platform
