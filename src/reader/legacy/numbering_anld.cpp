/*
 * Numbers the paragraphs of the older list format: builds the number's look and surrounding text
 * from an ANLD and keeps the running count of each level. Apply runs for a numbered paragraph and
 * EndParagraph after each paragraph, numbered or not. Between them m_level and m_format describe
 * the current paragraph; EndParagraph then moves them into m_previous and m_levels, where the next
 * Count finds them. A paragraph that ends without Apply has level 0, which ends the list and
 * clears all counts.
 */
#include "reader/legacy/numbering_anld.h"

#include <algorithm>

#include "common/code_page.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// [MS-DOC] Anld80, as the paragraph part keeps it: the texts before and after the number in rgxch.
struct Anld80 {
    u8 nfc;
    u8 cxchTextBefore;
    u8 cxchTextAfter;
    u8 look;      // kJc, kHang, kSet* of the first byte
    u8 emphasis;  // kSetStrike, kSetKul, kPrevSpace and the values
    u8 colour;    // kKul, kIco
    lei16 ftc;
    le16 hps;
    le16 iStartAt;
    le16 dxaIndent;
    le16 dxaSpace;
    u8 fNumber1;  // the character that a zero code stands for
    u8 fNumberAcross;
    u8 fRestartHdn;
    u8 fSpareX;
    std::array<le16, 32> rgxch;
};
static_assert(sizeof(Anld80) == 84);

constexpr u8 kHang = 0x08, kSetBold = 0x10, kSetItalic = 0x20, kSetSmallCaps = 0x40, kSetCaps = 0x80;
constexpr u8 kSetStrike = 0x01, kSetKul = 0x02, kPrevSpace = 0x04, kBold = 0x08, kItalic = 0x10, kSmallCaps = 0x20,
             kCaps = 0x40, kStrike = 0x80;
constexpr BitField kKul{0, 3}, kIco{3, 5};

constexpr size_t kOlstLevelSize = 16;  // [MS-DOC] ANLV, the first bytes of an ANLD
constexpr size_t kOlstTextOffset = 148;
constexpr size_t kTextLength = 32;
constexpr u32 kOutlineLevels = 9, kNumberedLevel = 10, kBulletLevel = 11, kContinueLevel = 12;
constexpr u8 kBulletNfc = 23;
constexpr u16 kNumberedFlag = 0x1;
constexpr char16_t kSpace = u' ';
constexpr u32 kWesternCodePage = 1252;

// Returns a copy, so bytes changed afterwards need another read.
Anld80 ReadAnld(const std::array<u8, 84>& bytes) { return ByteReader(bytes).Read<Anld80>(); }

char16_t WesternChar(u8 byte) {
    WString text;
    return MultiByteToWString(text, ByteSpan(&byte, 1), kWesternCodePage) && !text.empty() ? text[0] : byte;
}

}  // namespace

// The level must be 1 to 9. Only the 16 level bytes and the text are filled in; the four bytes
// between them, fNumber1 among them, stay zero.
void CFAnldNumbering::AnldFromOlst(const CWSep& sep, u32 level, std::array<u8, 84>& anld) {
    anld.fill(0);
    const ByteSpan olst(sep.olstAnm);
    std::ranges::copy(olst.subspan((level - 1) * kOlstLevelSize, kOlstLevelSize), anld.begin());
    const size_t before = anld[1], after = anld[2];
    if (before + after == 0) return;
    size_t first = 0;
    // The levels share one text, each behind the shallower ones. If level 1 has 1 + 1 characters
    // and level 2 has 0 + 1, level 3 starts at character 3, which is byte 148 + 6 = 154.
    for (u32 i = 0; i + 1 < level; ++i) first += olst[i * kOlstLevelSize + 1] + olst[i * kOlstLevelSize + 2];
    // Cuts the text at the 32 shared characters: a level that starts at 30 and claims 5 gets 2.
    const size_t count = std::min(before + after, kTextLength - std::min(first, kTextLength));
    const size_t textStart = offsetof(Anld80, rgxch);
    std::copy_n(olst.begin() + kOlstTextOffset + 2 * first, 2 * count, anld.begin() + textStart);
}

// The characters [first, first + count) of the ANLD's text, never beyond its 32.
WString CFAnldNumbering::Text(const std::array<u8, 84>& bytes, u32 first, u32 count, bool wideText) const {
    const Anld80 anld = ReadAnld(bytes);
    const u32 end = std::min<u32>(first + count, kTextLength);
    WString text;
    String pending;
    for (u32 i = first; i < end; ++i) {
        const u16 code = anld.rgxch[i];
        if (wideText) {
            // A zero code stands for fNumber1, or for nothing when that is zero too.
            if (code != 0) text.push_back(code);
            if (code == 0 && anld.fNumber1 != 0) text.push_back(WesternChar(anld.fNumber1));
        } else if (code >= 0x8000) {
            pending.push_back(static_cast<char>(code >> 8));
            pending.push_back(static_cast<char>(code));
        } else if (code != 0 || anld.fNumber1 != 0) {
            pending.push_back(static_cast<char>(code != 0 ? code : anld.fNumber1));
        }
    }
    if (!wideText && !pending.empty()) {
        const ByteSpan bytesOfText(reinterpret_cast<const u8*>(pending.data()), pending.size());
        MultiByteToWString(text, bytesOfText, ResolveCodePage(m_codePages.CurrentCodePage()));
    }
    return text;
}

// The flags in look, kSetStrike and kSetKul say whether the ANLD decides a property, and the
// values say how. A look of 0x10 with an emphasis of 0x08 turns bold on, with 0 turns it off;
// without the flag, chp keeps its value.
void CFAnldNumbering::Emphasis(CWChp& chp, const std::array<u8, 84>& bytes, NumberingSink& sink) {
    const Anld80 anld = ReadAnld(bytes);
    if (anld.look & kSetBold) chp.fBold = (anld.emphasis & kBold) != 0;
    if (anld.look & kSetItalic) chp.fItalic = (anld.emphasis & kItalic) != 0;
    if (anld.look & kSetSmallCaps) chp.fSmallCaps = (anld.emphasis & kSmallCaps) != 0;
    if (anld.look & kSetCaps) chp.fCaps = (anld.emphasis & kCaps) != 0;
    if (anld.emphasis & kSetStrike) chp.fStrike = (anld.emphasis & kStrike) != 0;
    if (anld.emphasis & kSetKul) chp.kul = static_cast<u8>(kKul.Of(anld.colour));
    // Unlike the others, the colour has no flag and is always taken. Its five bits reach 31, hence
    // the limit before ColorOfIco. A colour byte of 0x31 gives kul 1 and ico 6.
    chp.ico = static_cast<u8>(std::min<u32>(kIco.Of(anld.colour), kIcoCount - 1));
    chp.cv = ColorOfIco(chp.ico);
    if (anld.ftc >= 0) std::fill_n(chp.ftc.begin(), 3, static_cast<u16>(anld.ftc));
    if (anld.hps != 0) chp.hps = anld.hps;
    // Selected once font and size are in chp, and before TakeTextBefore asks the sink for the
    // number's font.
    sink.SelectNumberFont(u'1');
    if (anld.emphasis & kPrevSpace) m_numbering.Record().charBefore = kSpace;
}

// The record holds a single character before the number, so the last one wins: "No. (" leaves "(".
// For a bullet the last character is the bullet itself, and the one before it becomes charBefore.
void CFAnldNumbering::TakeTextBefore(const WString& text, u8 nfc, NumberingSink& sink, u16 hps) {
    if (text.empty()) return;
    NumberingRecord& record = m_numbering.Record();
    if (nfc != kBulletNfc) {
        record.charBefore = text.back();
        return;
    }
    if (text.size() >= 2) record.charBefore = text[text.size() - 2];
    m_numbering.SetBulletChar(text.back(), sink.NumberFont(), hps);
}

void CFAnldNumbering::Count(u32 level, u8 nfc, u16 startAt) {
    const auto clearRestarts = [&](u32 from) {
        for (u32 deeper = from; deeper <= kOutlineLevels; ++deeper) m_levels[deeper].restart = false;
    };
    LevelCount& count = m_levels[level];
    // A simple list continues after any level from 10 up, an outline level only after the same or
    // a deeper one and with an unchanged format. Anything else starts at startAt.
    const bool continues = m_previous != 0 && ((level >= kNumberedLevel && m_previous >= kNumberedLevel) ||
                                               (level < kNumberedLevel && level <= m_previous && count.nfc == nfc));
    u32 value = startAt;
    if (!continues) {
        // A level that was skipped counts as one already used. After levels 1 and 3, a first level
        // 2 with startAt 1 gets 2, and its next is 3; the other branch reaches the same from a
        // next of 0.
        if (count.restart) {
            clearRestarts(level);
            ++value;
        }
        count.next = static_cast<u16>(value + 1);
    } else {
        if (count.next == 0) count.next = 1;
        if (count.restart) {
            clearRestarts(level);
            ++count.next;
        }
        value = count.next++;
    }
    // A number at this level makes the deeper ones start over; their formats are kept. For level
    // 10 the loop does not run, so a simple list leaves the outline counts alone.
    for (u32 deeper = level + 1; deeper <= kOutlineLevels; ++deeper)
        m_levels[deeper] = {m_levels[deeper].nfc, 0, false};
    m_numbering.SetNumberFormat(value, nfc);
}

bool CFAnldNumbering::NumberParagraph(CWState& state, NumberingSink& sink, bool wideText) {
    NumberingRecord& record = m_numbering.Record();
    const bool outline = m_level >= 1 && m_level <= kOutlineLevels;
    record.level = static_cast<u16>(outline ? m_level : 1);
    if (outline) {
        // Replaces the paragraph's own ANLD by the section's for this level, so it must come
        // before ReadAnld, as must the bullet format set below.
        AnldFromOlst(state.sep, m_level, state.pap.anld);
        // Marks the levels jumped over, such as 2 when 3 follows 1, for Count to allow for.
        for (u32 between = m_previous + 1; between < m_level; ++between) m_levels[between].restart = true;
    }
    if (m_level == kBulletLevel) state.pap.anld[0] = kBulletNfc;
    const Anld80 anld = ReadAnld(state.pap.anld);
    if (m_level != kBulletLevel) record.flags |= kNumberedFlag;
    m_format = anld.nfc;
    Emphasis(state.chp, state.pap.anld, sink);
    if (!wideText) TakeTextBefore(Text(state.pap.anld, 0, anld.cxchTextBefore, false), anld.nfc, sink, state.chp.hps);
    const bool numbered = anld.nfc < kBulletNfc;
    if (numbered) {
        Count(m_level, anld.nfc, anld.iStartAt);
    } else {
        // Without a number, only the unbroken series of marks from this level on is cleared.
        for (u32 level = m_level; level < kLevelCount && m_levels[level].restart; ++level) {
            m_levels[level].restart = false;
        }
    }
    // Both texts share the array, the second behind the first: "()" with lengths 1 and 1 gives "("
    // before and ")" after.
    const WString after = Text(state.pap.anld, anld.cxchTextBefore, anld.cxchTextAfter, wideText);
    if (!after.empty()) record.charAfter = after[0];
    if (state.pap.dxaLeft != 0) record.follow = NumberingRecord::kFollowTab;
    return numbered;
}

void CFAnldNumbering::EndParagraph() {
    if (m_previous != 0 && m_level == 0) m_levels.fill(LevelCount{});
    m_previous = m_level;
    // Stored only now, because Count must compare the new format with the level's previous one.
    m_levels[m_level].nfc = m_format;
    m_level = 0;
    m_started = false;
}

bool CFAnldNumbering::Apply(CWState& state, NumberingSink& sink, bool wideText) {
    m_numbering.BeginNumberedPara(sink, state.chp.hps);
    CWChp& chp = state.chp;
    // Cleared so that the paragraph's own emphasis does not reach the number; Emphasis then sets
    // what the ANLD asks for.
    chp.fBold = chp.fItalic = chp.fSmallCaps = chp.fCaps = chp.fStrike = chp.kul = chp.ico = 0;
    NumberingRecord& record = m_numbering.Record();
    record.follow = NumberingRecord::kFollowNothing;
    m_level = std::min<u32>(state.pap.nLvlAnm, kContinueLevel);
    bool numbered = false;
    if (m_level == kContinueLevel) {
        // Taking over the previous level keeps EndParagraph from ending the list: levels 10, 12,
        // 10 give 1, no number, 2. The format is reloaded because EndParagraph writes it back.
        m_level = m_previous;
        m_format = m_levels[m_level].nfc;
        const Anld80 anld = ReadAnld(state.pap.anld);
        if ((anld.look & kHang) && state.pap.dxaLeft > 0 && state.pap.dxaLeft1 < 0) {
            record.follow = NumberingRecord::kFollowTab;
        }
    } else {
        numbered = NumberParagraph(state, sink, wideText);
    }
    m_numbering.EndNumberedPara(sink);
    m_started = true;
    return numbered;
}

}  // namespace pvword
