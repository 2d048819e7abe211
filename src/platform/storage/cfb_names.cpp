#include "platform/storage/cfb_format.h"

namespace pvword::cfb {
namespace {

// Ranges of lower-case letters that become upper case by one offset, for the scripts that element names are written
// in; sorted by their first code unit.
struct CaseRange {
    char16_t first;
    char16_t last;
    u16 offset;
};

constexpr CaseRange kLowerCase[] = {
    {u'a', u'z', 0x20},      // ASCII
    {0x00E0, 0x00F6, 0x20},  // Latin-1 letters before the division sign
    {0x00F8, 0x00FE, 0x20},  // and after it
    {0x03B1, 0x03C1, 0x20},  // Greek, before final sigma
    {0x03C3, 0x03CB, 0x20},  // and after it
    {0x0430, 0x044F, 0x20},  // Cyrillic
    {0x0450, 0x045F, 0x50},  // Cyrillic with diacritics
    {0xFF41, 0xFF5A, 0x20},  // full-width Latin
};
static_assert(std::ranges::is_sorted(kLowerCase, {}, &CaseRange::first));

char16_t UpperCase(char16_t unit) {
    for (const CaseRange& range : kLowerCase) {
        if (unit < range.first) break;
        if (unit <= range.last) return static_cast<char16_t>(unit - range.offset);
    }
    return unit;
}

}  // namespace

int CompareNames(WStringView a, WStringView b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        const char16_t x = UpperCase(a[i]);
        const char16_t y = UpperCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

Header NewHeader(u16 version) {
    Header header{};
    header.signature = kSignature;
    header.minorVersion = kMinorVersion;
    header.majorVersion = version;
    header.byteOrder = kByteOrderMark;
    header.sectorShift = version == kVersion4 ? kSectorShift4 : kSectorShift3;
    header.miniSectorShift = kMiniSectorShift;
    header.firstDirectorySector = kEndOfChain;
    header.miniStreamCutoff = kMiniStreamCutoff;
    header.firstMiniFatSector = kEndOfChain;
    header.firstDifatSector = kEndOfChain;
    header.difat.fill(kFreeSector);
    return header;
}

bool SameName(WStringView a, WStringView b) { return CompareNames(a, b) == 0; }

bool IsStorableName(WStringView name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.find_first_of(u"/\\:!") == WStringView::npos;
}

}  // namespace pvword::cfb
