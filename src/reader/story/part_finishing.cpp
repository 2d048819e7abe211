/*
 * Turns the text gathered in the part builder into host text blocks and files each block by the
 * story it belongs to. FinishTextPart drives the work: it ends the text with a terminator, drops
 * runs and records that came to nothing, closes the section runs of a main part, lets TakeBlock
 * assemble the block and File store it, and then empties the builder for the next part.
 * AddSectionRun can still change the section runs of the last main part after it was filed.
 */
#include <algorithm>

#include "platform/base/arithmetic.h"
#include "reader/story/part_assembler.h"

namespace pvword {
namespace {

// Every part carries the tails of its character formats, character runs and paragraph runs.
constexpr u16 kPartFlags =
    HostTextBlockHeader::kCharFormatTails | HostTextBlockHeader::kCharRunTails | HostTextBlockHeader::kParaRunTails;

}  // namespace

// An open paragraph is first ended with a line feed, so that the null does not become part of it:
// "ab" turns into "ab", a line feed and the null.
void CFPartAssembler::AppendTerminator() {
    if (!m_builder.AtParagraphStart()) {
        m_builder.Append(u'\n');
        FlushParagraphRun();
    }
    FlushCharRun(true);
    m_builder.Append(u'\0');
    // The last paragraph holds nothing but the terminator, so it must not show the border or the
    // number of the paragraph before it.
    if (m_builder.Length() == m_builder.ParagraphStart() + 1) {
        m_paraFormat.border = m_paraFormat.borderWidth = m_paraFormat.borderDistance = 0;
        m_paraFormat.numbering = NoNumbering();
    }
    FlushParagraphRun();
}

// A main part ends within the current section, or within the last one when more marks came than sections.
void CFPartAssembler::CloseMainPartSections() {
    const u32 count = std::max<u32>(m_sections.Count(), 1);
    // Section numbers are 1-based here while the table's index is 0-based. With three sections and
    // a current index of 3, the number 4 is brought back to 3, and a last entry that already names
    // section 3 is extended instead of being doubled.
    u32 number = m_sections.CurrentIndex() + 1;
    Vector<FI_SECTIONRUN>& entries = m_builder.SectionRuns();
    if (number > count) {
        number = count;
        if (!entries.empty() && entries.back().section == number) {
            entries.back().position = Narrow<u16>(m_builder.Length());
            return;
        }
    }
    m_builder.AddSectionRun(Narrow<u16>(number));
}

// Expects a terminated text, since the last character is cut off. Runs and formats are copied,
// while objects, records and table output are taken out of their collectors.
HostTextBlock CFPartAssembler::TakeBlock() {
    HostTextBlock block;
    block.flags = kPartFlags;
    if (m_codePageRecord) {
        block.flags |= HostTextBlockHeader::kDocumentRecord;
        block.codePage = *m_codePageRecord;
    }
    const WString& text = m_builder.Text();
    block.text.assign(text.begin(), text.end() - 1);  // the block writes the terminator itself
    block.charRuns = m_builder.CharRuns();
    block.charFormats = m_builder.CharFormats().All();
    block.paraRuns = m_builder.ParaRuns();
    block.paraFormats = m_builder.ParaFormats().All();
    block.partRecords = m_records.TakeList();
    block.objects = std::move(m_builder.Objects());
    block.floatingObjects = std::move(m_builder.Floating());
    if (!block.floatingObjects.empty()) block.flags |= HostTextBlockHeader::kFloatingObjects;
    if (m_tables.HasOutput()) {
        TableOutput tables = m_tables.TakeOutput();
        block.tableList = std::move(tables.grids);
        block.cellFormats = std::move(tables.formats);
        block.flags |= HostTextBlockHeader::kCellFormatTails | HostTextBlockHeader::kTableList;
    }
    const bool numbered = std::ranges::any_of(block.paraFormats, [](const FI_PARAFORMAT& format) {
        return format.numbering.style != NumberingRecord::kNone;
    });
    if (numbered) {
        block.flags |= HostTextBlockHeader::kParaFormatTails;
        if (m_names != nullptr && !m_names->Empty()) {
            block.names = m_names->Strings();
            block.flags |= HostTextBlockHeader::kNames;
        }
    }
    if (m_position.story == StoryKind::kMain) {
        block.sectionRuns = m_builder.SectionRuns();
        block.flags |= HostTextBlockHeader::kSectionRuns;
    }
    // The host block needs at least one run and one format of both kinds; a part without them is
    // an internal error, not a block to store.
    Require(
        !block.charRuns.empty() && !block.charFormats.empty() && !block.paraRuns.empty() && !block.paraFormats.empty(),
        ErrorCode::kInternal);
    return block;
}

void CFPartAssembler::File(HostTextBlock block) {
    switch (m_position.story) {
        case StoryKind::kMain: m_mainParts.push_back(std::move(block)); break;
        case StoryKind::kHeaders:
            m_sections.Current().Stories(m_position.headerKind).emplace_back(std::move(block));
            break;
        case StoryKind::kTextBoxes:
        case StoryKind::kHeaderTextBoxes:
            if (m_shapeParts != nullptr) {
                m_shapeParts->StoreShapePart(std::move(block));
                break;
            }
            // The block is dropped, and with kept cleared FinishTextPart builds no further blocks
            // until a story is kept again.
            m_position.kept = false;
            break;
        default: m_position.kept = false; break;
    }
}

void CFPartAssembler::FinishTextPart(bool split) {
    m_records.SaveRecordsOfOpenRun();
    bool hangingNumber = false;
    if (m_position.kept) {
        FlushText();
        // Read before the terminator is appended, because AppendTerminator may clear the numbering
        // of the paragraph format.
        hangingNumber =
            split && m_paraFormat.numbering.style != NumberingRecord::kNone && m_paraFormat.firstLineIndent < 0;
        if (!m_builder.Terminated()) AppendTerminator();
        m_tables.FlushPendingRow();
        // Records go with the empty runs that named them, and this must happen before TakeBlock
        // takes the record list.
        for (const u16 orphan : m_builder.RemoveEmptyRuns()) m_records.Remove(orphan);
        ClearRecordsThePartLacks(m_builder, m_records);
        if (m_position.story == StoryKind::kMain) CloseMainPartSections();
        File(TakeBlock());
    }
    // Done for a story that is not kept too, so that its text and undecoded bytes cannot leak into
    // the next part.
    m_builder.Reset();
    m_tables.Clear();
    m_pending.clear();
    // The number stands in the part just finished, so the rest of the split paragraph starts the
    // next part without a hanging first line.
    if (hangingNumber) m_paraFormat.firstLineIndent = 0;
    m_records.StartNextPart();
}

void CFPartAssembler::FinishStory() {
    const bool hasText = !m_builder.Empty() || !m_builder.CharRuns().empty();
    // A forced character run makes the test below succeed, which is why the condition is evaluated
    // again instead of reusing hasText.
    if (!hasText && m_position.story == StoryKind::kMain && m_position.kept && m_mainParts.empty()) {
        FlushCharRun(true);
    }
    if (!m_builder.Empty() || !m_builder.CharRuns().empty()) FinishTextPart(false);
}

void CFPartAssembler::AddSectionRun(u32 section) {
    // Waiting bytes must be decoded first, or the builder could look empty while text is still
    // pending.
    FlushText();
    const bool empty = m_builder.Empty() && m_builder.CharRuns().empty();
    if (empty && !m_mainParts.empty()) {
        Vector<FI_SECTIONRUN>& earlier = m_mainParts.back().sectionRuns;
        // The break falls at the end of the earlier part: its last character starts the following section.
        if (!earlier.empty() && earlier.back().position > earlier.back().first) {
            // An entry with first 0 and position 100 becomes 0 to 99, followed by a new one from
            // 100 to 100 for section + 1.
            FI_SECTIONRUN following = earlier.back();
            earlier.back().position -= 1;
            following.section = Narrow<u16>(section + 1);
            following.first = following.position;
            earlier.push_back(following);
            return;
        }
    }
    // A section run starts after a whole paragraph, and ending a paragraph also keeps two section
    // marks in a row from closing their runs at the same position.
    if (!m_builder.AtParagraphStart() || m_builder.SectionRunEndsHere()) EndParagraph(false);
    m_builder.AddSectionRun(Narrow<u16>(section));
}

}  // namespace pvword
