/*
 * Converts a document's bytes to UTF-16 piece by piece, in an encoding looked up by its declared
 * name. Opening a converter fixes the code page; each conversion then appends to the caller's text
 * and holds back a character cut in two at the end of a piece. Pieces must therefore arrive in
 * order, with the final one marked as last.
 */
#include "platform/encoding_converter.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <iterator>
#include <utility>

// The system converts code pages, which it knows by number: the names that documents declare are looked up here.
namespace platform {
namespace {

struct Encoding {
    std::string_view name;
    uint32_t codePage;
};

// Names have to be in lower case here, because only the name that is asked for gets lowered.
// Several names may share a code page.
constexpr Encoding kEncodings[] = {
    {"us-ascii", 20127},    {"ascii", 20127},       {"iso-8859-1", 28591},
    {"latin1", 28591},      {"iso-8859-2", 28592},  {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},  {"iso-8859-5", 28595},  {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},  {"iso-8859-8", 28598},  {"iso-8859-9", 28599},
    {"iso-8859-13", 28603}, {"iso-8859-15", 28605}, {"windows-874", 874},
    {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252},
    {"windows-1253", 1253}, {"windows-1254", 1254}, {"windows-1255", 1255},
    {"windows-1256", 1256}, {"windows-1257", 1257}, {"windows-1258", 1258},
    {"shift_jis", 932},     {"windows-31j", 932},   {"euc-jp", 20932},
    {"gb2312", 936},        {"gbk", 936},           {"gb18030", 54936},
    {"big5", 950},          {"euc-kr", 949},        {"ks_c_5601-1987", 949},
    {"koi8-r", 20866},      {"koi8-u", 21866},      {"macintosh", 10000},
    {"ibm437", 437},        {"ibm850", 850},        {"ibm866", 866},
    {"tis-620", 874},
};

std::string Lowered(std::string_view name)
{
    std::string lowered(name);
    std::ranges::transform(lowered, lowered.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

std::unique_ptr<EncodingConverter> EncodingConverter::Open(const std::string& name)
{
    const std::string lowered = Lowered(name);
    const auto* found = std::ranges::find(kEncodings, lowered, &Encoding::name);
    // An unknown name and a listed code page that is not valid both give null.
    if (found == std::end(kEncodings) || !IsValidCodePage(found->codePage))
        return nullptr;
    return std::unique_ptr<EncodingConverter>(new EncodingConverter(found->codePage));
}

EncodingConverter::~EncodingConverter() = default;

bool EncodingConverter::Convert(std::string_view bytes, bool last, std::u16string& text)
{
    // Takes the held-back byte out of the converter and puts it in front of the new bytes, so that
    // it is used just once.
    std::string piece = std::exchange(unfinished_, {});
    piece += bytes;
    // A lead byte at the end waits for its partner in the next piece.
    size_t whole = 0;
    // Walks from the start because a second byte can look like a lead byte. In Shift_JIS, 83 83 83
    // is one whole character and a lead byte that waits, so `whole` ends at 2; the last byte alone
    // could not show that.
    for (size_t index = 0; index < piece.size(); ++index) {
        if (IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(piece[index])) && index + 1 < piece.size())
            ++index;
        else if (IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(piece[index])))
            break;
        whole = index + 1;
    }
    if (whole < piece.size()) {
        // Nothing more will come to complete the character, so the input is damaged.
        if (last)
            return false;
        unfinished_ = piece.substr(whole);
        piece.resize(whole);
    }
    // A piece of just one lead byte is now empty; that is no failure, though the system call would
    // report it as one.
    if (piece.empty())
        return true;
    if (piece.size() > INT_MAX)
        return false;
    const int size = static_cast<int>(piece.size());
    // Invalid bytes make this measuring call give 0. It comes before the resize, so `text` is
    // unchanged whenever the result is false.
    const int length = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, piece.data(), size, nullptr, 0);
    if (length == 0)
        return false;
    const size_t start = text.size();
    text.resize(start + length);
    MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, piece.data(), size,
                        reinterpret_cast<wchar_t*>(text.data() + start), length);
    return true;
}

}  // namespace platform
