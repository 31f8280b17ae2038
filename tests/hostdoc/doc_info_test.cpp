/*
 * Writes document info records, strips the leading size with Unframed and reads the bytes back
 * through ByteCursor. The tests cover which bytes count as valid, what a nested record keeps of
 * the head it is given, and what becomes of overlong texts.
 */
#include "hostdoc/doc_info.h"

#include <gtest/gtest.h>

namespace {

CDocInfoRecord FullRecord()
{
    CDocInfoRecord info;
    info.SetTitle(u"replaced");
    info.SetTitle(u"Title");
    info.SetLocation(u"C:/");
    Bytes style;
    AppendRecord(style, HD_STYLE{.size = sizeof(HD_STYLE)});
    info.SetStyles(1, style);
    CStringPool strings;
    strings.Add(u"1.");
    info.SetStringList(strings);
    return info;
}

// Without the size in front, which is checked.
Bytes Unframed(const Bytes& written)
{
    ByteCursor cursor(written);
    EXPECT_EQ(cursor.Read<uint32_t>(), written.size() - sizeof(uint32_t));
    return {cursor.Rest().begin(), cursor.Rest().end()};
}

TEST(DocInfo, IsValidOnlyWithAllItsParts)
{
    Bytes written;
    FullRecord().Write(written);
    const Bytes record = Unframed(written);
    // After the head come "Title" and "C:/" in UTF-16 with a two-byte terminator (2 * 5 + 2 = 12
    // and 2 * 3 + 2 = 8), the style, and "1." in 6 bytes.
    ASSERT_EQ(record.size(), 48u + 12 + 8 + 274 + 6);

    ByteCursor cursor(record);
    EXPECT_EQ(+cursor.Read<HD_DOC_INFO>().pageWidth, 12240);
    EXPECT_EQ(cursor.ReadWideString(), u"Title");
    EXPECT_EQ(cursor.ReadWideString(), u"C:/");
    // Every shorter prefix, the empty one included, must be refused.
    for (size_t size = 0; size <= record.size(); ++size)
        EXPECT_EQ(IsValidDocInfo(ByteSpan(record).first(size)), size == record.size()) << size;
}

TEST(DocInfo, ANestedRecordKeepsTheValuesOfItsFrame)
{
    HD_DOC_INFO head{.margins = {1, 2, 3, 4}, .pageColor = kWhite, .lineWidth = 15};
    Bytes written;
    FullRecord().WriteNested(written, head);
    const Bytes record = Unframed(written);
    EXPECT_EQ(record.size(), 48u + 274 + 6);

    head.styles = 1;
    head.strings = 1;
    head.stringBytes = 6;
    EXPECT_TRUE(SameBytes(ByteCursor(record).Read<HD_DOC_INFO>(), head));
}

TEST(DocInfo, CutsALongTitleBetweenCharactersAndDropsALongLocation)
{
    // 32767 units and a terminator make 65536 bytes, one more than sixteen bits hold. Dropping one
    // unit would split the surrogate pair, so both halves go.
    const std::u16string text = std::u16string(32765, u'x') + u"\U0001f600";
    CDocInfoRecord info;
    info.SetTitle(text);
    info.SetLocation(text);
    Bytes written;
    info.Write(written);

    const auto head = ByteCursor(Unframed(written)).Read<HD_DOC_INFO>();
    EXPECT_EQ(+head.titleBytes, 2 * 32765 + 2);
    EXPECT_EQ(+head.locationBytes, 0);
}

}  // namespace
