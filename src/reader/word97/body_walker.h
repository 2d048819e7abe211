#pragma once

#include <optional>

#include "reader/content/field_content.h"
#include "reader/content/picture_reader.h"
#include "reader/content/shape_placer.h"
#include "reader/format/handlers.h"
#include "reader/format/numbering.h"
#include "reader/input/piece_table.h"
#include "reader/story/header_steps.h"
#include "reader/story/part_assembler.h"
#include "reader/word97/fkp.h"

namespace pvword {

// The three streams of a Word 97-2003 document: the document stream where it lies, the others whole.
struct Word97Streams {
    StreamBytes document;
    ByteSpan table;
    ByteSpan data;
};

// What the walker reads beside the streams.
struct Word97Document {
    const DocumentHeader& header;
    const DocumentProperties& dop;
    const PieceTable& pieces;
    const HeaderTable& headers;
    Word97Streams streams;
    const CFPictureReader* pictures = nullptr;  // none: pictures are not read
    CFShapePlacer* shapes = nullptr;            // none: drawings are not read
    bool ownWriter = false;                     // written by this filter's writer, which means its page breaks in cells
};

// The numbering of list paragraphs, when the document has lists.
struct ListNumbering {
    CFParagraphNumbering* numbering = nullptr;
    NumberingSink* sink = nullptr;
    CFPropertyInterpreter* interpreter = nullptr;  // holds the sprms that wait for a paragraph's list level
};

// Visits every character position of a Word 97-2003 document's stories in file order, keeps its formatting state
// up to date from the piece table and the formatted disk pages, and hands the text to the assembler.
class CFBodyWalker97 {
public:
    CFBodyWalker97(const Word97Document& document, CFPartAssembler& assembler, CFSectionTable& sections,
                   FormatServices format, HandlerSlots& slots, CWFormatSignals& signals, CFFieldContent& content,
                   ListNumbering lists = {});

    void Walk();

private:
    // --- Stories (body_walker.cpp) ---
    u32 WalkEnd() const;
    void StoryStep();
    void ChooseHeaderSubStory();
    void LeaveHeaderStory();
    void ChooseTextBox();
    bool AtStoryLimit() const { return m_cp >= m_storyLimit; }

    // --- Pieces and properties (body_properties.cpp) ---
    void PieceStep();
    void LoadChunk();
    void ParagraphStep();
    bool TakeMarkOfLaterPiece();
    void ApplyParagraphProperties(ByteSpan papx, ByteSpan pieceSprms);
    void SplitAtParagraph();
    void CharacterRunStep();
    void NumberParagraph();
    void ResetNumbering();
    u32 CpOfFc(u32 fc) const;
    u32 PieceFcLimit(const Piece& piece) const;
    const FormattedDiskPage& PageFor(std::optional<FormattedDiskPage>& cache, const BinTable& bins, u32 fc,
                                     FkpKind kind);

    // --- Characters (body_characters.cpp) ---
    void CharacterStep();
    void AppendStretch();
    void SpecialCharacter(char16_t ch);
    void ControlCharacter(char16_t ch);
    void ParagraphMark();
    void SectionBreak();
    void BreakCharacter(char16_t ch);
    void AppendCharacter(char16_t ch);
    char16_t NextCharacterOfPiece() const;
    void CheckPartSize();
    bool Hidden() const;
    void PageNumberCharacter();
    void PictureCharacter();
    std::optional<PictureScale> PieceScale();
    PartPlace CurrentPartPlace();
    void FieldSeparator();
    void DrawnObjectCharacter();
    void Advance(u32 count);

    const Word97Document& m_document;
    CFPartAssembler& m_assembler;
    CFPartBuilder& m_builder;
    CFSectionTable& m_sections;
    FormatServices m_format;
    HandlerSlots& m_slots;
    CWFormatSignals& m_signals;
    ListNumbering m_lists;
    CFFieldReader& m_fields;
    CFBookmarks& m_bookmarks;

    BinTable m_chpBins;
    BinTable m_papBins;
    std::optional<FormattedDiskPage> m_chpPage;
    std::optional<FormattedDiskPage> m_papPage;

    // The cursor.
    u32 m_cp = 0;
    u32 m_walkEnd = 0;
    u32 m_nextPiece = 0;
    Piece m_piece;
    u32 m_pieceLeft = 0;
    u32 m_fc = 0;
    Bytes m_pieceSprms;
    WString m_chunk;
    size_t m_chunkAt = 0;
    u32 m_nextParagraphCp = 0;
    Vector<bool> m_withoutMark;  // by piece: no paragraph ends in it
    u32 m_nextRunCp = 0;
    bool m_paragraphPending = false;
    // The style whose row part the walk state holds, and whether a table paragraph has changed it since.
    std::optional<u16> m_rowPartStyle;
    bool m_rowPartTouched = true;

    // The stories.
    StoryCursor m_story;
    u32 m_storyLimit = 0;
};

}  // namespace pvword
