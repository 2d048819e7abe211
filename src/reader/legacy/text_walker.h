#pragma once

#include <optional>

#include "reader/content/field_content.h"
#include "reader/content/picture_reader.h"
#include "reader/format/handlers.h"
#include "reader/input/piece_table.h"
#include "reader/legacy/fib_old.h"
#include "reader/legacy/fkp_old.h"
#include "reader/legacy/font_select_old.h"
#include "reader/legacy/numbering_anld.h"
#include "reader/story/header_steps.h"
#include "reader/story/part_assembler.h"

namespace pvword {

// The sprms of an older piece's modifier: an odd one indexes the Clx's property lists, an even one holds one Word 6
// sprm and its byte; empty when it names nothing.
Bytes LegacyPieceSprms(const PieceTable& pieces, ByteSpan stream, u16 prm);

// What the walker reads of a Word 6/95 or WinWord 1.x/2.0 document. The one stream holds text, pages and tables.
struct LegacyDocument {
    const DocumentHeader& header;
    const LegacyHeader& legacy;
    const DocumentProperties& dop;
    const HeaderTable& headers;
    const PieceTable* pieces;  // fast-saved files only
    ByteSpan stream;
    const CFPictureReader* pictures = nullptr;  // none: pictures are not read
};

// The numbering of paragraphs that carry an ANLD.
struct LegacyNumbering {
    CFAnldNumbering& anld;
    NumberingSink& sink;
    CFParagraphNumbering& numbering;
};

// Visits every character position of an older document's main, footnote and header stories in file order, keeps
// the formatting state up to date from the formatted disk pages (found one after another, or through the bin tables
// of a fast-saved file) and hands the 8-bit or 16-bit text to the assembler.
class CFLegacyWalker {
public:
    CFLegacyWalker(const LegacyDocument& document, CFPartAssembler& assembler, CFSectionTable& sections,
                   FormatServices format, HandlerSlots& slots, CFFieldContent& content, LegacyNumbering numbering);

    void Walk();

private:
    // --- Stories (text_walker.cpp) ---
    u32 WalkEnd() const;
    u32 StoryTail() const { return m_document.legacy.oldFormat ? 2 : 1; }
    void StoryStep();
    void ChooseHeaderSubStory();
    bool AtLastCp() const { return m_cp + 1 == m_lastCp; }

    // --- Pieces, pages and properties (text_walker_runs.cpp) ---
    void PieceStep();
    const OldFormattedDiskPage& PageFor(u32 fc, bool paragraph);
    const OldFormattedDiskPage& NextSequentialPage(std::optional<OldFormattedDiskPage>& page, u32 fc, u32 first,
                                                   u32 count, OldFkpKind kind);
    void ParagraphStep();
    bool TakeMarkOfLaterPiece();
    void ApplyParagraphProperties(const std::optional<OldPapx>& papx, u16 prm);
    void ApplyPrm(u16 prm, u8 filter);
    void SplitAtParagraph();
    void CharacterRunStep();
    void NumberParagraph();
    u32 CpOfFc(u32 fc) const { return m_pieceCpFirst + (fc - m_pieceFc) / m_document.legacy.bytesPerChar; }
    u32 PieceFcLimit() const;

    // --- Characters (text_walker_chars.cpp) ---
    void CharacterStep();
    char16_t ReadCode() const;
    void SpecialCharacter(char16_t code);
    void ControlCharacter(char16_t code);
    void ParagraphEnd();
    void CellMark();
    void PageBreak();
    void PageNumberCharacter();
    void PictureCharacter();
    bool FieldTakes(char16_t code);
    void AppendCode(char16_t code);
    void AppendByteChar(u8 byte);
    void PutChar(char16_t code);
    void SelectFont(char16_t code);
    void CheckPartSize();
    bool CutAtBreak();
    bool Hidden() const;
    void Advance();

    const LegacyDocument& m_document;
    CFPartAssembler& m_assembler;
    CFPartBuilder& m_builder;
    CFSectionTable& m_sections;
    FormatServices m_format;
    HandlerSlots& m_slots;
    OldFontContext m_fontContext;
    CFFieldReader& m_fields;
    CFBookmarks& m_bookmarks;
    LegacyNumbering m_numbering;

    // Fast-saved files find their pages through the bin tables, the others one page after another.
    std::optional<OldBinTable> m_chpBins, m_papBins;
    std::optional<OldFormattedDiskPage> m_chpPage, m_papPage;

    // The cursor.
    u32 m_cp = 0;
    u32 m_walkEnd = 0;
    u32 m_nextPiece = 0;
    u32 m_pieceCpFirst = 0, m_pieceCpLimit = 0, m_pieceFc = 0;
    u16 m_piecePrm = 0;
    u32 m_fc = 0;
    u32 m_nextParagraphCp = 0;
    u32 m_nextRunCp = 0;
    bool m_paragraphPending = false;
    u16 m_paragraphPrm = 0;
    Vector<bool> m_withoutMark;  // by piece: no paragraph ends in it
    std::optional<u32> m_lastParagraphEnd;

    // The stories.
    StoryCursor m_story;
    u32 m_storyLimit = 0;
    u32 m_lastCp = 0;  // one past the story's last character position
};

}  // namespace pvword
