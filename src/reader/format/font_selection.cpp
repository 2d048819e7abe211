#include "common/code_page.h"
#include "reader/format/font_table.h"

// Which font of the character properties shows a character, and in which charset and code page.
namespace pvword {
namespace {

enum class Script : u8 { kDefault, kEastAsian, kOther, kComplex, kAmbiguous };

struct ScriptRange {
    char16_t first;  // up to the next range's first
    Script script;
};

constexpr Script D = Script::kDefault, E = Script::kEastAsian, O = Script::kOther, A = Script::kAmbiguous;

// Characters that several scripts share are ambiguous: the East Asian font shows them when the text asks for it.
constexpr std::array kScriptRanges = std::to_array<ScriptRange>({
    {0x0000, D}, {0x00A0, O}, {0x00A1, A}, {0x00A2, O}, {0x00A4, A}, {0x00A5, O}, {0x00A7, A}, {0x00A9, O}, {0x00AA, A},
    {0x00AB, O}, {0x00AD, A}, {0x00AE, O}, {0x00AF, A}, {0x00B5, O}, {0x00B6, A}, {0x00BB, O}, {0x00BC, A}, {0x00C0, O},
    {0x00D7, A}, {0x00D8, O}, {0x00F7, A}, {0x00F8, O}, {0x0100, A}, {0x0102, O}, {0x0113, A}, {0x0114, O}, {0x011B, A},
    {0x011C, O}, {0x012B, A}, {0x012C, O}, {0x0144, A}, {0x0145, O}, {0x0148, A}, {0x0149, O}, {0x014D, A}, {0x014E, O},
    {0x016B, A}, {0x016C, O}, {0x017B, A}, {0x017C, O}, {0x0192, A}, {0x0193, O}, {0x01FA, A}, {0x0200, O}, {0x0251, A},
    {0x0252, O}, {0x0261, A}, {0x0262, O}, {0x02B0, A}, {0x03D0, O}, {0x0400, A}, {0x0500, O}, {0x0700, D}, {0x0900, O},
    {0x0F00, D}, {0x10A0, O}, {0x1200, A}, {0x1F00, O}, {0x2000, A}, {0x27C0, D}, {0x3000, E}, {0xE000, A}, {0xF900, E},
    {0xFB00, A}, {0xFE00, D}, {0xFE20, E}, {0xFE70, A}, {0xFEFF, D}, {0xFF00, E}, {0xFFF0, O}, {0xFFFE, D},
});
static_assert(std::ranges::is_sorted(kScriptRanges, {}, &ScriptRange::first));

Script ScriptOf(char16_t ch) {
    if (ch < kScriptRanges[1].first) return kScriptRanges[0].script;  // ASCII, which most text is, needs no search
    const auto next = std::ranges::upper_bound(kScriptRanges, ch, {}, &ScriptRange::first);
    return std::prev(next)->script;
}

// Symbol fonts' private-use characters stand for the bytes of code page 1252.
constexpr char16_t kFirstSymbolChar = 0xF020, kLastSymbolChar = 0xF0FF;

constexpr u16 kLanguageSlotCount = 3;

u16 LanguageOf(const CWChp& chp, u32 slot) {
    const std::array<u16, kLanguageSlotCount> stored{chp.lidDefault80, chp.lidFE80, chp.lidBi};
    const std::array<u16, kLanguageSlotCount> newer{chp.lidDefault, chp.lidFE, chp.lidBi};
    return stored[slot] == kNoLanguage ? newer[slot] : stored[slot];
}

}  // namespace

u32 CFFontTable::FontForClass(const CWChp& chp, u32 scriptClass, const DocumentDefaults& standard) const {
    const u16 ftc = chp.ftc[scriptClass];
    return ftc < Count() ? ftc : standard.fonts[scriptClass];
}

CFFontSelection CFFontTable::Select(char16_t& ch, const CWChp& chp, const DocumentDefaults& standard,
                                    const CFFontSelection& previous, CFCodePages& codePages) const {
    CFFontSelection selection;
    SelectInto(selection, ch, chp, standard, previous, codePages);
    return selection;
}

void CFFontTable::SelectInto(CFFontSelection& selection, char16_t& ch, const CWChp& chp,
                             const DocumentDefaults& standard, const CFFontSelection& previous,
                             CFCodePages& codePages) const {
    selection = CFFontSelection{};
    if (chp.fBiDi) {
        selection.scriptClass = kComplexFont;
        selection.languageSlot = 2;
    }
    if (ch == 0) {
        selection.font = chp.ftcSym < Count() ? chp.ftcSym : standard.fonts[kAsciiFont];
    } else {
        if (!chp.fBiDi) {
            Script script = ScriptOf(ch);
            if (ch >= kFirstSymbolChar && ch <= kLastSymbolChar) ch = kCodePage1252[ch & 0xFF];
            if (script == Script::kAmbiguous) script = chp.idctHint != 0 ? Script::kEastAsian : Script::kOther;
            selection.scriptClass = static_cast<u32>(script);
            selection.languageSlot = script == Script::kEastAsian ? 1 : 0;
        }
        selection.font = FontForClass(chp, selection.scriptClass, standard);
    }
    // Compared as they are computed: read back at once from the selection, the fields would wait for their stores.
    const u8 fontCharset = selection.font < Count() ? m_fonts[selection.font].charset : u8{0};
    const u16 languageId = LanguageOf(chp, selection.languageSlot);
    const bool sameFont =
        selection.font == previous.font && languageId == previous.languageId && fontCharset == previous.fontCharset;
    selection.fontCharset = fontCharset;
    selection.languageId = languageId;
    ChooseCodePage(selection, ch, previous, sameFont, codePages);
    selection.codePage2 = selection.codePage;
}

void CFFontTable::ChooseCodePage(CFFontSelection& selection, char16_t ch, const CFFontSelection& previous,
                                 bool sameFont, CFCodePages& codePages) const {
    constexpr char16_t kFirstNonAscii = 0x00A0;
    if (sameFont && !(selection.fontCharset == 0 && ch >= kFirstNonAscii)) {
        selection.codePage = previous.codePage;
        selection.codePageBits = previous.codePageBits;
        selection.charset = previous.charset;
        return;
    }
    if (selection.fontCharset != 0) {
        codePages.CharsetToCodePage(selection);
        return;
    }
    selection.codePage = kCodePageWestern;
    selection.codePageBits = 1;
    selection.charset = 0;
    if (selection.font >= Count() || !m_signatures[selection.font].valid) return;
    const u32 fontBits = m_signatures[selection.font].fsCsb[0];
    if (!codePages.FindCodePageForChar(selection, ch, fontBits, previous))
        codePages.LanguageCodePage(selection, fontBits);
}

}  // namespace pvword
