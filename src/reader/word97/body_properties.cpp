#include <algorithm>

#include "common/code_page.h"
#include "platform/base/byte_reader.h"
#include "reader/word97/body_walker.h"

namespace pvword {
namespace {

// Text is loaded at most this many characters at a time.
constexpr u32 kChunkCharacters = 64999;
// A part is cut before a table once it is this long, later while a vertical merge may continue into the table.
constexpr u32 kTableSplitLength = 2048;
constexpr u32 kMergedTableSplitLength = 50000;
// Paragraph and row filters of the property interpreter.
constexpr u8 kParagraphFilter = kParagraphPart | kTableRowPart;
constexpr u8 kCharacterFilter = kCharacterPart;

}  // namespace

u32 CFBodyWalker97::PieceFcLimit(const Piece& piece) const {
    return piece.fc + (piece.cpLimit - piece.cpFirst) * (piece.compressed ? 1 : 2);
}

u32 CFBodyWalker97::CpOfFc(u32 fc) const { return m_piece.cpFirst + (fc - m_piece.fc) / (m_piece.compressed ? 1 : 2); }

void CFBodyWalker97::PieceStep() {
    const PieceTable& pieces = m_document.pieces;
    Require(m_nextPiece < pieces.Count(), ErrorCode::kDamaged);
    m_piece = pieces.At(m_nextPiece++);
    Require(m_piece.cpFirst <= m_cp && m_cp < m_piece.cpLimit, ErrorCode::kDamaged);
    m_pieceLeft = std::min(m_piece.cpLimit, m_walkEnd) - m_cp;
    m_fc = m_piece.fc + (m_cp - m_piece.cpFirst) * (m_piece.compressed ? 1 : 2);
    m_pieceSprms = PiecePropertyList(pieces, m_document.streams.table, m_piece.prm);
    m_chunk.clear();
    m_chunkAt = 0;
    m_nextRunCp = m_cp;  // the character properties are found anew at each piece
}

void CFBodyWalker97::LoadChunk() {
    const u32 count = std::min(m_pieceLeft, kChunkCharacters);
    Bytes gathered;  // the text, when it runs across pieces of the file
    const ByteSpan bytes = m_document.streams.document.Read(m_fc, u64{count} * (m_piece.compressed ? 1 : 2), gathered);
    // The chunk's memory is kept from chunk to chunk: a fresh one each time would be faulted in page by page.
    m_chunk.clear();
    m_chunkAt = 0;
    if (m_piece.compressed) {
        for (const u8 byte : bytes) m_chunk.push_back(kCodePage1252[byte]);
    } else {
        m_chunk.resize(count);
        CopyBytes({reinterpret_cast<u8*>(m_chunk.data()), bytes.size()}, bytes);
    }
}

const FormattedDiskPage& CFBodyWalker97::PageFor(std::optional<FormattedDiskPage>& cache, const BinTable& bins, u32 fc,
                                                 FkpKind kind) {
    const u32 page = bins.PageFor(fc);
    if (!cache || cache->Number() != page) cache = FormattedDiskPage::Read(m_document.streams.document, page, kind);
    return *cache;
}

void CFBodyWalker97::ParagraphStep() {
    const FormattedDiskPage& page = PageFor(m_papPage, m_papBins, m_fc, FkpKind::kParagraph);
    const std::optional<u32> run = page.FindRun(m_fc);
    if (!run) {
        // Word writes text beyond the last paragraph page, which has no paragraph properties. A page that begins
        // after the position that its bin table gives it is damaged.
        Require(m_fc >= page.FirstFc(), ErrorCode::kDamaged);
        m_format.current.Reset(kParagraphPart);
        m_nextParagraphCp = m_piece.cpLimit;
    } else if (page.RunLimit(*run) <= PieceFcLimit(m_piece)) {
        m_nextParagraphCp = CpOfFc(page.RunLimit(*run));
        ApplyParagraphProperties(page.Properties(*run), m_pieceSprms);
    } else if (!TakeMarkOfLaterPiece()) {
        Require(!m_document.header.complex, ErrorCode::kDamaged);
        m_nextParagraphCp = m_walkEnd;
        m_format.current.Reset(kParagraphPart);
    }
    m_paragraphPending = true;
    m_nextRunCp = m_cp;
    SplitAtParagraph();
}

// A paragraph that goes on into later pieces takes the properties of the piece that holds its mark. A piece in which
// no paragraph ends is not searched again.
bool CFBodyWalker97::TakeMarkOfLaterPiece() {
    const PieceTable& pieces = m_document.pieces;
    m_withoutMark.resize(pieces.Count());
    for (u32 next = m_nextPiece; next < pieces.Count(); ++next) {
        const Piece piece = pieces.At(next);
        if (m_withoutMark[next] || piece.cpLimit == piece.cpFirst) continue;
        const FormattedDiskPage& page = PageFor(m_papPage, m_papBins, piece.fc, FkpKind::kParagraph);
        const std::optional<u32> run = page.FindRun(piece.fc);
        if (!run || page.RunLimit(*run) > PieceFcLimit(piece)) {
            m_withoutMark[next] = true;
            continue;
        }
        m_nextParagraphCp = piece.cpFirst + (page.RunLimit(*run) - piece.fc) / (piece.compressed ? 1 : 2);
        ApplyParagraphProperties(page.Properties(*run), PiecePropertyList(pieces, m_document.streams.table, piece.prm));
        return true;
    }
    return false;
}

void CFBodyWalker97::ApplyParagraphProperties(ByteSpan papx, ByteSpan pieceSprms) {
    CWState& current = m_format.current;
    const bool withStyle = papx.size() >= 2;
    if (withStyle) {
        const u16 istd = ByteReader(papx).U16();
        m_format.styles.SelectStyle(istd);
        const CWState& style = m_format.styles.StyleState();
        current.pap = style.pap;
        current.pic = style.pic;
        // The row part is kilobytes: it is taken from the style again only when a property list may have written
        // it since, or when the style is another.
        if (m_rowPartTouched || m_rowPartStyle != istd) {
            current.tap = style.tap;
            m_rowPartStyle = istd;
            m_rowPartTouched = false;
        }
    } else {
        current.Reset(kParagraphPart);
    }
    m_signals.rowPartWritten = false;
    if (withStyle && papx.size() >= 3) m_slots.grpprl->ApplyGrpprl(current, papx.subspan(2), kParagraphFilter);
    if (!pieceSprms.empty()) m_slots.grpprl->ApplyGrpprl(current, pieceSprms, kParagraphFilter);
    m_rowPartTouched = m_rowPartTouched || m_signals.rowPartWritten;
}

// A long part is cut at a paragraph start: sooner inside tables, later under an open link or field.
void CFBodyWalker97::SplitAtParagraph() {
    ParagraphFlags& flags = m_assembler.Flags();
    const CWPap& pap = m_format.current.pap;
    const StoryPosition& position = m_assembler.Position();
    FI_TABLE& tables = m_assembler.Tables();
    if (flags.inTable) {
        tables.SetDepth(std::max(pap.itap, 1));
        if (pap.fTtp || pap.fInnerTtp) flags.numbered = flags.numberOwnsIndent = false;
        return;
    }
    if (!position.kept) return tables.SetDepth(0);
    u32 threshold = kMaxPartLength;
    if (pap.fInTable || pap.itap > 0) {
        tables.SetDepth(std::max(pap.itap, 1));
        flags.inTable = true;
        if (m_story.index <= static_cast<u32>(StoryKind::kHeaders)) {
            threshold = tables.HasOpenVerticalMerge() ? kMergedTableSplitLength : kTableSplitLength;
        }
    } else {
        tables.SetDepth(0);
        if (position.story == StoryKind::kMain) threshold = m_assembler.RecordOpen() ? 50000 : 10000;
    }
    const bool due = m_builder.Length() >= threshold || m_builder.SplitRequested();
    if (due && tables.Depth() <= 1 && !tables.InsideCell()) m_assembler.FinishTextPart(false);
}

void CFBodyWalker97::CharacterRunStep() {
    const bool kept = m_assembler.Position().kept;
    if (kept) m_assembler.FlushCharRun();
    const FormattedDiskPage& page = PageFor(m_chpPage, m_chpBins, m_fc, FkpKind::kCharacter);
    // Text beyond the last character page keeps the properties of its style; a page that begins after the position
    // that its bin table gives it is inconsistent.
    Require(m_fc >= page.FirstFc(), ErrorCode::kInternal);
    const std::optional<u32> run = page.FindRun(m_fc);
    const u32 pieceLimit = PieceFcLimit(m_piece);
    const u32 boundary = run ? page.RunLimit(*run) : pieceLimit;
    m_nextRunCp = boundary < pieceLimit ? CpOfFc(boundary) : m_piece.cpLimit;
    CWState& current = m_format.current;
    if (m_format.styles.CurrentIndex() != i32{current.pap.istd}) m_format.styles.SelectStyle(current.pap.istd);
    current.chp = m_format.styles.StyleState().chp;
    if (current.chp.shd.cvFore == kAutoColor && current.chp.shd.cvBack == kAutoColor) current.chp.shd = current.pap.shd;
    const ByteSpan chpx = run ? page.Properties(*run) : ByteSpan{};
    {
        FlagScope applying(m_signals.applyingRunChpx, true);
        if (chpx.size() > 1) m_slots.grpprl->ApplyGrpprl(current, chpx, kCharacterFilter);
    }
    if (!m_pieceSprms.empty()) m_slots.grpprl->ApplyGrpprl(current, m_pieceSprms, kCharacterFilter);
    char16_t mark = u'\r';
    if (kept) m_assembler.SelectFontForChar(mark);
    if (m_paragraphPending && kept) {
        NumberParagraph();
        m_assembler.BuildParagraphFormat();
    }
    m_paragraphPending = false;
}

// A list paragraph gets its number at its first run; a hidden one, and the mark that ends a section, get none.
void CFBodyWalker97::NumberParagraph() {
    if (m_lists.numbering == nullptr) return;
    CWState& current = m_format.current;
    const bool sectionMark = m_assembler.Position().story == StoryKind::kMain && m_sections.NextBreak() == m_cp + 1;
    if (current.pap.ilfo != 0 && !Hidden() && !sectionMark) {
        m_lists.numbering->ApplyParagraphNumbering(current, *m_lists.sink);
        m_assembler.Flags().numbered = true;
        m_assembler.Flags().numberOwnsIndent = m_lists.numbering->TabAdded();
        return;
    }
    m_lists.interpreter->ApplyPendingListSprms(current);
}

void CFBodyWalker97::ResetNumbering() {
    if (m_lists.numbering == nullptr) return;
    m_lists.numbering->EndParagraph();
    m_lists.numbering->ResetListCounters();
    m_lists.interpreter->ClearPendingListSprms();
}

}  // namespace pvword
