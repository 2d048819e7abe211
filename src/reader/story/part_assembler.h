#pragma once

#include "reader/content/table_builder.h"
#include "reader/format/font_table.h"
#include "reader/format/state.h"
#include "reader/format/style_sheet.h"
#include "reader/input/header_values.h"
#include "reader/story/sections.h"
#include "reader/text/paragraph_format.h"
#include "reader/text/part_builder.h"
#include "reader/text/part_records.h"
#include "reader/text/run_formatter.h"

namespace pvword {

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
class CFPartAssembler {
public:
    CFPartAssembler(CFPartBuilder& builder, CFPartRecords& records, FormatServices format, CFSectionTable& sections,
                    FI_TABLE& tables);

    CFPartBuilder& Builder() { return m_builder; }
    FI_TABLE& Tables() { return m_tables; }
    StoryPosition& Position() { return m_position; }
    ParagraphFlags& Flags() { return m_flags; }
    RunSettings& Runs() { return m_runSettings; }
    FI_PARAFORMAT& ParagraphFormat() { return m_paraFormat; }
    void SetDefaultTabs(u32 interval) { m_defaultTabs = DefaultTabs::Every(interval); }
    void SetDocumentOptions(bool honourAutoSpacing, bool tabAtIndent);
    void SetColumnWidth(u32 width) { m_columnWidth = width; }

    // --- Characters and runs ---
    // Chooses the font for the character, which may change into the one to store, and closes the run when the
    // font changes.
    void SelectFontForChar(char16_t& ch);
    void ResetFontSelection();
    void FlushCharRun(bool force = false);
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

    // A record is open: its runs are being tagged.
    bool RecordOpen() const { return m_records.Open().id != 0; }

    const Vector<HostTextBlock>& MainParts() const { return m_mainParts; }
    Vector<HostTextBlock>& MainParts() { return m_mainParts; }

private:
    u16 RunStyleId() const;
    u16 ParagraphStyleId() const;
    const FI_CHARFORMAT& SelectedFont() const;
    void AppendTerminator();
    void CloseMainPartSections();
    HostTextBlock TakeBlock();
    void File(HostTextBlock block);

    CFPartBuilder& m_builder;
    CFPartRecords& m_records;
    FormatServices m_format;
    CFSectionTable& m_sections;
    FI_TABLE& m_tables;

    StoryPosition m_position;
    ParagraphFlags m_flags;
    RunSettings m_runSettings;
    CFFontSelection m_selection;
    FI_PARAFORMAT m_paraFormat{};
    DefaultTabs m_defaultTabs = DefaultTabs::Every(720);
    bool m_honourAutoSpacing = true;
    bool m_tabAtIndent = true;
    u32 m_columnWidth = 0;
    Vector<HostTextBlock> m_mainParts;
};

}  // namespace pvword
