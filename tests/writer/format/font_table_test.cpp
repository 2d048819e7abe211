/*
 * Checks how CFFontTable numbers fonts and writes them. AddFont gives equal descriptions one
 * number, counted from 1, with 0 for an empty description; WriteFontTable then appends the fonts
 * to the table stream and notes their place in the FIB.
 */
#include "writer/format/font_table.h"

#include <gtest/gtest.h>

#include "frame/default_ffn.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp::test {
namespace {

FI_CHARFORMAT FormatNaming(std::string_view name, u16 weight, u8 charset, u8 pitchAndFamily, bool wide) {
    FI_CHARFORMAT format{};
    format.weight = weight;
    format.charset = charset;
    format.pitchAndFamily = pitchAndFamily;
    for (size_t i = 0; i < name.size(); ++i) {
        // Only one of the two name arrays is filled; the other stays zero, so a caller must pass
        // the same choice to OfFormat.
        if (wide) format.faceName[i] = static_cast<u16>(name[i]);
        if (!wide) format.faceName8[i] = name[i];
    }
    return format;
}

TEST(FontTable, EqualDescriptionsAreOneFont) {
    CFFontTable fonts;
    EXPECT_EQ(fonts.AddFont(FontDescription::OfFormat(FormatNaming("Times New Roman", 400, 0, 0x12, true), true)), 1u);
    // Weight is part of a font's identity. The bold face gets 3 because 2 belongs to the Symbol
    // font.
    EXPECT_EQ(fonts.AddFont(FontDescription::OfFormat(FormatNaming("Times New Roman", 700, 0, 0x12, true), true)), 3u);
    const u32 arial = fonts.AddFont(FontDescription::OfFormat(FormatNaming("Arial", 400, 0, 0x22, true), true));
    EXPECT_NE(fonts.AddFont(FontDescription::OfFormat(FormatNaming("Arial", 400, 161, 0x22, true), true)), arial);
    const u32 courier = fonts.AddFont(FontDescription::OfFormat(FormatNaming("Courier New", 400, 0, 0x31, true), true));
    EXPECT_EQ(fonts.AddFont(FontDescription::OfFormat(FormatNaming("Courier New", 400, 0, 0x31, false), false)),
              courier);
    EXPECT_EQ(fonts.AddFont({}), 0u);
    EXPECT_EQ(fonts.SymbolFont(), 2u);
}

TEST(FontTable, LongNamesAreCutTo31Characters) {
    CFFontTable fonts;
    const WString longName(40, u'x');
    const u32 first = fonts.AddFont({longName, 0, 400, 0});
    // The name is already 31 characters long here, so the numbers agree only if the first call cut
    // its 40 before comparing.
    EXPECT_EQ(fonts.AddFont({longName.substr(0, 31), 0, 400, 0}), first);
}

TEST(FontTable, TheDefaultsAloneMakeATableOf130Bytes) {
    CFFontTable fonts;
    WordStream table;
    // Six bytes ahead of the table show that fc is the stream position at which writing began.
    table.Zeros(6);
    FibImage fib;
    fonts.WriteFontTable(table, fib);
    const FcLcb slot = fib.Slot(FibSlot::kSttbfFfn);
    EXPECT_EQ(slot.fc, 6u);
    // 4 bytes of header, 72 for the default font and 54 for Symbol, whose cbFfnM1 is one less:
    // 0x35.
    EXPECT_EQ(slot.lcb, 130u);
    ByteReader reader(table.Contents());
    reader.Seek(6);
    EXPECT_EQ(reader.U16(), 2u);
    EXPECT_EQ(reader.U16(), 0u);
    EXPECT_TRUE(SameBytes(reader.Take(72), BytesOf(DefaultFfn)));
    const FfnHead symbol = reader.Read<FfnHead>();
    EXPECT_EQ(symbol.cbFfnM1, 0x35);
    EXPECT_EQ(symbol.bits, 0x12);
    EXPECT_EQ(symbol.chs, 2);
    EXPECT_EQ(reader.TerminatedUtf16(), u"Symbol");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(fonts.Count(), 0u);
}

}  // namespace
}  // namespace pvword::fltexp::test
