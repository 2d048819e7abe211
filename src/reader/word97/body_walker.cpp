#include "reader/word97/body_walker.h"

#include <algorithm>

#include "reader/story/header_steps.h"

namespace pvword {
namespace {

constexpr u32 kEndStory = static_cast<u32>(StoryKind::kEnd);

}  // namespace

CFBodyWalker97::CFBodyWalker97(const Word97Document& document, CFPartAssembler& assembler, CFSectionTable& sections,
                               FormatServices format, HandlerSlots& slots, CWFormatSignals& signals,
                               CFFieldContent& content, ListNumbering lists)
    : m_document(document),
      m_assembler(assembler),
      m_builder(assembler.Builder()),
      m_sections(sections),
      m_format(format),
      m_slots(slots),
      m_signals(signals),
      m_lists(lists),
      m_fields(content.fields),
      m_bookmarks(content.bookmarks) {}

// The walk ends with the last story that is read: text boxes are not, as no drawings are read, and headers only
// with a usable header table.
u32 CFBodyWalker97::WalkEnd() const {
    const DocumentHeader& header = m_document.header;
    const u32 main = header.StoryLength(StoryKind::kMain);
    const u32 headers = header.StoryLength(StoryKind::kHeaders);
    if (m_document.shapes != nullptr && m_document.shapes->HasTextBoxes()) {
        const StoryKind last =
            m_document.shapes->HasHeaderTextBoxes() ? StoryKind::kHeaderTextBoxes : StoryKind::kTextBoxes;
        u32 end = 0;
        for (u32 story = 0; story <= static_cast<u32>(last); ++story) {
            end += header.StoryLength(static_cast<StoryKind>(story));
        }
        return end;
    }
    if (headers == 0 || !m_document.headers.Usable()) return main;
    return main + header.StoryLength(StoryKind::kFootnotes) + headers;
}

void CFBodyWalker97::Walk() {
    const StructureLocations& at = m_document.header.at;
    m_chpBins = BinTable::Read(m_document.streams.table, at.plcfBteChpx);
    m_papBins = BinTable::Read(m_document.streams.table, at.plcfBtePapx);
    m_walkEnd = WalkEnd();
    m_story.end = m_storyLimit = m_document.header.StoryLength(StoryKind::kMain);
    StoryPosition& position = m_assembler.Position();
    position.story = StoryKind::kMain;
    position.kept = true;
    m_fields.Tables().EnterStory(StoryKind::kMain, 0);
    while (m_cp < m_walkEnd) {
        if (AtStoryLimit()) {
            StoryStep();
            if (m_story.index == kEndStory) break;
            continue;
        }
        if (m_pieceLeft == 0) PieceStep();
        if (m_cp == m_nextParagraphCp) ParagraphStep();
        if (m_cp == m_nextRunCp) CharacterRunStep();
        if (m_cp == m_bookmarks.NextCp()) m_bookmarks.EmitBookmark();
        CharacterStep();
    }
    m_assembler.Tables().SetDepth(0);
    m_assembler.FinishStory();
}

void CFBodyWalker97::StoryStep() {
    StoryPosition& position = m_assembler.Position();
    LeaveStory(m_assembler, m_sections);
    ResetNumbering();
    constexpr StoryKind kLastStory = StoryKind::kHeaderTextBoxes;
    if (m_cp >= m_story.end &&
        !EnterNextStory(m_story, m_cp, m_document.header, kLastStory, m_assembler, m_sections, m_fields.Tables())) {
        return;
    }
    m_storyLimit = m_story.end;
    if (position.story == StoryKind::kHeaders) ChooseHeaderSubStory();
    m_assembler.SetColumnWidth(ColumnWidth(m_sections, position.story));
    if (position.story == StoryKind::kTextBoxes || position.story == StoryKind::kHeaderTextBoxes) ChooseTextBox();
}

// The next text box of the story, read as the text of its shape; what lies before it is passed over unkept.
void CFBodyWalker97::ChooseTextBox() {
    if (m_document.shapes == nullptr) return;
    const u32 relative = m_cp - m_story.start;
    const bool headers = m_assembler.Position().story == StoryKind::kHeaderTextBoxes;
    const std::optional<TextBoxStory> box = m_document.shapes->NextTextBox(relative, headers);
    if (!box) return;
    if (box->start > relative) {
        m_storyLimit = std::min(m_story.start + box->start, m_story.end);
        return;
    }
    m_storyLimit = m_story.start + box->end - 1;  // the final mark is the part's terminator
    u32 width = 0;
    if (m_storyLimit <= m_cp || m_storyLimit > m_story.end || !m_document.shapes->SelectTextBox(*box, width)) {
        m_storyLimit = std::min(m_story.start + box->end, m_story.end);
        return;
    }
    m_assembler.Position().kept = true;
    m_assembler.SetColumnWidth(width);
}

// Chooses what of the header story to read next: the next sub-story of the current section, whose last paragraph
// mark is not read, or the next section's. What lies before it is passed over unkept.
void CFBodyWalker97::ChooseHeaderSubStory() {
    const HeaderStoryPlace place{m_story.start, m_cp, m_story.end};
    const std::optional<u32> limit =
        TakeHeaderStep(m_document.headers, m_sections, m_assembler.Position(), place, m_document.dop.facingPages, 1);
    if (limit) m_storyLimit = *limit;
}

}  // namespace pvword
