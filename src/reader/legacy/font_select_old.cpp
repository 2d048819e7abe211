/*
 * Picks the font for one stored character code and derives charset, language and code page from
 * that font and the character properties. SelectOldFont starts from the previous selection, so
 * whatever a step leaves alone carries over from character to character. The caller compares the
 * old and new selections with OldFontClosesRun to learn whether pending text must be ended first.
 */
#include "reader/legacy/font_select_old.h"

#include <optional>

#include "common/code_page.h"

namespace pvword {
namespace {

constexpr u32 kFarEastSlot = 1, kOtherSlot = 2, kRightToLeftSlot = 3;
constexpr u8 kSpaceLead = 0x20, kCp1252Lead = 0x10;
constexpr u16 kMacintoshChse = 256;

// The font slot of a character code, or none when the code keeps the font in force.
std::optional<u32> SlotOf(char16_t code) {
    // The low ranges are tested before the lead byte: 0xE9 goes to kOtherSlot, 0x2019 to
    // kFarEastSlot by its lead 0x20, 0x1041 to kAsciiFont, while 0 and 0x0141 match nothing.
    const u8 lead = static_cast<u8>(code >> 8);
    if (code >= 1 && code <= 127) return kAsciiFont;
    if (code >= 128 && code <= 255) return kOtherSlot;
    if (lead >= 0x80 || lead == kSpaceLead) return kFarEastSlot;
    if (lead == kCp1252Lead) return kAsciiFont;
    return std::nullopt;
}

u32 FontOrStandard(const OldFontContext& context, u32 ftc, u32 slot) {
    // A font number beyond the table falls back to the style sheet's font for the same slot.
    return ftc < context.fonts.Count() ? ftc : context.standard.fonts[slot];
}

u16 LanguageOf(const CWChp& chp) { return chp.lidDefault80 != kNoLanguage ? chp.lidDefault80 : chp.lidDefault; }

void ChooseFont(char16_t code, const CWChp& chp, const OldFontContext& context, CFFontSelection& selection) {
    if (chp.fBiDi) {
        // Right-to-left text ignores the code's range, and a symbol without a usable ftcSym falls
        // back to the right-to-left slot. As for other symbols, scriptClass stays as it was.
        const u32 ftc = code == 0 ? chp.ftcSym : chp.ftc[kRightToLeftSlot];
        selection.font = FontOrStandard(context, ftc, kRightToLeftSlot);
        return;
    }
    if (code == 0) {
        selection.font = FontOrStandard(context, chp.ftcSym, kAsciiFont);
        return;
    }
    if (const std::optional<u32> slot = SlotOf(code)) {
        selection.scriptClass = *slot == kFarEastSlot ? 1 : 0;
        selection.font = FontOrStandard(context, chp.ftc[*slot], *slot);
    }
}

}  // namespace

CFFontSelection SelectOldFont(char16_t code, const CWChp& chp, const CFFontSelection& previous,
                              const OldFontContext& context) {
    CFFontSelection selection = previous;
    ChooseFont(code, chp, context, selection);
    const u8 fontCharset = selection.font < context.fonts.Count() ? context.fonts.Font(selection.font).charset : 0;
    selection.fontCharset = chp.fBiDi && fontCharset == 0 ? context.defaultCharset : fontCharset;
    selection.languageId = LanguageOf(chp);
    // The charset is resolved again only when language or font charset differ, or when no charset
    // has been chosen yet, as at the start.
    const bool changed = selection.languageId != previous.languageId || selection.fontCharset != previous.fontCharset ||
                         previous.charset == kNoCharset;
    if (changed && selection.fontCharset == 0) {
        // The Western values are in place before the language is consulted.
        selection.codePage = kCodePageWestern;
        selection.codePageBits = 1;
        selection.charset = 0;
        context.codePages.LanguageCodePage(selection, kAllCodePageBits);
    } else if (changed) {
        context.codePages.CharsetToCodePage(selection);
    }
    // This comes after the charset step because it overrides that step's code page, and before
    // codePage2 copies the result.
    if (InMacintoshCharset(chp)) {
        selection.codePage =
            selection.fontCharset == kSymbolCharset ? kCodePageSymbol : context.codePages.Environment().macCodePage;
    }
    selection.codePage2 = selection.codePage;
    return selection;
}

bool InMacintoshCharset(const CWChp& chp) { return chp.chs != 0 && chp.chsFtc == kMacintoshChse; }

bool OldFontClosesRun(const CFFontSelection& previous, const CFFontSelection& next, bool macintosh) {
    const bool symbolMode = previous.codePage == kCodePageSymbol, nextSymbolMode = next.codePage == kCodePageSymbol;
    // A new language, or a new code page other than to or from the symbol one, does not close the
    // run by itself.
    return macintosh || previous.font != next.font || symbolMode != nextSymbolMode || previous.charset != next.charset;
}

}  // namespace pvword
