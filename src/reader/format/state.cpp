/*
 * Puts the chosen parts of a formatting state back to their reset values, with fonts, page size
 * and margins taken from the document defaults, or from the thread record's when none were given.
 */
#include "reader/format/state.h"

namespace pvword {

void CWSep::Reset(const DocumentDefaults* defaults) {
    *this = CWSep{};
    if (defaults == nullptr) {
        if (const CFThreadRecord* record = FindThreadRecord()) defaults = &record->defaults;
    }
    if (defaults == nullptr) return;
    xaPage = xaPageNUp = defaults->pageWidth;
    yaPage = yaPageNUp = defaults->pageHeight;
    dxaLeft = defaults->leftMargin;
    dxaRight = defaults->rightMargin;
    dyaTop = defaults->topMargin;
    dyaBottom = defaults->bottomMargin;
    dzaGutter = defaults->gutter;
}

void CWState::Reset(u8 mask) {
    // The pointer found here stays in the state, so later resets and copies use it without another
    // lookup.
    if ((mask & (kCharacterPart | kSectionPart)) && defaults == nullptr) {
        if (const CFThreadRecord* record = FindThreadRecord()) defaults = &record->defaults;
    }
    if (mask & kParagraphPart) pap = CWPap{};
    if (mask & kCharacterPart) {
        chp = CWChp{};
        if (defaults != nullptr) chp.ftc = defaults->fonts;
    }
    if (mask & kPicturePart) pic = CWPic{};
    if (mask & kSectionPart) sep.Reset(defaults);
    if (mask & kTableRowPart) tap = CWTap{};
}

}  // namespace pvword
