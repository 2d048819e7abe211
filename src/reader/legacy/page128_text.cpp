#include <algorithm>

#include "common/code_page.h"
#include "common/limits.h"
#include "common/upper_case.h"
#include "platform/base/byte_reader.h"
#include "reader/legacy/page128_reader.h"

// The text of a 128-byte-page document: one byte a character from offset 128, its runs found in pages that follow
// one another.
namespace pvword {
namespace {

enum : u8 {
    kPageNumberSpecial = 1,
    kTab = 9,
    kLineFeed = 10,
    kLineBreak = 11,
    kPageBreak = 12,
    kParagraphMark = 13,
    kColumnBreak = 14,
    kEmDashCode = 15,
    kNonBreakingHyphen = 30,
    kOptionalHyphen = 31,
    kDelete = 127,
    kEnSpaceCode = 150,
    kEmSpaceCode = 151,
};

constexpr u32 kBreakSplitLength = 15000, kBreakSplitLimit = 50000, kParagraphSplit = 10000;
constexpr u32 kSymbolCodePage = 42, kArabicDosCodePage = 864;

// Code page 437 shows its control bytes as these pictures.
constexpr std::array<char16_t, 32> kControlPictures = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                                       0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                                       0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                                       0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t kHousePicture = 0x2302;

}  // namespace

void CFPage128Reader::Walk() {
    const u32 length = m_header.fcMac - kPage128Size;
    const u32 last = length >= 2 ? length - 2 : 0;
    StoryPosition& position = m_assembler.Position();
    position.story = StoryKind::kMain;
    position.kept = true;
    const ByteSpan text = ByteReader(m_file, ErrorCode::kRead).Seek(kPage128Size).Take(length);
    for (m_cp = 0; m_cp < length; ++m_cp) {
        if (m_cp == m_nextParagraphCp) ParagraphStep();
        if (m_cp == m_nextRunCp) CharacterRunStep();
        if (m_cp == m_content.bookmarks.NextCp()) m_content.bookmarks.EmitBookmark();
        if (m_cp == last && text[m_cp] == kParagraphMark) {
            m_assembler.FlushText();
            if (m_builder.Empty()) {
                m_assembler.TerminatePart();
            } else {
                m_assembler.EndParagraph(m_builder.AtParagraphStart());
            }
            break;
        }
        CharacterStep(text[m_cp]);
    }
    m_assembler.FlushText();
    EnterStoryOf({});
    m_assembler.FinishStory();
    PlaceRunningHeads();
}

// The next page of a kind begins where the one before ends; a position outside its page is damage.
const Page128Fkp& CFPage128Reader::PageFor(std::optional<Page128Fkp>& page, u32 firstPage) {
    const u32 fc = kPage128Size + m_cp;
    if (!page) page = Page128Fkp::Read(m_file, firstPage);
    while (fc >= page->LimitFc()) {
        const u32 expected = page->LimitFc();
        page = Page128Fkp::Read(m_file, page->Number() + 1);
        Require(page->FirstFc() == expected, ErrorCode::kDamaged);
    }
    Require(fc >= page->FirstFc(), ErrorCode::kDamaged);
    return *page;
}

void CFPage128Reader::ParagraphStep() {
    const Page128Fkp& page = PageFor(m_papPage, m_header.firstParagraphPage);
    const u32 run = *page.FindRun(kPage128Size + m_cp);
    m_nextParagraphCp = page.RunLimit(run) - kPage128Size;
    CWPap& pap = m_format.current.pap;
    pap = m_format.styles.StyleState().pap;
    const ByteSpan block = page.Property(run);
    if (!block.empty()) DecodePage128Pap(block, pap);
    m_nextRunCp = m_cp;
    m_assembler.FlushText();
    EnterStoryOf(Page128RunningHead(block));
    if (m_builder.Length() >= (m_assembler.RecordOpen() ? kBreakSplitLimit : kParagraphSplit)) {
        m_assembler.FinishTextPart(false);
    }
}

std::optional<HeaderKind> CFPage128Reader::RunningHeadAt(u32 cp) const {
    const u32 fc = kPage128Size + cp;
    if (fc >= m_header.fcMac || !m_papPage) return std::nullopt;
    const Page128Fkp page = fc < m_papPage->LimitFc() ? *m_papPage : Page128Fkp::Read(m_file, m_papPage->Number() + 1);
    const std::optional<u32> run = page.FindRun(fc);
    return run ? Page128RunningHead(page.Property(*run)).kind : std::nullopt;
}

// Running heads become the header or footer of every page; the body's part in hand is finished before them and
// a new one begins after them.
void CFPage128Reader::EnterStoryOf(RunningHeadMark mark) {
    if (mark.kind) m_headsOnFirstPage[static_cast<size_t>(*mark.kind)] = mark.onFirstPage;
    if (mark.kind == m_story) return;
    if (!m_builder.Empty() || !m_builder.CharRuns().empty()) m_assembler.FinishTextPart(false);
    m_story = mark.kind;
    StoryPosition& position = m_assembler.Position();
    position.story = m_story ? StoryKind::kHeaders : StoryKind::kMain;
    position.headerKind = m_story.value_or(HeaderKind::kOddHeader);
    m_assembler.ResetFontSelection();
}

// A running head that is not on the first page gives the section a first page of its own without it; one that is
// stands there too, the odd pages' before the even pages'.
void CFPage128Reader::PlaceRunningHeads() {
    const bool ownFirstPage =
        std::ranges::any_of(m_headsOnFirstPage, [](std::optional<bool> on) { return on == false; });
    if (!ownFirstPage) return;
    SectionEntry& section = m_sections.Current();
    section.sep.fTitlePage = 1;
    const auto onFirstPage = [&](HeaderKind kind) { return m_headsOnFirstPage[static_cast<size_t>(kind)] == true; };
    constexpr std::array<std::array<HeaderKind, 3>, 2> kFirstOf = {
        std::array{HeaderKind::kFirstHeader, HeaderKind::kOddHeader, HeaderKind::kEvenHeader},
        std::array{HeaderKind::kFirstFooter, HeaderKind::kOddFooter, HeaderKind::kEvenFooter}};
    for (const auto& [first, odd, even] : kFirstOf) {
        if (onFirstPage(odd)) {
            section.Stories(first) = section.Stories(odd);
        } else if (onFirstPage(even)) {
            section.Stories(first) = section.Stories(even);
        }
    }
}

void CFPage128Reader::CharacterRunStep() {
    m_assembler.FlushCharRun();
    const Page128Fkp& page = PageFor(m_chpPage, m_header.firstCharacterPage);
    const u32 run = *page.FindRun(kPage128Size + m_cp);
    m_nextRunCp = std::min(page.RunLimit(run) - kPage128Size, m_nextParagraphCp);
    CWState& current = m_format.current;
    current.chp = m_format.styles.StyleState().chp;
    if (current.chp.shd.cvFore == kAutoColor && current.chp.shd.cvBack == kAutoColor) current.chp.shd = current.pap.shd;
    DecodePage128Chp(page.Property(run), current.chp);
    SelectRunFont();
    m_assembler.BuildParagraphFormat();
}

// The run's font is its first font slot's; symbol fonts are read in code page 1252, the others in the document's.
void CFPage128Reader::SelectRunFont() {
    CFFontSelection selection = m_assembler.Selection();
    const u32 font = m_format.current.chp.ftc[kAsciiFont];
    selection.font = font < m_format.fonts.Count() ? font : 0;
    selection.fontCharset = m_format.fonts.Count() == 0 ? 0 : m_format.fonts.Font(selection.font).charset;
    selection.charset = selection.fontCharset;
    selection.codePage = selection.codePage2 = selection.fontCharset == 2 ? kCodePageWestern : m_header.codePage;
    const CFFontSelection& previous = m_assembler.Selection();
    if (previous.font != selection.font || previous.codePage != selection.codePage) m_assembler.FlushCharRun();
    m_assembler.SetSelection(selection);
}

void CFPage128Reader::CharacterStep(u8 byte) {
    if (m_format.current.chp.fSpec) return SpecialCharacter(byte);
    if (byte < 0x20 || byte == kDelete) return ControlCharacter(byte);
    if (Hidden()) return;
    const u32 codePage = m_assembler.Selection().codePage;
    m_assembler.AppendByte(m_format.current.chp.fCaps ? CharUpperInCodePage(byte, codePage) : byte);
    CheckPartSize();
}

// Special characters: the page number becomes the host's page-number record; the spaces of 150 and 151 are kept,
// every other one is dropped.
void CFPage128Reader::SpecialCharacter(u8 byte) {
    if (Hidden()) return;
    if (byte == kPageNumberSpecial) {
        m_assembler.FlushText();
        return m_content.fields.PlacePageField(m_sections.Current().sep.nfcPgn, false);
    }
    if (byte == kEnSpaceCode) AppendWide(u'\u2002');
    if (byte == kEmSpaceCode) AppendWide(u'\u2003');
}

void CFPage128Reader::AppendWide(char16_t ch) {
    m_assembler.FlushText();
    m_builder.Append(ch);
    CheckPartSize();
}

void CFPage128Reader::ControlCharacter(u8 byte) {
    const bool hidden = Hidden();
    switch (byte) {
        case 0:
        case 7: return;
        case kTab:
        case kOptionalHyphen:
            if (!hidden) m_assembler.AppendByte(byte);
            return;
        case kLineFeed:
            if (m_lastParagraphEnd != m_cp - 1) ParagraphEnd();
            return;
        case kLineBreak:
        case kPageBreak: return BreakCharacter(byte);
        case kParagraphMark: return ParagraphEnd();
        case kColumnBreak:
            if (!hidden) m_assembler.AppendByte(byte);
            return;
        case kEmDashCode:
            if (!hidden) AppendWide(u'\u2014');
            return;
        case kNonBreakingHyphen:
            if (!hidden) m_assembler.AppendByte('-');
            return;
        default: break;
    }
    const u32 codePage = m_assembler.Selection().codePage;
    if (hidden || codePage == kSymbolCodePage || codePage == kArabicDosCodePage) return;
    AppendWide(byte == kDelete ? kHousePicture : kControlPictures[byte]);
}

void CFPage128Reader::BreakCharacter(u8 byte) {
    if (Hidden()) return;
    m_assembler.FlushText();
    const u32 length = m_builder.Length();
    if (length >= kBreakSplitLimit || (length >= kBreakSplitLength && !m_assembler.RecordOpen())) {
        m_assembler.FinishTextPart(true);
        if (byte == kLineBreak) return;
    }
    m_assembler.AppendByte(byte);
}

void CFPage128Reader::ParagraphEnd() {
    if (!Hidden()) m_lastParagraphEnd = m_cp;
    m_assembler.FlushText();
    if (Hidden() && m_builder.AtParagraphStart()) return;
    // The last mark of a running head is its part's end: the mark that closes the head's last paragraph run (a
    // carriage return and its line feed at most). A run that goes on past its mark is damage, and its text stays in
    // the head's part, which the next change of story finishes.
    const bool closesRun = m_nextParagraphCp <= m_cp + 2;
    if (m_story && closesRun && RunningHeadAt(m_nextParagraphCp) != m_story) return m_assembler.TerminatePart();
    m_assembler.EndParagraph(false);
    CheckPartSize();
}

void CFPage128Reader::CheckPartSize() {
    if (m_builder.Length() + m_assembler.PendingLength() < kMaxPartLength) return;
    m_assembler.FlushText();
    m_assembler.FinishTextPart(true);
}

}  // namespace pvword
