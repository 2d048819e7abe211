/*
 * Builds font records as bytes and as structures, and checks how they are normalized, read into a
 * font table and chosen for characters. Ffn() and Sttbf() make the input for CFFontTable::Read,
 * while Normalized() goes straight to the normalization of one record. The selection tests use
 * SelectionRig, which hands the result of one selection to the next, so the order of the calls in
 * a test matters.
 */
#include "reader/format/font_table.h"

#include <gtest/gtest.h>

#include "frame/default_ffn.h"
#include "platform/base/byte_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

struct FfnSpec {
    std::u16string_view name;
    u8 charset = 0;
    u16 weight = 400;
    u32 usb0 = 0, csb0 = 0;  // the first words of the signature
};

// The first byte holds the record's size minus one, and the fixed head is 40 bytes. "Arial" with
// its terminator gives 40 + 12 = 52 bytes and a first byte of 51; names longer than 107 characters
// would no longer fit that byte.
Bytes Ffn(const FfnSpec& spec) {
    Bytes bytes;
    ByteWriter writer(bytes);
    const size_t size = sizeof(FfnHead) + 2 * (spec.name.size() + 1);
    writer.U8(static_cast<u8>(size - 1)).U8(0x26).U16(spec.weight).U8(spec.charset).U8(0).Zeros(10);
    writer.U32(spec.usb0).Zeros(12).U32(spec.csb0).U32(0);
    writer.TerminatedUtf16(spec.name);
    return bytes;
}

// The records follow the four-byte count directly, without lengths of their own, so the first one
// starts at byte 4.
Bytes Sttbf(std::initializer_list<Bytes> records) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(static_cast<u32>(records.size()));
    for (const Bytes& record : records) writer.Append(record);
    return bytes;
}

// Name, charset and weight must be set before NormalizeFontRecord, which works on the record in
// place.
FI_CHARFORMAT Normalized(std::u16string_view name, u8 charset, u16 weight = 400) {
    FI_CHARFORMAT font{};
    font.charset = charset;
    font.weight = weight;
    SetFontName(font, name);
    NormalizeFontRecord(font);
    return font;
}

TEST(FontRecords, KnownNamesAndSuffixesFixTheirFonts) {
    struct Case {
        std::u16string_view name;
        u8 charset;
        std::u16string_view expectedName;
        u8 expectedCharset;
    };
    for (const Case& c : {
             // A known name wins over the given charset: Courier New turns 128 into 0. A script
             // suffix is cut off and sets the charset, but "Western" only goes away and leaves 161
             // as it was. " CE" stays whole, since cutting it would leave no name. Wingdingsfoo
             // shows that a known beginning is not enough, and the unknown charset 200 falls back
             // to 0.
             Case{u"wingdings 2", 0, u"Wingdings 2", 2},
             {u"Wingdings3", 1, u"Wingdings3", 2},
             {u"Wingdings-Regular", 0, u"Wingdings", 2},
             {u"Wingdingsfoo", 0, u"Wingdingsfoo", 0},
             {u"Zapf Dingbats", 0, u"ZapfDingbats", 2},
             {u"Symbol", 0, u"Symbol", 2},
             {u"Bookshelf Symbol 7", 0, u"Bookshelf Symbol 7", 2},
             {u"Courier New", 128, u"Courier New", 0},
             {u"ER Kurier 1251", 0, u"ER Kurier 1251", 204},
             {u"Arial CE", 0, u"Arial", 238},
             {u"Arial Western", 161, u"Arial", 161},
             {u"MS Mincho Western", 0, u"MS Mincho", 128},
             {u"Times New Roman (Hebrew)", 0, u"Times New Roman", 177},
             {u" CE", 0, u" CE", 0},
             {u"Arial", 200, u"Arial", 0},
             {u"Arial", 78, u"Arial", 128},
         }) {
        const FI_CHARFORMAT font = Normalized(c.name, c.charset);
        EXPECT_EQ(FontName(font), c.expectedName) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(font.charset, c.expectedCharset) << std::string(c.name.begin(), c.name.end());
    }
    // Weights from 1000 up are replaced by 0, the Windows value for no preference.
    EXPECT_EQ(Normalized(u"Arial", 0, 1000).weight, 0);
    EXPECT_EQ(Normalized(u"Arial", 0, 0xFFFF).weight, 0);
    EXPECT_EQ(Normalized(u"Times New Roman", 0).pitchAndFamily, 0x12);
    // The low two bits are the pitch; 2 is variable pitch.
    EXPECT_EQ(Normalized(u"Symbol", 0).pitchAndFamily & 3, 2);
}

TEST(FontTable, ReadsRecordsUntilOneIsBroken) {
    CFFontTable fonts;
    Bytes third = Ffn({u"Broken"});
    // The record now claims 201 bytes, though it has 54. A broken record after good ones ends the
    // reading quietly and the two before it are kept.
    third[0] = 200;  // longer than what remains
    fonts.Read(Sttbf({Ffn({u"Arial", 0, 700, 1, 1}), Ffn({u""}), third}));
    ASSERT_EQ(fonts.Count(), 2u);
    EXPECT_EQ(FontName(fonts.Font(0)), u"Arial");
    EXPECT_EQ(fonts.Font(0).weight, 700);
    EXPECT_EQ(fonts.Font(0).height, -200);
    EXPECT_EQ(fonts.Font(0).pitchAndFamily, 0x22);
    EXPECT_TRUE(fonts.Signature(0).valid);
    // An empty name is replaced by a standard one, and a signature of zeros counts as none.
    EXPECT_EQ(FontName(fonts.Font(1)), u"Times New Roman");
    EXPECT_FALSE(fonts.Signature(1).valid);

    Bytes shortFirst = Sttbf({Ffn({u"Arial"})});
    // One byte after the 40-byte head cannot hold even the name's terminator. With no good record
    // before it this is damage, as is a count of one without a record, and a count of zero with or
    // without bytes after it.
    shortFirst[4] = 40;  // a record of 41 bytes
    for (const Bytes& bad : {shortFirst, Hex("01000000"), Sttbf({}), Hex("00000000 2700")}) {
        CFFontTable table;
        EXPECT_EQ(ErrorOf([&] { table.Read(bad); }), ErrorCode::kDamaged);
    }
}

struct SelectionRig {
    CFFontTable fonts;
    DocumentDefaults standard;
    CFCodePages codePages{CodePageEnvironment{.known = kAllCodePageBits, .installed = 0x3FFFFF}};
    CWChp chp;
    CFFontSelection previous;

    SelectionRig() {
        // 0 Western with a signature of all Western code pages, 1 East Asian, 2 other, 3 Greek.
        fonts.Read(Sttbf(
            {Ffn({u"Arial", 0, 400, 1, 0x1FF}), Ffn({u"MS Mincho", 128}), Ffn({u"Tahoma"}), Ffn({u"Arial Greek"})}));
        chp.ftc = {0, 1, 2, 0};
        standard.fonts = {2, 1, 2, 2};
    }
    // The character is taken by reference because the selection may replace it, as it does for
    // symbol characters.
    CFFontSelection Select(char16_t& ch) {
        previous = fonts.Select(ch, chp, standard, previous, codePages);
        return previous;
    }
};

TEST(FontSelection, ScriptClassesChooseTheFont) {
    SelectionRig rig;
    char16_t degree = 0x00B0;
    EXPECT_EQ(rig.Select(degree).font, 2u);  // ambiguous: the font for other characters
    rig.chp.idctHint = 1;
    EXPECT_EQ(rig.Select(degree).font, 1u);
    EXPECT_EQ(rig.previous.languageSlot, 1u);
    char16_t letter = u'A';
    // Entry 0 of the standard fonts is 2, which is why the letter gets font 2 although the East
    // Asian hint is still set.
    rig.chp.ftc[kAsciiFont] = 99;  // beyond the table: the standard font of the class
    EXPECT_EQ(rig.Select(letter).font, 2u);

    // Symbol characters lie at 0xF000 plus their code: 0xF041 becomes 0x41, the letter A.
    char16_t symbol = 0xF041;
    rig.Select(symbol);
    EXPECT_EQ(symbol, u'A');
    char16_t kanji = 0x6F22;
    EXPECT_EQ(rig.Select(kanji).codePage, 932u);
    EXPECT_EQ(rig.previous.charset, 128);
}

TEST(FontSelection, WesternFontsChooseTheirCodePageByCharacter) {
    SelectionRig rig;
    rig.chp.ftc[kOtherFont] = 0;  // the euro sign and Greek letters are shown in the font for other text
    char16_t letter = u'A';
    const CFFontSelection first = rig.Select(letter);
    EXPECT_EQ(first.codePage, 1252u);
    char16_t euro = 0x20AC;
    // The euro sign exists in 1252, so font and code page stay the same and the run goes on. The
    // Greek letter keeps the font but needs 1253, which alone is enough to close the run.
    const CFFontSelection second = rig.Select(euro);
    EXPECT_EQ(second.codePage, 1252u);
    EXPECT_FALSE(CFFontTable::ClosesRun(first, second));
    char16_t alpha = 0x03B1;  // Greek: the signature has 1253
    const CFFontSelection greek = rig.Select(alpha);
    EXPECT_EQ(greek.codePage, 1253u);
    EXPECT_EQ(greek.charset, 161);
    EXPECT_TRUE(CFFontTable::ClosesRun(second, greek));

    // A character that every code page writes takes the code page of the text's language, when the font has it.
    rig.chp.lidDefault80 = 0x041E;  // Thai
    // Clears the Greek selection so that it has no influence on the digit.
    rig.previous = {};
    char16_t digit = u'7';
    EXPECT_EQ(rig.Select(digit).codePage, 1252u);  // the font's signature has no 874
    // The four fonts read by the rig have the indexes 0 to 3, so this one becomes 4. Bit 16 of the
    // code page word, 0x10000, stands for 874, which 0x1FF does not contain.
    rig.fonts.Append(FI_CHARFORMAT{}, FontSignature{{1, 0, 0, 0}, {0x10000, 0}, true});
    rig.chp.ftc[kAsciiFont] = 4;
    EXPECT_EQ(rig.Select(digit).codePage, 874u);
    EXPECT_EQ(rig.previous.charset, 222);

    // The record of font 3 was written with charset 0 and no signature; the suffix of "Arial
    // Greek" gives it charset 161, and that decides the code page.
    rig.chp.ftc[kOtherFont] = 3;  // a font whose charset says Greek
    char16_t beta = 0x03B2;
    EXPECT_EQ(rig.Select(beta).codePage, 1253u);
    EXPECT_EQ(rig.codePages.CodePageFromCharset(204), 1251u);
    EXPECT_EQ(rig.codePages.CodePageFromCharset(2), 1252u);
}

}  // namespace
}  // namespace pvword::test
