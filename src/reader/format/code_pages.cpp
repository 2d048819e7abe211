/*
 * Chooses a code page, its bit and its charset for a font selection, starting from a charset, a
 * language or a single character. Fixed tables give the wanted page, and the environment tells
 * whether the system can decode it; if not, a charset falls back to the system's or the document's
 * Macintosh page, while a language leaves the selection alone. Answers for charsets and languages
 * are cached in the object, and the environment remembers which pages it has asked about, so later
 * calls depend on state left by earlier ones.
 */
#include "reader/format/code_pages.h"

#include <algorithm>

#include "common/code_page.h"
#include "reader/format/code_page_chars.h"

namespace pvword {
namespace {

// The order counts: FindCodePageForChar takes the first row whose bit qualifies. The bits together
// must equal kAllCodePageBits.
constexpr std::array kCodePageRows = std::to_array<CodePageRow>({
    {1252, 0x1, 0},
    {1250, 0x2, 238},
    {1251, 0x4, 204},
    {1253, 0x8, 161},
    {1254, 0x10, 162},
    {1255, 0x20, 177},
    {1256, 0x40, 178},
    {1257, 0x80, 186},
    {1258, 0x100, 163},
    {874, 0x10000, 222},
    {932, 0x20000, 128},
    {936, 0x40000, 134},
    {949, 0x80000, 129},
    {950, 0x100000, 136},
    {1361, 0x200000, 130},
});

constexpr u32 kWesternCodePage = 1252;
constexpr u32 kMacRomanCodePage = 10000;

// The ANSI code page of a language where Windows gives one other than 1252, by primary language.
struct LanguageCodePageRow {
    u16 primaryLanguage;
    u16 codePage;
};

constexpr std::array kLanguageCodePages = std::to_array<LanguageCodePageRow>({
    {0x01, 1256}, {0x02, 1251}, {0x05, 1250}, {0x08, 1253}, {0x0D, 1255}, {0x0E, 1250}, {0x11, 932},  {0x12, 949},
    {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1A, 1250}, {0x1B, 1250}, {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254},
    {0x20, 1256}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256},
    {0x2A, 1258}, {0x2F, 1251}, {0x3F, 1251}, {0x40, 1251}, {0x44, 1251}, {0x50, 1251},
});
static_assert(std::ranges::is_sorted(kLanguageCodePages, {}, &LanguageCodePageRow::primaryLanguage));

// Chinese and Serbian depend on the country as well.
u32 AnsiCodePageOfLanguage(u16 languageId, u32 systemAnsi) {
    constexpr u16 kNeutral = 0x0400, kChinese = 0x04, kSerbianCyrillic = 0x0C1A;
    constexpr u16 kTaiwan = 0x0404, kHongKong = 0x0C04, kMacau = 0x1404;
    if (languageId == kNeutral || languageId == 0) return systemAnsi;
    // Must come before the table, where the primary language 0x1A gives 1250.
    if (languageId == kSerbianCyrillic) return 1251;
    // The low ten bits are the primary language: 0x0419 gives 0x19, hence 1251.
    const u16 primary = languageId & 0x3FF;
    if (primary == kChinese)
        return languageId == kTaiwan || languageId == kHongKong || languageId == kMacau ? 950 : 936;
    const auto row = std::ranges::lower_bound(kLanguageCodePages, primary, {}, &LanguageCodePageRow::primaryLanguage);
    // lower_bound stops at the first row that is not less, so the match has to be checked: 0x03
    // lands on the row of 0x05 and gets 1252.
    return row != kLanguageCodePages.end() && row->primaryLanguage == primary ? row->codePage : kWesternCodePage;
}

// The Macintosh code page of a charset, or of a Windows code page.
u32 MacCodePageOfCharset(u8 charset) {
    switch (charset) {
        case 161: return 10006;
        case 162: return 10081;
        case 204: return 10007;
        case 238: return 10029;
        default: return kMacRomanCodePage;
    }
}

u32 MacCodePageOfWindows(u32 codePage) {
    switch (codePage) {
        case 1250: return 10029;
        case 1251: return 10007;
        case 1253: return 10006;
        case 1254: return 10081;
        default: return kMacRomanCodePage;
    }
}

}  // namespace

u32 CodePageEnvironment::Installed(u32 bits) const {
    // Bits outside the table are masked off, so that kMacCodePageBits, which is all ones, does not
    // look unasked for ever.
    if ((bits & kAllCodePageBits & ~known) == 0) return installed & bits;
    for (const CodePageRow& row : kCodePageRows) {
        if ((bits & row.bit) == 0 || (known & row.bit) != 0) continue;
        // Marked as known whatever the answer, so a page that cannot be decoded is not tried
        // again.
        known |= row.bit;
        if (IsSupportedCodePage(row.codePage)) installed |= row.bit;
    }
    return installed & bits;
}

bool CodePageEnvironment::IsInstalled(u32 codePage) const {
    const CodePageRow* row = CFCodePages::RowOfCodePage(codePage);
    // Pages without a row, such as 10000, have no bit to remember the answer in and are asked
    // about on each call.
    return row != nullptr ? Installed(row->bit) != 0 : IsSupportedCodePage(codePage);
}

const CodePageRow* CFCodePages::RowOfCodePage(u32 codePage) {
    const auto row = std::ranges::find(kCodePageRows, codePage, &CodePageRow::codePage);
    return row != kCodePageRows.end() ? &*row : nullptr;
}

const CodePageRow* CFCodePages::RowOfCharset(u8 charset) {
    const auto row = std::ranges::find(kCodePageRows, charset, &CodePageRow::charset);
    return row != kCodePageRows.end() ? &*row : nullptr;
}

u32 CFCodePages::MacCodePage(u32 wanted) {
    CodePageEnvironment& environment = m_environment;
    // The document's own Macintosh page is accepted without asking the system, and is also the
    // fallback.
    return wanted == environment.macCodePage || environment.IsInstalled(wanted) ? wanted : environment.macCodePage;
}

u32 CFCodePages::WindowsCodePageOfCharset(u8 charset) {
    CodePageEnvironment& environment = m_environment;
    if (charset == kSymbolCharset) return kWesternCodePage;
    if (charset == kMacCharset) {
        // Decided once per object. The choice overwrites the environment's macCodePage, so from
        // then on MacCodePage and LanguageEntryOf fall back to 10000 too if it is installed.
        if (!m_macChosen) {
            m_macChosen = true;
            if (environment.IsInstalled(kMacRomanCodePage)) environment.macCodePage = kMacRomanCodePage;
        }
        return environment.macCodePage;
    }
    const CodePageRow* row = RowOfCharset(charset);
    // Charset 1 has no row, for instance, and gets the system's ANSI code page.
    return row != nullptr && environment.IsInstalled(row->codePage) ? row->codePage : environment.ansiCodePage;
}

void CFCodePages::CharsetToCodePage(CFFontSelection& selection) {
    // Set before the cache is searched, since the search compares with it and a hit returns early.
    selection.charset = selection.fontCharset;
    const auto cached = std::find_if(m_charsets.rbegin(), m_charsets.rend(),
                                     [&](const CharsetEntry& entry) { return entry.charset == selection.charset; });
    if (cached != m_charsets.rend() && cached->codePage != 0) {
        selection.codePage = cached->codePage;
        selection.codePageBits = cached->bits;
        return;
    }
    u32 codePage = 0, bits = 0;
    // In a Macintosh document charset 204 asks for 10007, while the symbol charset stays with
    // 1252. The Macintosh charset itself takes the other branch, where its page is chosen once.
    if (m_environment.macCodePages && selection.charset != kMacCharset) {
        codePage = selection.charset == kSymbolCharset ? kWesternCodePage
                                                       : MacCodePage(MacCodePageOfCharset(selection.charset));
        bits = selection.charset == kSymbolCharset ? 0 : kMacCodePageBits;
    } else {
        codePage = WindowsCodePageOfCharset(selection.charset);
        if (selection.charset == kMacCharset) bits = kMacCodePageBits;
    }
    // A page with a row takes that row's bit in place of the bits set above; this is how the
    // symbol charset gets 0x1 for 1252. Macintosh pages such as 10007 have no row and keep all
    // ones.
    if (const CodePageRow* row = RowOfCodePage(codePage)) bits = row->bit;
    const CharsetEntry entry{codePage, bits, selection.charset};
    if (selection.charset == kSymbolCharset) {
        // The search runs from the back, so an entry put in front is met last.
        m_charsets.insert(m_charsets.begin(), entry);
    } else {
        m_charsets.push_back(entry);
    }
    selection.codePage = codePage;
    selection.codePageBits = bits;
}

void CFCodePages::LanguageCodePage(CFFontSelection& selection, u32 allowedBits) {
    auto cached = std::find_if(m_languages.rbegin(), m_languages.rend(),
                               [&](const LanguageEntry& entry) { return entry.languageId == selection.languageId; });
    if (cached == m_languages.rend()) {
        m_languages.push_back(LanguageEntryOf(selection.languageId));
        // The insertion may have moved the storage, so the iterator is taken afresh; the new entry
        // is the last one.
        cached = m_languages.rbegin();
    }
    // If this fails the selection keeps what it had. A Windows page without a row has bits 0 and
    // so never passes; a Macintosh entry has all bits and passes when any allowed page is
    // installed.
    if (cached->codePage != 0 && m_environment.Installed(cached->bits & allowedBits) != 0) {
        selection.codePage = cached->codePage;
        selection.codePageBits = cached->bits;
        selection.charset = cached->charset;
    }
}

CFCodePages::LanguageEntry CFCodePages::LanguageEntryOf(u16 languageId) const {
    const u32 windows = AnsiCodePageOfLanguage(languageId, m_environment.ansiCodePage);
    const CodePageRow* row = RowOfCodePage(windows);
    const u8 charset = row != nullptr ? row->charset : kNoCharset;
    if (m_environment.macCodePages) {
        // The charset still comes from the Windows page: language 0x0419 gives charset 204
        // together with 10007.
        const u32 mac = MacCodePageOfWindows(windows);
        return {m_environment.IsInstalled(mac) ? mac : m_environment.macCodePage, kMacCodePageBits, languageId,
                charset};
    }
    return {windows, row != nullptr ? row->bit : 0, languageId, charset};
}

u32 CFCodePages::CodePageFromCharset(u8 charset) {
    CFFontSelection selection;
    selection.fontCharset = charset;
    CharsetToCodePage(selection);
    return selection.codePage;
}

bool CFCodePages::FindCodePageForChar(CFFontSelection& selection, char16_t ch, u32 fontBits,
                                      const CFFontSelection& previous) const {
    // The candidates are the installed code pages among these; each step asks only about the bits it looks at.
    const u32 possible = CodePageBitsOfChar(ch) & fontBits;
    const auto candidates = [&](u32 bits) { return m_environment.Installed(possible & bits); };
    const u32 base = candidates(m_environment.baseCodePageBit);
    // The base page is asked about first; the others are tried only when it cannot serve, which
    // spares loading their conversions.
    if (base == 0 && candidates(kAllCodePageBits) == 0) return false;
    // Staying with the previous choice in the same font comes before the selection's own page, so
    // neighbouring characters do not switch code pages needlessly.
    if (previous.font == selection.font && candidates(previous.codePageBits) != 0) {
        selection.codePage = previous.codePage;
        selection.codePageBits = previous.codePageBits;
        selection.charset = previous.charset;
        return true;
    }
    if (candidates(selection.codePageBits) != 0) return true;
    // U+2116 has the bits 0x20004, for 1251 and 932. With base 1252 and both installed and covered
    // by the font, the base fails and the earlier row wins: 1251, charset 204.
    const u32 preferred = base != 0 ? base : candidates(kAllCodePageBits);
    const auto row =
        std::ranges::find_if(kCodePageRows, [&](const CodePageRow& r) { return (r.bit & preferred) != 0; });
    // A row is always found: preferred is not zero here, and Installed adds only bits from the
    // table.
    selection.codePageBits = row->bit;
    selection.codePage = row->codePage;
    selection.charset = row->charset;
    return true;
}

}  // namespace pvword
