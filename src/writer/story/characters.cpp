/*
 * Sorts UTF-16 units by how the text must treat them and measures the run that needs no special
 * treatment.
 */
#include "writer/story/characters.h"

#include <algorithm>

namespace pvword::fltexp {

CharacterKind KindOf(char16_t unit) {
    switch (unit) {
        case 0x01: return CharacterKind::kObject;
        case 0x09:  // tab
        case 0x0C:  // page or section break
        case 0x0E:  // column break
            return CharacterKind::kPlain;
        case 0x0B: return CharacterKind::kLineBreak;
        case 0x1E:
        case 0x1F: return CharacterKind::kHyphen;
        case 0x2002:
        case 0x2003: return CharacterKind::kSpecialSpace;
        default: break;
    }
    // The control characters with a meaning were taken by the switch above; those left, such as
    // 0x0A and 0x0D, are dropped.
    if (unit < 0x20) return CharacterKind::kDropped;
    if (unit >= 0xD800 && unit <= 0xDBFF) return CharacterKind::kHighSurrogate;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return CharacterKind::kLowSurrogate;
    return CharacterKind::kPlain;
}

size_t PlainStretch(WStringView text) {
    // Gives 0 when the first unit is special and the full length when none is.
    return static_cast<size_t>(
        std::ranges::find_if(text, [](char16_t unit) { return KindOf(unit) != CharacterKind::kPlain; }) - text.begin());
}

}  // namespace pvword::fltexp
