/*
 * Reads and writes a font's face names, which lie in fixed-size fields and may lack a closing NUL.
 */
#include "hostdoc/font_face.h"

#include "frame/bytes.h"
#include "frame/strings.h"

std::string_view AnsiFace(const HD_FONT& font)
{
    const std::string_view field(font.face, HD_FONT::kFaceSize);
    // Without a NUL, find gives npos and substr takes the whole field.
    return field.substr(0, field.find('\0'));
}

std::u16string WideFace(const HD_FONT_ENTRY& font)
{
    std::u16string face = WideTextOfBytes(BytesOf(font.ext).subspan(offsetof(HD_FONT_EXT, face)));
    face.resize(WideStringLength(face));
    return face;
}

void SetWideFace(HD_FONT_ENTRY& font, std::u16string_view face)
{
    for (size_t i = 0; i < HD_FONT::kFaceSize; ++i)
        font.ext.face[i] = i < face.size() ? face[i] : u'\0';
}
