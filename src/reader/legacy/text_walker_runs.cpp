/*
 * Finds the piece, paragraph and character run that hold the walker's current character, and
 * builds the properties in force there in m_format.current. PieceStep turns the character position
 * m_cp into the file position m_fc, which the paragraph and character steps look up in formatted
 * disk pages. Each step also leaves the position at which its stretch ends. The character step
 * starts from the paragraph's style and shading, so it must come after the paragraph step.
 */
#include <algorithm>

#include "platform/base/byte_reader.h"
#include "reader/legacy/text_walker.h"

namespace pvword {
namespace {

constexpr u8 kParagraphFilter = kParagraphPart | kTableRowPart;
constexpr u8 kCharacterFilter = kCharacterPart;
// Tables and parts under an open record are cut later than plain text.
constexpr u32 kTableThreshold = 2048, kMergedThreshold = 50000, kPlainThreshold = 10000, kRecordThreshold = 50000;

}  // namespace

// A set low bit makes the other 15 bits an index into the piece table's property lists; an index
// past their count yields no sprms rather than an error. Otherwise the modifier holds a single
// sprm, its code in the upper seven bits of the low byte and its operand in the high byte. So
// 0x0104 gives the bytes 2 and 1, and a low byte of 0 gives nothing.
Bytes LegacyPieceSprms(const PieceTable& pieces, ByteSpan stream, u16 prm) {
    if ((prm & 1) != 0) {
        const u32 index = prm >> 1;
        if (index >= pieces.PropertyListCount()) return {};
        const PropertyListPlace place = pieces.PropertyList(index);
        const ByteSpan sprms = ByteReader(stream, ErrorCode::kRead).Seek(place.offset).Take(place.length);
        return Bytes(sprms.begin(), sprms.end());
    }
    const u8 sprm = static_cast<u8>(prm & 0xFF);
    if (sprm <= 1) return {};
    return Bytes{static_cast<u8>(sprm >> 1), static_cast<u8>(prm >> 8)};
}

// A piece at 1000 that covers characters 10 to 30 at two bytes each ends at 1000 + 20 * 2 = 1040.
u32 CFLegacyWalker::PieceFcLimit() const {
    return m_pieceFc + (m_pieceCpLimit - m_pieceCpFirst) * m_document.legacy.bytesPerChar;
}

// A file that is not fast-saved is one stretch of text from fcMin; a fast-saved one is in pieces.
void CFLegacyWalker::PieceStep() {
    const PieceTable* pieces = m_document.pieces;
    if (pieces == nullptr) {
        // Without pieces there is a single stretch, so a second step means that the text ended too
        // early.
        Require(m_nextPiece++ == 0, ErrorCode::kDamaged);
        m_pieceCpFirst = 0;
        m_pieceCpLimit = m_walkEnd;
        m_pieceFc = m_document.header.fcMin;
        m_piecePrm = 0;
    } else {
        Require(m_nextPiece < pieces->Count(), ErrorCode::kDamaged);
        const Piece piece = pieces->At(m_nextPiece++);
        // The next piece must hold the current character. An empty piece fails here too, since no
        // position is at or after its start and below its limit.
        Require(piece.cpFirst <= m_cp && m_cp < piece.cpLimit, ErrorCode::kDamaged);
        m_pieceCpFirst = piece.cpFirst;
        m_pieceCpLimit = piece.cpLimit;
        m_pieceFc = piece.fc;
        m_piecePrm = piece.prm;
    }
    m_fc = m_pieceFc + (m_cp - m_pieceCpFirst) * m_document.legacy.bytesPerChar;
    // The old run boundary was worked out in the piece before, so a new run is due at once.
    m_nextRunCp = m_cp;
}

// Pages of a file that is not fast-saved follow one another, each beginning where the one before ends.
const OldFormattedDiskPage& CFLegacyWalker::NextSequentialPage(std::optional<OldFormattedDiskPage>& page, u32 fc,
                                                               u32 first, u32 count, OldFkpKind kind) {
    if (!page) {
        Require(count != 0, ErrorCode::kDamaged);
        page = OldFormattedDiskPage::Read(m_document.stream, first, kind);
        Require(page->FirstFc() == m_document.header.fcMin, ErrorCode::kDamaged);
    }
    // The search only moves forward, so fc must not fall below the cached page. With first 5 and
    // count 3 it may read pages 5, 6 and 7.
    while (fc >= page->LimitFc()) {
        const u32 next = page->Number() + 1, expected = page->LimitFc();
        Require(next < first + count, ErrorCode::kDamaged);
        page = OldFormattedDiskPage::Read(m_document.stream, next, kind);
        Require(page->FirstFc() == expected, ErrorCode::kDamaged);
    }
    return *page;
}

// Paragraph and character pages have a cache each, so a lookup of one kind leaves the other's page
// in place. The returned reference points into the cache: a later call of the same kind may put
// another page behind it.
const OldFormattedDiskPage& CFLegacyWalker::PageFor(u32 fc, bool paragraph) {
    const DocumentHeader& header = m_document.header;
    const OldFkpKind kind = !paragraph                    ? OldFkpKind::kCharacter
                            : m_document.legacy.oldFormat ? OldFkpKind::kWinWordParagraph
                                                          : OldFkpKind::kWord6Paragraph;
    std::optional<OldFormattedDiskPage>& cache = paragraph ? m_papPage : m_chpPage;
    if (m_document.pieces == nullptr) {
        return paragraph ? NextSequentialPage(cache, fc, header.pnPapFirst, header.cpnBtePap, kind)
                         : NextSequentialPage(cache, fc, header.pnChpFirst, header.cpnBteChp, kind);
    }
    const u32 page = (paragraph ? m_papBins : m_chpBins)->PageFor(fc);
    if (!cache || cache->Number() != page) cache = OldFormattedDiskPage::Read(m_document.stream, page, kind);
    return *cache;
}

void CFLegacyWalker::ParagraphStep() {
    const OldFormattedDiskPage& page = PageFor(m_fc, true);
    const std::optional<u32> run = page.FindRun(m_fc);
    // Word leaves text that it appended in a fast save without paragraph pages at times; that text has no
    // paragraph properties, up to where a page begins.
    Require(run.has_value() || m_document.pieces != nullptr, ErrorCode::kDamaged);
    const u32 limit = run ? page.RunLimit(*run) : 0;
    if (!run) {
        // Text without a run stays bare up to the page's start if that lies ahead in this piece,
        // else to the piece's end.
        const bool pageFollows = m_fc < page.FirstFc() && page.FirstFc() < PieceFcLimit();
        m_nextParagraphCp = pageFollows ? CpOfFc(page.FirstFc()) : m_pieceCpLimit;
        ApplyParagraphProperties(std::nullopt, m_piecePrm);
    } else if (limit <= PieceFcLimit()) {
        // A run that ends exactly at the piece's limit still belongs here: its mark is the piece's
        // last character.
        m_nextParagraphCp = CpOfFc(limit);
        ApplyParagraphProperties(page.ParagraphProperty(*run), m_piecePrm);
    } else if (m_document.pieces == nullptr) {
        // The single stretch ends at m_walkEnd, so a run that reaches further is cut there.
        m_nextParagraphCp = m_walkEnd;
        ApplyParagraphProperties(page.ParagraphProperty(*run), 0);
    } else {
        Require(TakeMarkOfLaterPiece(), ErrorCode::kDamaged);
    }
    // Numbering and the paragraph format wait for the character step, which first sets the
    // character properties and the font.
    m_paragraphPending = true;
    m_nextRunCp = m_cp;
    m_numbering.anld.EndParagraph();
    SplitAtParagraph();
}

// A paragraph that goes on into later pieces takes its properties, and its piece's modifier, from the piece that
// holds its mark. A piece in which no paragraph ends is not searched again.
bool CFLegacyWalker::TakeMarkOfLaterPiece() {
    const PieceTable& pieces = *m_document.pieces;
    const u32 bytes = m_document.legacy.bytesPerChar;
    m_withoutMark.resize(pieces.Count());
    // PieceStep has already moved m_nextPiece past the current piece, so the search starts with
    // the one after it.
    for (u32 next = m_nextPiece; next < pieces.Count(); ++next) {
        const Piece piece = pieces.At(next);
        if (m_withoutMark[next] || piece.cpLimit == piece.cpFirst) continue;
        const u32 fcLimit = piece.fc + (piece.cpLimit - piece.cpFirst) * bytes;
        const OldFormattedDiskPage& page = PageFor(piece.fc, true);
        const std::optional<u32> run = page.FindRun(piece.fc);
        // The run at the piece's start decides: if it ends beyond the piece, no paragraph ends
        // within. That does not depend on m_cp, so the answer holds for later calls.
        if (!run || page.RunLimit(*run) > fcLimit) {
            m_withoutMark[next] = true;
            continue;
        }
        // With two bytes per character, a piece at 2000 that starts at character 100 and a run
        // limit of 2060 put the paragraph's end at 100 + 60 / 2 = 130.
        m_nextParagraphCp = piece.cpFirst + (page.RunLimit(*run) - piece.fc) / bytes;
        ApplyParagraphProperties(page.ParagraphProperty(*run), piece.prm);
        return true;
    }
    return false;
}

// Later layers win: the style, then the paragraph's own properties, then the piece's modifier.
// Without a paragraph property the old formats fall back to style 0, while the others reset the
// paragraph part and select no style.
void CFLegacyWalker::ApplyParagraphProperties(const std::optional<OldPapx>& papx, u16 prm) {
    CWState& current = m_format.current;
    const bool oldFormat = m_document.legacy.oldFormat;
    if (papx || oldFormat) {
        m_format.styles.SelectStyle(papx ? papx->style : 0);
        const CWState& style = m_format.styles.StyleState();
        current.pap = style.pap;
        current.tap = style.tap;
        if (papx && !papx->grpprl.empty()) m_slots.grpprl->ApplyGrpprl(current, papx->grpprl, kParagraphFilter);
    } else {
        current.Reset(kParagraphPart);
    }
    m_paragraphPrm = prm;
    ApplyPrm(prm, kParagraphFilter);
}

void CFLegacyWalker::ApplyPrm(u16 prm, u8 filter) {
    if (m_document.pieces == nullptr) return;
    const Bytes sprms = LegacyPieceSprms(*m_document.pieces, m_document.stream, prm);
    if (!sprms.empty()) m_slots.grpprl->ApplyGrpprl(m_format.current, sprms, filter);
}

// The table depth of the paragraph, and a long part cut at its start: sooner at a table, later under an open record
// or while a vertical merge may go on into the table.
void CFLegacyWalker::SplitAtParagraph() {
    ParagraphFlags& flags = m_assembler.Flags();
    const CWPap& pap = m_format.current.pap;
    FI_TABLE& tables = m_assembler.Tables();
    // Once in a table, a paragraph returns before the length test, so no part is cut here between
    // its rows.
    if (flags.inTable) {
        tables.SetDepth(1);
        if (pap.fTtp || pap.fInnerTtp) flags.numbered = flags.numberOwnsIndent = false;
        return;
    }
    if (!m_assembler.Position().kept) return tables.SetDepth(0);
    u32 threshold = m_assembler.RecordOpen() ? kRecordThreshold : kPlainThreshold;
    if (pap.fInTable) {
        tables.SetDepth(1);
        flags.inTable = true;
        // The table limits replace the record limit. A length of 3000 is enough for a cut before a
        // table, but not before plain text or while a vertical merge is open.
        threshold = tables.HasOpenVerticalMerge() ? kMergedThreshold : kTableThreshold;
        if (pap.fTtp) flags.numbered = flags.numberOwnsIndent = false;
    } else {
        tables.SetDepth(0);
    }
    m_assembler.FlushText();
    const bool due = m_builder.Length() >= threshold;
    if (due && tables.Depth() <= 1 && !tables.InsideCell()) m_assembler.FinishTextPart(false);
}

void CFLegacyWalker::CharacterRunStep() {
    const bool kept = m_assembler.Position().kept;
    // The finished run must go out before its character properties in current are overwritten.
    if (kept) m_assembler.FlushCharRun();
    const OldFormattedDiskPage& page = PageFor(m_fc, false);
    const std::optional<u32> run = page.FindRun(m_fc);
    const u32 boundary = run ? page.RunLimit(*run) : PieceFcLimit();
    m_nextRunCp = boundary < PieceFcLimit() ? CpOfFc(boundary) : m_pieceCpLimit;
    CWState& current = m_format.current;
    if (m_format.styles.CurrentIndex() != i32{current.pap.istd}) m_format.styles.SelectStyle(current.pap.istd);
    current.chp = m_format.styles.StyleState().chp;
    // A style without shading of its own takes the paragraph's. This comes before the run's
    // properties, so that they can still replace it.
    if (current.chp.shd.cvFore == kAutoColor && current.chp.shd.cvBack == kAutoColor) current.chp.shd = current.pap.shd;
    const ByteSpan property = run ? page.CharacterProperty(*run) : ByteSpan{};
    if (m_document.legacy.oldFormat) {
        if (!property.empty()) m_slots.chpBlock->ApplyChpBlock(current, property);
    } else if (property.size() >= 2) {
        m_slots.grpprl->ApplyGrpprl(current, property, kCharacterFilter);
    }
    // This is the modifier of the piece that holds the run; m_paragraphPrm may come from the later
    // piece that holds the mark.
    ApplyPrm(m_piecePrm, kCharacterFilter);
    if (!kept) return;
    SelectFont(u'\r');
    if (m_paragraphPending) {
        // Numbering comes first, so that its flags are set when the paragraph format is built.
        NumberParagraph();
        m_assembler.BuildParagraphFormat();
    }
    m_paragraphPending = false;
}

// A paragraph with an ANLD level gets its number at its first run; a hidden one, and the mark that ends a section,
// get none.
void CFLegacyWalker::NumberParagraph() {
    CWState& current = m_format.current;
    // With m_cp at 499, a section break at 500 means that this character is the mark itself.
    const bool sectionMark = m_assembler.Position().story == StoryKind::kMain && m_sections.NextBreak() == m_cp + 1;
    if (current.pap.nLvlAnm == 0 || Hidden() || sectionMark || m_numbering.anld.Started()) return;
    if (!m_numbering.anld.Apply(current, m_numbering.sink, false)) return;
    m_assembler.Flags().numbered = true;
    m_assembler.Flags().numberOwnsIndent = m_numbering.numbering.TabAdded();
}

}  // namespace pvword
