/*
 * Turns the stored character, paragraph and section blocks into CWChp, CWPap and CWSep values.
 * Each decoder first lays the block over its defaults, so that fixed offsets can be read however
 * short the block is, and then translates the fields into Word's codes. The paragraph's border
 * word has two readers: DecodeBorders takes the bits from 4 up, Page128RunningHead the low four.
 * Nothing is kept between calls, but some branches leave fields of the target alone, so what the
 * caller put there beforehand shows through.
 */
#include <algorithm>

#include "common/msdoc/colour.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "reader/legacy/page128_format.h"

// The fixed-layout property blocks of the 128-byte-page format. A block stores only its first bytes; the rest are
// those of its default block.
namespace pvword {
namespace {

constexpr size_t kChpSize = 8, kPapSize = 108, kSepSize = 34;

template <size_t N>
std::array<u8, N> OverDefault(ByteSpan block, const std::array<u8, N>& standard) {
    // A block longer than N is cut and an empty one gives the plain default. A two-byte character
    // block sets font, bold and italic and keeps the default size of 24 half-points.
    std::array<u8, N> bytes = standard;
    std::copy_n(block.begin(), std::min(block.size(), N), bytes.begin());
    return bytes;
}

bool Bit(u32 word, u32 bit) { return ((word >> bit) & 1) != 0; }
// count must stay below 32, since shifting a u32 by its full width is undefined.
u32 Bits(u32 word, u32 first, u32 count) { return (word >> first) & ((1u << count) - 1); }

// The offset of a block field.
template <typename Offset>
constexpr size_t At(Offset offset) {
    return static_cast<size_t>(offset);
}

// Character block: the u16 at 0 holds bold, italic and the font number, the u16 at 2 the size and the toggles.
// Text without a block of its own is 12 points, as in the files that Write itself wrote.
constexpr std::array<u8, kChpSize> kDefaultChp = {0, 0, 24, 0, 0, 0, 0, 0};
constexpr u32 kBold = 8, kItalic = 9, kFontFirst = 10, kFontBits = 6;
// Bit numbers in the u16 at 2. Its low byte is the size, so the toggles start at bit 8.
constexpr u32 kSingleUnderline = 8, kStrike = 9, kDoubleUnderline = 10, kCapsFirst = 12, kSpec = 14, kVanish = 15;
constexpr u8 kKulSingle = 1, kKulDouble = 3;
constexpr std::array<u8, 8> kColourIco = {1, 6, 11, 2, 12, 5, 7, 8};

// Paragraph block.
constexpr std::array<u8, kPapSize> DefaultPap() {
    std::array<u8, kPapSize> bytes{};
    bytes[10] = 0xB0;  // -80: single line spacing
    bytes[11] = 0xFF;
    return bytes;
}
// Byte offsets in the block. The 20 tab entries of 4 bytes from 22 end right before kDxaAbs at
// 102, and kDxaWidth takes the last two of the 108 bytes.
enum class PapAt : size_t {
    kPapFlags = 0,
    kDxaRight = 4,
    kDxaLeft = 6,
    kDxaLeft1 = 8,
    kLineSpacing = 10,
    kDyaBefore = 12,
    kDyaAfter = 14,
    kBorders = 16,
    kShadingFrame = 18,
    kDxaFromText = 20,
    kTabs = 22,
    kDxaAbs = 102,
    kDyaAbs = 104,
    kDxaWidth = 106,
};
constexpr i16 kSingleSpacing = -80;
constexpr u32 kRunningHeadBits = 4;  // footer, odd pages, even pages, first page
constexpr size_t kTabCount = 20, kTabSize = 4;

void DecodeBorders(u16 word, CWPap& pap) {
    const u32 kind = Bits(word, 4, 2), line = Bits(word, 6, 2);
    if (kind == 0) return;
    // Single of width 1 and 2, double, thick.
    constexpr std::array<Brc80, 4> kLines = {Brc80{1, 1, 1, 0}, Brc80{2, 1, 1, 0}, Brc80{1, 3, 1, 0},
                                             Brc80{1, 2, 1, 0}};
    const Brc80 border = kLines[line];
    const bool box = kind == 1;
    if (box || Bit(word, 8)) pap.brcLeft = border;
    if (box || Bit(word, 9)) pap.brcRight = border;
    if (box || Bit(word, 10)) pap.brcTop = border;
    if (box || Bit(word, 11)) pap.brcBottom = border;
    if (box) pap.brcBetween = border;
}

// The codes -80 to -84 become 0, -4, -8, -12 and -16, the values by which Word names a relative
// position: -82 gives -4 * 2 = -8. Other negative values fall back to 0, and positive ones are
// distances kept as they are.
i32 HorizontalFrame(i16 value) {
    if (value <= -80 && value >= -84) return -4 * (-80 - value);
    return value > 0 ? value : 0;
}

// As for the horizontal position, but with the codes -70 to -73, which become 0, -4, -8 and -12.
i32 VerticalFrame(i16 value) {
    if (value <= -70 && value >= -73) return -4 * (-70 - value);
    return value > 0 ? value : 0;
}

void DecodeTabs(const ByteReader& fields, CWPap& pap) {
    CWTabs& tabs = pap.tabs;
    // The count starts anew, so tabs already in pap do not survive, even when the block has none.
    tabs.itbdMac = 0;
    for (size_t i = 0; i < kTabCount; ++i) {
        ByteReader tab = fields.At(At(PapAt::kTabs) + kTabSize * i);
        const i16 position = tab.I16();
        const u8 tbd = tab.U8();
        // Only an entry of four zero bytes ends the list. The fourth byte is looked at just when
        // the other three are zero; an entry at position 0 with anything else set is skipped below
        // and the search goes on.
        if (position == 0 && tbd == 0 && tab.U8() == 0) break;
        if (position <= 0) continue;
        // itbdMac counts the kept tabs, not the entries read, so skipped entries leave no gap:
        // positions 720, -100, 1440 give two tabs.
        tabs.rgdxaTab[static_cast<size_t>(tabs.itbdMac)] = position;
        tabs.rgtbd[static_cast<size_t>(tabs.itbdMac)] = tbd;
        ++tabs.itbdMac;
    }
}

// Single spacing is a multiple, 240 standing for one line. Other values are distances whose sign
// is dropped, so -300 and 300 both give 300.
void DecodeLineSpacing(i16 value, CWPap& pap) {
    if (value == kSingleSpacing) {
        pap.dyaLine = 240;
        pap.fMultLinespace = 1;
    } else {
        pap.dyaLine = static_cast<i16>(value < 0 ? -value : value);
        pap.fMultLinespace = 0;
    }
}

void DecodeShadingAndFrame(u16 word, CWPap& pap) {
    const u32 percent = Bits(word, 0, 7), colour = Bits(word, 12, 3);
    if (percent != 0) {
        pap.shd = Page128Shading(colour, percent);
        // The packed form holds the foreground index in bits 0 to 4, the background (8, white) in
        // bits 5 to 9 and the pattern from bit 10. Colour 2 at 50 % has index 11 and pattern 8: 11
        // + 256 + 8192 = 0x210B.
        pap.shd80 = static_cast<u16>((colour < 8 ? kColourIco[colour] : 0) | (8u << 5) | (u32{pap.shd.ipat} << 10));
    }
    pap.pc = static_cast<u8>(CWPap::kPcVert.Holding(Bits(word, 8, 2)) | CWPap::kPcHorz.Holding(Bits(word, 10, 2)));
}

// Section block over its default: Letter page, one-inch top margin and 1.25-inch side margins.
constexpr std::array<u8, kSepSize> DefaultSep() {
    std::array<u8, kSepSize> bytes{};
    // Stores the low byte first, the order in which the U16 reads take it back.
    const auto put = [&](size_t at, u16 value) {
        bytes[at] = static_cast<u8>(value);
        bytes[at + 1] = static_cast<u8>(value >> 8);
    };
    // Gives 2 in bits 8 to 10, the section break code, and leaves bit 0 clear, so that a block too
    // short to hold the flags is still decoded.
    put(0, 0x0200);
    put(2, 15840);
    put(4, 12240);
    put(6, 1);
    put(8, 1440);
    // The text height, from which the bottom margin follows: 15840 - 12960 - 1440 = 1440.
    put(10, 12960);
    put(12, 1800);
    put(14, 8640);
    bytes[16] = 0x80;
    bytes[17] = 1;
    put(18, 720);
    put(20, 15120);
    put(22, 720);
    return bytes;
}
enum class SepAt : size_t {
    kSepFlags = 0,
    kYaPage = 2,
    kXaPage = 4,
    kPgnStart = 6,
    kDyaTop = 8,
    kTextHeight = 10,
    kDxaLeft = 12,
    kColumnWidth = 14,
    kPageFlags = 16,
    kColumns = 17,
    kDyaHdrTop = 18,
    kFooterTop = 20,
    kDxaColumns = 22,
    kDyaPgn = 26,
    kDxaPgn = 28,
};

// Keeps a margin at 0 when text, columns or footer reach past the page, where an unsigned result
// would wrap to a huge one.
u32 NonNegative(i64 value) { return value < 0 ? 0 : static_cast<u32>(value); }

}  // namespace

void DecodePage128Chp(ByteSpan block, CWChp& chp) {
    const auto bytes = OverDefault(block, kDefaultChp);
    const ByteReader fields(bytes);
    const u16 first = fields.At(0).U16(), second = fields.At(2).U16();
    chp.fBold = Bit(first, kBold);
    chp.fItalic = Bit(first, kItalic);
    const u16 font = static_cast<u16>(Bits(first, kFontFirst, kFontBits));
    // The six bits give 0 to 63, the range of the format's font table. All four font slots get the
    // same number. A first word of 0x4100 is bold in font 16.
    chp.ftc = {font, font, font, font};
    chp.hps = bytes[2];
    // Double underline wins when both bits are set.
    chp.kul = Bit(second, kDoubleUnderline) ? kKulDouble : Bit(second, kSingleUnderline) ? kKulSingle : 0;
    chp.fStrike = Bit(second, kStrike);
    // The two bits are one field: 1 is capitals, 2 small capitals, 0 and 3 neither.
    chp.fCaps = Bits(second, kCapsFirst, 2) == 1;
    chp.fSmallCaps = Bits(second, kCapsFirst, 2) == 2;
    chp.fSpec = Bit(second, kSpec);
    chp.fVanish = Bit(second, kVanish);
    chp.hpsPos = SignedByte(bytes[5]);
    chp.ico = kColourIco[bytes[6] & 0x7];
    chp.cv = ColorOfIco(chp.ico);
    chp.fcPic = 0;
}

void DecodePage128Pap(ByteSpan block, CWPap& pap) {
    const auto bytes = OverDefault(block, DefaultPap());
    const ByteReader fields(bytes);
    const u16 flags = fields.At(At(PapAt::kPapFlags)).U16();
    // The low two bits of byte 1 are bits 8 and 9 of the flag word, just below fKeep.
    pap.jc = bytes[1] & 0x3;
    pap.fKeep = Bit(flags, 10);
    pap.fKeepFollow = Bit(flags, 11);
    pap.fSideBySide = Bit(flags, 12);
    pap.dxaRight = fields.At(At(PapAt::kDxaRight)).I16();
    pap.dxaLeft = fields.At(At(PapAt::kDxaLeft)).I16();
    pap.dxaLeft1 = fields.At(At(PapAt::kDxaLeft1)).I16();
    DecodeLineSpacing(fields.At(At(PapAt::kLineSpacing)).I16(), pap);
    pap.dyaBefore = fields.At(At(PapAt::kDyaBefore)).U16();
    pap.dyaAfter = fields.At(At(PapAt::kDyaAfter)).U16();
    DecodeBorders(fields.At(At(PapAt::kBorders)).U16(), pap);
    DecodeShadingAndFrame(fields.At(At(PapAt::kShadingFrame)).U16(), pap);
    pap.dxaFromText = fields.At(At(PapAt::kDxaFromText)).U16();
    DecodeTabs(fields, pap);
    pap.dxaAbs = HorizontalFrame(fields.At(At(PapAt::kDxaAbs)).I16());
    pap.dyaAbs = VerticalFrame(fields.At(At(PapAt::kDyaAbs)).I16());
    pap.dxaWidth = std::max<i32>(fields.At(At(PapAt::kDxaWidth)).I16(), 0);
}

// Reads the same default-filled word as DecodeBorders. Low bits of 0 mean body text; 0x0009 is a
// footer that also stands on the first page.
RunningHeadMark Page128RunningHead(ByteSpan block) {
    const u16 word = ByteReader(OverDefault(block, DefaultPap())).At(At(PapAt::kBorders)).U16();
    if (Bits(word, 0, kRunningHeadBits) == 0) return {};
    return {Bit(word, 0) ? RunningHead::kFooter : RunningHead::kHeader, Bit(word, 3)};
}

void DecodePage128Sep(ByteSpan block, CWSep& sep) {
    const auto bytes = OverDefault(block, DefaultSep());
    const ByteReader fields(bytes);
    const u16 flags = fields.At(At(SepAt::kSepFlags)).U16();
    // Returns before any field is written, so sep keeps what the caller set up.
    if (Bit(flags, 0)) return;  // the default section
    sep.bkc = static_cast<u8>(Bits(flags, 8, 3));
    sep.nfcPgn = static_cast<u8>(Bits(flags, 11, 3));
    sep.yaPage = fields.At(At(SepAt::kYaPage)).U16();
    sep.xaPage = fields.At(At(SepAt::kXaPage)).U16();
    sep.pgnStart = fields.At(At(SepAt::kPgnStart)).U16();
    sep.dyaTop = fields.At(At(SepAt::kDyaTop)).U16();
    sep.dyaBottom = NonNegative(i64{sep.yaPage} - fields.At(At(SepAt::kTextHeight)).U16() - sep.dyaTop);
    sep.dxaLeft = fields.At(At(SepAt::kDxaLeft)).U16();
    sep.fAutoPgn = Bit(bytes[At(SepAt::kPageFlags)], 6);
    sep.fEndnote = Bit(bytes[At(SepAt::kPageFlags)], 7);
    // At least one column, as ccolM1 would wrap at 0, and no more than kMaxColumns.
    const u32 columns = std::clamp<u32>(bytes[At(SepAt::kColumns)], 1, kMaxColumns);
    sep.ccolM1 = static_cast<u16>(columns - 1);
    sep.dyaHdrTop = fields.At(At(SepAt::kDyaHdrTop)).U16();
    sep.dyaHdrBottom = NonNegative(i64{sep.yaPage} - fields.At(At(SepAt::kFooterTop)).U16());
    sep.dxaColumns = fields.At(At(SepAt::kDxaColumns)).U16();
    const i64 columnWidth = fields.At(At(SepAt::kColumnWidth)).U16();
    // The right margin is what the columns leave over. Two columns of 3960 with a gap of 720 and a
    // left margin of 1800 on a 12240 page: 12240 - 7920 - 720 - 1800 = 1800.
    sep.dxaRight =
        NonNegative(i64{sep.xaPage} - columns * columnWidth - (columns - 1) * i64{sep.dxaColumns} - sep.dxaLeft);
    sep.dyaPgn = fields.At(At(SepAt::kDyaPgn)).U16();
    sep.dxaPgn = fields.At(At(SepAt::kDxaPgn)).U16();
}

}  // namespace pvword
