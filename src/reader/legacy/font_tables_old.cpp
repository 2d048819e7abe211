/*
 * Walks the length-prefixed font entries of three formats and appends one record for each to the
 * font table. Entries cuts the table to its stated length, WalkEntries steps through it, and an
 * FfnLayout tells the helpers where the format keeps its fields. Append order is the font number,
 * so an entry must not be skipped or reordered. The Word 6/95 reader also settles the document's
 * code page on the way, through the Word6FontCodePage it is given.
 */
#include "reader/legacy/font_tables_old.h"

#include "common/code_page.h"
#include "frame/default_ffn.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

constexpr i16 kTenPoints = -200;
// Clears bits 2 and 7, so 0x26 becomes 0x22.
constexpr u8 kPitchAndFamilyBits = 0x7B;  // without fTrueType
constexpr size_t kMaxNameBytes = 31;      // what a face name of 32 characters with its terminator holds
constexpr size_t kShortestTable = 3;
constexpr u8 kSymbolCharset = 2, kShiftJisCharset = 128, kGb2312Charset = 134, kBig5Charset = 136;
constexpr u32 kWesternCodePage = 1252, kSimplifiedChinese = 936, kTraditionalChinese = 950, kJapanese = 932;

// Where each format's entries keep what the reader takes.
struct FfnLayout {
    size_t shortest;      // entries shorter than this end the table
    size_t nameOffset;    // the 8-bit name
    size_t chsOffset;     // 0 for none
    size_t weightOffset;  // 0 for none
};
constexpr FfnLayout kWord1Layout{3, 2, 0, 0};
constexpr FfnLayout kWord2Layout{4, 3, 2, 0};
constexpr FfnLayout kWord6Layout{7, 6, 4, 2};

struct BuiltinFont {
    std::u16string_view name;
    u8 charset;
    u8 pitchAndFamily;
};
constexpr std::array<BuiltinFont, 3> kBuiltinFonts{{
    {u"Tms Rmn", 0, 0x12},
    {u"Symbol", kSymbolCharset, 0x12},
    {u"Helv", 0, 0x22},
}};

FI_CHARFORMAT FontRecord(u8 ff, u16 weight, u8 charset) {
    FI_CHARFORMAT font{};
    font.height = kTenPoints;
    font.weight = weight;
    font.charset = charset;
    font.quality = FI_CHARFORMAT::kDefaultQuality;
    font.pitchAndFamily = ff & kPitchAndFamilyBits;
    return font;
}

WString FallbackName() { return Utf16UpToNul(BytesOf(DefaultFfn.xszFfn)); }

// The name within its entry, up to its terminator or the entry's end, at most what a face name holds.
ByteSpan NameBytes(ByteSpan entry, size_t offset) {
    const ByteSpan name = BytesUpToNul(entry.subspan(std::min(offset, entry.size())));
    return name.first(std::min(name.size(), kMaxNameBytes));
}

// An empty name, a failed conversion and an empty result all give the fallback name, so the font
// still gets a record and the later ones keep their numbers.
WString ConvertName(ByteSpan name, u32 codePage) {
    WString text;
    if (name.empty() || !MultiByteToWString(text, name, codePage)) return FallbackName();
    return text.empty() ? FallbackName() : text;
}

// The table's entries: its length word, when below the bytes read, says where it ends. Empty for a length below 3.
ByteSpan Entries(ByteSpan table) {
    ByteReader reader(table);
    if (!reader.Has(2)) return {};
    // The length word counts itself: a length of 20 in a table of 30 bytes leaves 18 bytes of
    // entries, and a length beyond the table is cut to it.
    const size_t length = std::min<size_t>(reader.U16(), table.size());
    return length < kShortestTable ? ByteSpan{} : table.subspan(2, length - 2);
}

// Calls take(entry) for each well-formed entry; false when the table ended at a bad one.
template <class Take>
bool WalkEntries(ByteSpan entries, const FfnLayout& layout, Take take) {
    ByteReader reader(entries);
    while (!reader.AtEnd()) {
        // The first byte holds the entry's size less one, so 14 means 15 bytes. The byte is only
        // looked at here; the entry passed to take still begins with it, as the layouts expect.
        const size_t size = size_t{reader.At(reader.Position()).U8()} + 1;
        // Entries taken before a bad one stay taken. The caller decides whether they suffice.
        if (size < layout.shortest || size > reader.Remaining()) return false;
        take(reader.Take(size));
    }
    return true;
}

u8 CharsetOf(ByteSpan entry, const FfnLayout& layout) { return layout.chsOffset != 0 ? entry[layout.chsOffset] : 0; }

u16 WeightOf(ByteSpan entry, const FfnLayout& layout) {
    return layout.weightOffset != 0 ? ByteReader(entry).Seek(layout.weightOffset).U16() : FI_CHARFORMAT::kNormal;
}

// A Japanese font that a Western setting saved with charset 0: its name still begins with a Shift-JIS lead byte.
bool IsMisfiledJapaneseName(ByteSpan name) { return name.size() >= 2 && name[0] == 0x8D && name[1] == 0xD7; }

void ChooseChinese(u8 charset, Word6FontCodePage& codePage) {
    // The first GB2312 or Big5 font decides and clears the flag, so later ones change nothing.
    // Fonts of other charsets leave the choice open.
    if (!codePage.mayChooseChinese || (charset != kGb2312Charset && charset != kBig5Charset)) return;
    codePage.documentCodePage = charset == kGb2312Charset ? kSimplifiedChinese : kTraditionalChinese;
    codePage.mayChooseChinese = false;
}

}  // namespace

void AddDefaultFonts(CFFontTable& fonts) {
    for (const BuiltinFont& builtin : kBuiltinFonts) {
        FI_CHARFORMAT font = FontRecord(builtin.pitchAndFamily, FI_CHARFORMAT::kNormal, builtin.charset);
        SetFontName(font, builtin.name);
        fonts.Append(font);
    }
}

void ReadFontsWord1(CFFontTable& fonts, ByteSpan table) {
    AddDefaultFonts(fonts);
    // The result is ignored, so the fonts before a bad entry are kept. These entries have no
    // charset, hence 0 and the Western code page for each name.
    WalkEntries(Entries(table), kWord1Layout, [&](ByteSpan entry) {
        FI_CHARFORMAT font = FontRecord(entry[1], FI_CHARFORMAT::kNormal, 0);
        SetFontName(font, ConvertName(NameBytes(entry, kWord1Layout.nameOffset), kWesternCodePage));
        fonts.Append(font);
    });
}

void ReadFontsWord2(CFFontTable& fonts, ByteSpan table, CFCodePages& codePages) {
    // A missing table gives the built-in fonts, but one that is present with a length word below 3
    // is damaged. The size must therefore be tested before Entries, which returns an empty span
    // for both.
    if (table.size() < kShortestTable) return AddDefaultFonts(fonts);
    const ByteSpan entries = Entries(table);
    Require(!entries.empty(), ErrorCode::kDamaged);
    u32 read = 0;
    const bool complete = WalkEntries(entries, kWord2Layout, [&](ByteSpan entry) {
        const u8 charset = CharsetOf(entry, kWord2Layout);
        FI_CHARFORMAT font = FontRecord(entry[1], FI_CHARFORMAT::kNormal, charset);
        SetFontName(font,
                    ConvertName(NameBytes(entry, kWord2Layout.nameOffset), codePages.CodePageFromCharset(charset)));
        fonts.Append(font);
        ++read;
    });
    // One good entry is enough: a table that breaks off after its second font is accepted with two
    // fonts.
    Require(complete || read != 0, ErrorCode::kDamaged);
}

void ReadFontTable6(CFFontTable& fonts, ByteSpan table, CFCodePages& codePages, Word6FontCodePage& codePage) {
    const ByteSpan entries = Entries(table);
    Require(!entries.empty(), ErrorCode::kDamaged);
    u32 read = 0;
    const bool complete = WalkEntries(entries, kWord6Layout, [&](ByteSpan entry) {
        u8 charset = CharsetOf(entry, kWord6Layout);
        ChooseChinese(charset, codePage);
        const ByteSpan name = NameBytes(entry, kWord6Layout.nameOffset);
        WString face = ConvertName(name, codePages.CodePageFromCharset(charset));
        WString japanese;
        // The name has already been converted by its stated charset. Charset and face are replaced
        // together, and only if the Japanese conversion yields text; otherwise the first result
        // stands.
        if (codePage.farEast && codePage.documentCodePage == kJapanese && charset == 0 &&
            IsMisfiledJapaneseName(name) && MultiByteToWString(japanese, name, kJapanese) && !japanese.empty()) {
            charset = kShiftJisCharset;
            face = std::move(japanese);
        }
        FI_CHARFORMAT font = FontRecord(entry[1], WeightOf(entry, kWord6Layout), charset);
        SetFontName(font, face);
        fonts.Append(font);
        ++read;
    });
    Require(complete || read != 0, ErrorCode::kDamaged);
    // Tested after the walk, because ChooseChinese may have changed the code page during it.
    if (codePage.checkAfterFonts) Require(IsSupportedCodePage(codePage.documentCodePage), ErrorCode::kDamaged);
}

}  // namespace pvword
