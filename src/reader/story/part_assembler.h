#pragma once

#include <optional>

#include "hostblock/string_pool.h"
#include "reader/content/field_sink.h"
#include "reader/content/shape_placer.h"
#include "reader/content/table_builder.h"
#include "reader/format/font_table.h"
#include "reader/format/numbering.h"
#include "reader/format/state.h"
#include "reader/format/style_sheet.h"
#include "reader/input/header_values.h"
#include "reader/story/sections.h"
#include "reader/text/paragraph_format.h"
#include "reader/text/part_builder.h"
#include "reader/text/part_records.h"
#include "reader/text/run_formatter.h"

namespace pvword {

// The numbering record of a paragraph without a number.
inline NumberingRecord NoNumbering() {
    NumberingRecord numbering{};
    numbering.style = NumberingRecord::kNone;
    return numbering;
}

// Which story the walk is in and what becomes of its text.
struct StoryPosition {
    StoryKind story = StoryKind::kMain;
    bool kept = false;  // the story is read but not kept while false
    HeaderKind headerKind = HeaderKind::kOddHeader;
};

// Conditions of the paragraph being read that the walkers, numbering and fields set.
struct ParagraphFlags {
    bool numbered = false;          // its number is out
    bool numberOwnsIndent = false;  // numbering placed the stop at the indent
    bool pageFieldInFrame = false;  // a page-number field takes the alignment of the frame
    bool inTable = false;           // the paragraph lies in a table
    bool inContentsField = false;   // the result of a contents field at the outermost level
};

// The formatting collaborators of the assembler, all owned by the reader.
struct FormatServices {
    CWState& current;
    CFFontTable& fonts;
    CFStyleSheet& styles;
    CFCodePages& codePages;
    const DocumentDefaults& standard;
};

// What every text walker does alike with the text that it reads: it closes runs and paragraphs, ends paragraphs,
// records section breaks, and finishes text parts and files them by story.
class CFPartAssembler final : public CFFieldSink {
public:
    CFPartAssembler(CFPartBuilder& builder, CFPartRecords& records, FormatServices format, CFSectionTable& sections,
                    FI_TABLE& tables);

    CFPartBuilder& Builder() override { return m_builder; }
    CFPartRecords& Records() override { return m_records; }
    FI_TABLE& Tables() { return m_tables; }
    StoryPosition& Position() { return m_position; }
    ParagraphFlags& Flags() { return m_flags; }
    RunSettings& Runs() { return m_runSettings; }
    FI_PARAFORMAT& ParagraphFormat() { return m_paraFormat; }
    void SetDefaultTabs(u32 interval) { m_defaultTabs = DefaultTabs::Every(interval); }
    void SetDocumentOptions(bool honourAutoSpacing, bool tabAtIndent);
    void SetColumnWidth(u32 width) { m_columnWidth = width; }
    // Every part names the code page of the document's 8-bit text in its document record.
    void SetCodePageRecord(u32 codePage) { m_codePageRecord = codePage; }

    // --- Characters and runs ---
    // 8-bit text of the older formats waits here until a run, a paragraph or a part is closed, and is then
    // decoded in the code page of the font that was selected for it.
    void AppendByte(u8 byte) { m_pending.push_back(byte); }
    u32 PendingLength() const { return static_cast<u32>(m_pending.size()); }
    void FlushText() override;
    // The older walkers start a run at the character: nothing closes before more text comes, and the font is the
    // character's.
    void StartRunForChar(char16_t ch);
    // Chooses the font for the character, which may change into the one to store, and closes the run when the
    // font changes.
    void SelectFontForChar(char16_t& ch) override;
    void ResetFontSelection();
    // The font choice for a character without its effect on the run, and the choice in force.
    CFFontSelection ChooseFont(char16_t ch) const;
    const CFFontSelection& Selection() const { return m_selections[m_current]; }
    void SetSelection(const CFFontSelection& selection) { m_selections[m_current] = selection; }
    const FI_CHARFORMAT& SelectedFont() const;
    // The numbering whose per-paragraph state each paragraph end clears; none for formats without lists.
    void SetNumbering(CFParagraphNumbering* numbering) { m_numbering = numbering; }
    void FlushCharRun(bool force = false) override;
    void FlushParagraphRun();
    void BuildParagraphFormat();

    // --- Paragraphs, parts and sections ---
    void EndParagraph(bool last);
    // The mark that ends a sub-story becomes the part's terminator.
    void TerminatePart();
    // A section ends here; the number is that of the section that ends (1-based).
    void AddSectionRun(u32 section);
    void FinishTextPart(bool split);
    // Finishes the part in hand at a story end, even an empty one when the main story has given none.
    void FinishStory();

    // --- What the field readers ask (part_assembler.cpp) ---
    StoryKind CurrentStory() const override { return m_position.story; }
    bool StoryKept() const override { return m_position.kept; }
    const CWSep* CurrentSection() const override;
    void SetInContentsField(bool inContents) override;
    void AlignToPageFrame(u16 alignment) override;

    // A record is open: its runs are being tagged.
    bool RecordOpen() const { return m_records.Open().id != 0; }

    const Vector<HostTextBlock>& MainParts() const { return m_mainParts; }
    Vector<HostTextBlock>& MainParts() { return m_mainParts; }

private:
    u16 RunStyleId() const;
    u16 ParagraphStyleId() const;
    void AppendTerminator();
    void CloseMainPartSections();
    HostTextBlock TakeBlock();
    void File(HostTextBlock block);

    CFPartBuilder& m_builder;
    CFPartRecords& m_records;
    Bytes m_pending;
    FormatServices m_format;
    CFSectionTable& m_sections;
    FI_TABLE& m_tables;

    StoryPosition m_position;
    ParagraphFlags m_flags;
    RunSettings m_runSettings;
    // The selection in force and room for the next, which takes over by the index.
    std::array<CFFontSelection, 2> m_selections{};
    size_t m_current = 0;
    FI_PARAFORMAT m_paraFormat{};
    DefaultTabs m_defaultTabs = DefaultTabs::Every(720);
    bool m_honourAutoSpacing = true;
    bool m_tabAtIndent = true;
    u32 m_columnWidth = 0;
    std::optional<u32> m_codePageRecord;
    Vector<HostTextBlock> m_mainParts;
    CFParagraphNumbering* m_numbering = nullptr;
    const CFStringPool* m_names = nullptr;

public:
    // The pool of the number texts that paragraph formats refer to; a part whose paragraphs carry numbering takes
    // its names.
    void SetNumberTexts(const CFStringPool* names) { m_names = names; }
    // Where the parts of text-box stories go; without one they are dropped.
    void SetShapeParts(ShapePartSink* sink) { m_shapeParts = sink; }

private:
    ShapePartSink* m_shapeParts = nullptr;
};

}  // namespace pvword
