/*
 * Repairs a font record in place, so that its charset, weight, pitch and name are ones that later
 * code can match. NormalizeFontRecord first corrects the numbers, then reads the name into a
 * string, looks it up in a sorted table of special fonts and applies the fix found there. Last, it
 * strips a script suffix such as " Cyr", turns it into a charset, and writes the name back. The
 * lookup is a hand-written bisection because some rows match by prefix.
 */
#include <algorithm>
#include <optional>

#include "common/bisection.h"
#include "reader/format/font_table.h"

// Repairs of imported font records: charsets the host knows, and names of fonts that are known to need a charset,
// a pitch or a name of their own.
namespace pvword {
namespace {

enum class FontFix : u8 {
    kSymbol,           // a symbol font
    kCourier,          // pitch and family of a fixed-pitch modern font
    kNotJapanese,      // charset 128 becomes 0
    kCyrillic,         // charset 0 becomes 204
    kLineDraw,         // fixed pitch, symbol charset
    kJapanese,         // charset 128
    kTimes,            // pitch and family of a variable-pitch roman font
    kWingdingsFamily,  // the family's name written again, a symbol font
    kWingdings,        // renamed Wingdings, a symbol font
    kZapfDingbats,     // renamed ZapfDingbats, a symbol font
};

struct FontFixRow {
    std::u16string_view name;
    bool prefix;  // matches names that begin with it
    FontFix fix;
};

// Sorted as NoCaseLess sorts, for bisection.
constexpr std::array kFontFixes = std::to_array<FontFixRow>({
    {u"Bookshelf Symbol ", true, FontFix::kSymbol},
    {u"Courier", false, FontFix::kCourier},
    {u"Courier New", false, FontFix::kNotJapanese},
    {u"ER Kurier 1251", false, FontFix::kCyrillic},
    {u"Marlett", false, FontFix::kSymbol},
    {u"Monotype Sorts", false, FontFix::kSymbol},
    {u"MS LineDraw", false, FontFix::kLineDraw},
    {u"MS Mincho", false, FontFix::kJapanese},
    {u"MT Extra", false, FontFix::kSymbol},
    {u"PvFntB", true, FontFix::kSymbol},
    {u"PvFntN", true, FontFix::kSymbol},
    {u"Russian Baltica", false, FontFix::kCyrillic},
    {u"StarBats", false, FontFix::kSymbol},
    {u"StarMath", false, FontFix::kSymbol},
    {u"Symbol", false, FontFix::kSymbol},
    {u"Times New Roman", false, FontFix::kTimes},
    {u"Webdings", false, FontFix::kSymbol},
    {u"Wingdings", true, FontFix::kWingdingsFamily},
    {u"Wingdings-Regular", false, FontFix::kWingdings},
    {u"Zapf Dingbats", false, FontFix::kZapfDingbats},
    {u"ZapfDingbats", false, FontFix::kSymbol},
    {u"\uFF2D\uFF33 \u660E\u671D", false, FontFix::kJapanese},  // MS Mincho in full-width letters
});
static_assert(IsStrictlySorted(kFontFixes, &FontFixRow::name, NoCaseLess{}));

struct CharsetSuffix {
    std::u16string_view suffix;
    // Without a value the suffix is cut off but sets no charset.
    std::optional<u8> charset;
};

constexpr std::array kCharsetSuffixes = std::to_array<CharsetSuffix>({
    {u" Baltic", 186},
    {u" CE", 238},
    {u" Cyr", 204},
    {u" Greek", 161},
    {u" Tur", 162},
    {u" Western", std::nullopt},
    {u" (Arabic)", 178},
    {u" (Hebrew)", 177},
    {u" (Thai)", 222},
    {u" (Vietnamese)", 163},
});

// Sorted for the binary search. 78 is left out because it is translated to 128 before the search.
constexpr std::array<u8, 18> kKnownCharsets{0,   1,   2,   77,  128, 129, 130, 134, 136,
                                            161, 162, 163, 177, 178, 186, 204, 222, 238};
static_assert(std::ranges::is_sorted(kKnownCharsets));

constexpr u8 kShiftJisCharset = 128;
constexpr u8 kMacShiftJisCharset = 78;
constexpr u8 kCyrillicCharset = 204;
constexpr u16 kHeaviestWeight = 900;
constexpr BitField kPitch{0, 2};

int CompareNoCase(WStringView a, WStringView b) {
    if (NoCaseLess{}(a, b)) return -1;
    return NoCaseLess{}(b, a) ? 1 : 0;
}

bool IsDigit1To9(char16_t unit) { return unit >= u'1' && unit <= u'9'; }

// "Wingdings" names only the family's own fonts: Wingdings, Wingdings 2, Wingdings3.
bool IsWingdingsFamilyName(WStringView name, size_t prefix) {
    const WStringView tail = name.substr(prefix);
    return tail.empty() || IsDigit1To9(tail[0]) || (tail.size() > 1 && tail[0] == u' ' && IsDigit1To9(tail[1]));
}

const FontFixRow* FindFontFix(WStringView name) {
    size_t low = 0, high = kFontFixes.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const FontFixRow& row = kFontFixes[middle];
        // Cut to the row's length, a name such as "Bookshelf Symbol 7" compares equal to its
        // prefix row. A shorter name is compared whole.
        const WStringView compared = row.prefix ? name.substr(0, row.name.size()) : name;
        int order = CompareNoCase(compared, row.name);
        if (order == 0 && row.fix == FontFix::kWingdingsFamily && !IsWingdingsFamilyName(name, row.name.size())) {
            // Counts as greater, so the search goes on above the family row. "Wingdings-Regular"
            // meets that row at index 17, moves up, and is found at 18.
            order = 1;
        }
        if (order == 0) return &row;
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

// Fills in only what is missing: pitch 0 becomes 2 with the family bits kept, so 0x50 turns into
// 0x52, and charsets 0 and 1 become 2. A higher charset, such as 128, stays.
void MakeSymbolFont(FI_CHARFORMAT& font) {
    if (kPitch.Of(font.pitchAndFamily) == 0)
        font.pitchAndFamily = static_cast<u8>(kPitch.Replace(font.pitchAndFamily, 2));
    if (font.charset < kSymbolCharset) font.charset = kSymbolCharset;
}

void ApplyFontFix(FI_CHARFORMAT& font, FontFix fix, WString& name) {
    switch (fix) {
        case FontFix::kSymbol: MakeSymbolFont(font); return;
        case FontFix::kCourier: font.pitchAndFamily = 0x30; return;
        case FontFix::kNotJapanese:
            if (font.charset == kShiftJisCharset) font.charset = 0;
            return;
        case FontFix::kCyrillic:
            if (font.charset == 0) font.charset = kCyrillicCharset;
            return;
        case FontFix::kLineDraw:
            if (kPitch.Of(font.pitchAndFamily) == 0)
                font.pitchAndFamily = static_cast<u8>(kPitch.Replace(font.pitchAndFamily, 1));
            if (font.charset < kSymbolCharset) font.charset = kSymbolCharset;
            return;
        case FontFix::kJapanese: font.charset = kShiftJisCharset; return;
        case FontFix::kTimes: font.pitchAndFamily = 0x12; return;
        // Only the first nine units are replaced, which settles their case and keeps the number:
        // "WINGDINGS 2" becomes "Wingdings 2".
        case FontFix::kWingdingsFamily: name.replace(0, 9, u"Wingdings"); break;
        case FontFix::kWingdings: name = u"Wingdings"; break;
        case FontFix::kZapfDingbats: name = u"ZapfDingbats"; break;
    }
    // Reached only by the three cases that break, those that write a name; the others have
    // returned.
    MakeSymbolFont(font);
}

void ApplyCharsetSuffix(FI_CHARFORMAT& font, WString& name) {
    for (const CharsetSuffix& suffix : kCharsetSuffixes) {
        // A name that is nothing but the suffix is left alone, so the name never becomes empty
        // here. The comparison is case-sensitive: "Arial CE" gives "Arial" with charset 238, but
        // "Arial ce" stays.
        if (name.size() <= suffix.suffix.size() || !WStringView(name).ends_with(suffix.suffix)) continue;
        name.resize(name.size() - suffix.suffix.size());
        if (suffix.charset) {
            font.charset = *suffix.charset;
            return;
        }
        // Only " Western" gets here. "MS Mincho Western" missed the table under its full name, so
        // its charset is set now that the suffix is gone. The loop then goes on to the suffixes in
        // parentheses.
        if (EqualNoCase(name, u"MS Mincho")) font.charset = kShiftJisCharset;
    }
}

}  // namespace

WString FontName(const FI_CHARFORMAT& font) {
    WString name;
    // The loop ends with the array too, so a name without a closing zero is still read within
    // bounds.
    for (const le16 unit : font.faceName) {
        if (unit == 0) break;
        name.push_back(unit);
    }
    return name;
}

void SetFontName(FI_CHARFORMAT& font, WStringView name) {
    font.faceName = {};
    // One unit is held back for the closing zero, and a longer name is cut. Clearing the array
    // first leaves nothing of a longer old name behind.
    const size_t count = std::min(name.size(), font.faceName.size() - 1);
    for (size_t i = 0; i < count; ++i) font.faceName[i] = name[i];
}

void NormalizeFontRecord(FI_CHARFORMAT& font) {
    // Has to come before the check against the known charsets, which would turn 78 into 0.
    if (font.charset == kMacShiftJisCharset) {
        font.charset = kShiftJisCharset;
    } else if (!std::ranges::binary_search(kKnownCharsets, font.charset)) {
        font.charset = 0;
    }
    if (static_cast<i16>(font.weight.get()) < 0 || font.weight > kHeaviestWeight) font.weight = 0;
    WString name = FontName(font);
    // The charset and weight repairs above still hold for a record without a name.
    if (name.empty()) return;
    if (const FontFixRow* row = FindFontFix(name)) ApplyFontFix(font, row->fix, name);
    // Runs after the table, so a suffix has the last word on the charset. "Courier New Cyr"
    // matches no row and ends as "Courier New" with charset 204; "Wingdings 2 Greek" is first made
    // a symbol font and then gets 161.
    ApplyCharsetSuffix(font, name);
    SetFontName(font, name);
}

}  // namespace pvword
