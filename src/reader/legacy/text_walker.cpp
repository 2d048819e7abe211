#include "reader/legacy/text_walker.h"

#include <algorithm>

#include "reader/story/header_steps.h"

namespace pvword {
namespace {

constexpr u32 kEndStory = static_cast<u32>(StoryKind::kEnd);
constexpr u32 kHeaderStory = static_cast<u32>(StoryKind::kHeaders);

}  // namespace

CFLegacyWalker::CFLegacyWalker(const LegacyDocument& document, CFPartAssembler& assembler, CFSectionTable& sections,
                               FormatServices format, HandlerSlots& slots, CFFieldContent& content,
                               LegacyNumbering numbering)
    : m_document(document),
      m_assembler(assembler),
      m_builder(assembler.Builder()),
      m_sections(sections),
      m_format(format),
      m_slots(slots),
      m_fontContext{format.fonts, format.standard, format.codePages, document.legacy.defaultCharset},
      m_fields(content.fields),
      m_bookmarks(content.bookmarks),
      m_numbering(numbering) {}

// The older formats have no stories beyond the headers; those are read only with a usable header table.
u32 CFLegacyWalker::WalkEnd() const {
    const DocumentHeader& header = m_document.header;
    const u32 main = header.StoryLength(StoryKind::kMain);
    const u32 headers = header.StoryLength(StoryKind::kHeaders);
    if (headers == 0 || !m_document.headers.Usable()) return main;
    return main + header.StoryLength(StoryKind::kFootnotes) + headers;
}

void CFLegacyWalker::Walk() {
    const DocumentHeader& header = m_document.header;
    if (m_document.pieces != nullptr) {
        m_chpBins = OldBinTable::Read(m_document.stream, header.at.plcfBteChpx);
        m_papBins = OldBinTable::Read(m_document.stream, header.at.plcfBtePapx);
    }
    m_walkEnd = WalkEnd();
    m_story.end = m_storyLimit = header.StoryLength(StoryKind::kMain);
    m_lastCp = m_story.end >= StoryTail() ? m_story.end - StoryTail() + 1 : 0;
    StoryPosition& position = m_assembler.Position();
    position.story = StoryKind::kMain;
    position.kept = true;
    m_fields.Tables().EnterStory(StoryKind::kMain, 0);
    while (m_cp < m_walkEnd) {
        if (m_cp >= m_storyLimit) {
            StoryStep();
            if (m_story.index == kEndStory) break;
            continue;
        }
        if (m_cp >= m_pieceCpLimit) PieceStep();
        if (m_cp == m_nextParagraphCp) ParagraphStep();
        if (m_cp == m_nextRunCp) CharacterRunStep();
        if (m_cp == m_bookmarks.NextCp()) m_bookmarks.EmitBookmark();
        CharacterStep();
    }
    m_assembler.FlushText();
    m_assembler.Tables().SetDepth(0);
    m_assembler.FinishStory();
}

// Footnotes are passed over; the header story follows them. Stories without text are left out.
void CFLegacyWalker::StoryStep() {
    StoryPosition& position = m_assembler.Position();
    LeaveStory(m_assembler, m_sections);
    m_lastParagraphEnd.reset();
    if (m_cp >= m_story.end && !EnterNextStory(m_story, m_cp, m_document.header, StoryKind::kHeaders, m_assembler,
                                               m_sections, m_fields.Tables())) {
        return;
    }
    m_storyLimit = m_lastCp = m_story.end;
    if (m_story.index == kHeaderStory) ChooseHeaderSubStory();
    m_assembler.SetColumnWidth(ColumnWidth(m_sections, position.story));
}

// The next sub-story of the current section, or the next section's. Each ends in a paragraph mark (a carriage
// return and line feed in WinWord files) that is not read; what lies before a sub-story is passed over unkept.
void CFLegacyWalker::ChooseHeaderSubStory() {
    const HeaderStoryPlace place{m_story.start, m_cp, m_story.end};
    const std::optional<u32> limit = TakeHeaderStep(m_document.headers, m_sections, m_assembler.Position(), place,
                                                    m_document.dop.facingPages, StoryTail());
    if (limit) m_storyLimit = *limit;
    m_lastCp = m_storyLimit;
}

}  // namespace pvword
