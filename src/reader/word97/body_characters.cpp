#include <algorithm>

#include "common/code_page.h"
#include "common/upper_case.h"
#include "common/wide_string.h"
#include "platform/base/byte_reader.h"
#include "reader/story/special_characters.h"
#include "reader/word97/body_walker.h"

namespace pvword {
namespace {

// Special characters below this one, without a symbol, are not text.
constexpr char16_t kFirstSpecialShown = 0x2A;

bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }
// Characters that go into the text one like the other: their font and their handling do not change.
bool IsPlain(char16_t ch) { return IsPrintableAscii(ch); }

}  // namespace

bool CFBodyWalker97::Hidden() const {
    const CWChp& chp = m_format.current.chp;
    return chp.fVanish || chp.fRMarkDel;  // text deleted under revision marks is not shown as live text
}

void CFBodyWalker97::Advance(u32 count) {
    m_cp += count;
    m_fc += count * (m_piece.compressed ? 1 : 2);
    m_pieceLeft -= count;
    m_chunkAt += count;
    if (m_pieceLeft == 0 && m_assembler.Position().kept) m_assembler.FlushCharRun();
}

void CFBodyWalker97::CharacterStep() {
    if (m_chunkAt >= m_chunk.size()) LoadChunk();
    const char16_t ch = m_chunk[m_chunkAt];
    if (!m_assembler.Position().kept) return Advance(1);
    if (m_format.current.chp.fSpec) return SpecialCharacter(ch);
    if (IsPlain(ch)) return AppendStretch();
    if (ch < 0x20) return ControlCharacter(ch);
    AppendCharacter(ch);
}

// Appends at once the plain characters up to the next point at which anything may change.
void CFBodyWalker97::AppendStretch() {
    // A stretch ends before the next bookmark, which the walk must meet at its own CP.
    const u32 bookmark = m_bookmarks.NextCp() > m_cp ? m_bookmarks.NextCp() : kNoBookmarkCp;
    const u32 limit = std::min({m_nextParagraphCp, m_nextRunCp, m_storyLimit, m_cp + m_pieceLeft, m_walkEnd, bookmark});
    const u32 room = static_cast<u32>(kMaxPartLength) - std::min<u32>(m_builder.Length(), kMaxPartLength - 1);
    const size_t most = std::min<size_t>({m_chunk.size() - m_chunkAt, limit - m_cp, room});
    // The first character is plain: the stretch holds at least that one.
    const size_t count = std::max<size_t>(1, PrintableAsciiLength(m_chunk.data() + m_chunkAt, most));
    if (m_fields.Hides()) {
        const size_t taken = m_fields.TakesPlainStretch(WStringView(m_chunk).substr(m_chunkAt, count));
        return taken != 0 ? Advance(static_cast<u32>(taken)) : AppendCharacter(m_chunk[m_chunkAt]);
    }
    if (Hidden()) return Advance(static_cast<u32>(count));
    m_fields.BeforeText();
    char16_t first = m_chunk[m_chunkAt];
    m_assembler.SelectFontForChar(first);
    const WStringView stretch = WStringView(m_chunk).substr(m_chunkAt, count);
    if (m_format.current.chp.fCaps) {
        for (const char16_t ch : stretch) m_builder.Append(ToUpperAscii(ch));
    } else {
        m_builder.Append(stretch);
    }
    Advance(static_cast<u32>(count));
    CheckPartSize();
}

void CFBodyWalker97::AppendCharacter(char16_t ch) {
    if (m_fields.TakesCharacter(ch) || Hidden()) return Advance(1);
    m_fields.BeforeText();
    if (IsLowSurrogate(ch)) return Advance(1);  // a lone half
    if (IsHighSurrogate(ch)) {
        char16_t low = NextCharacterOfPiece();
        const bool pairs = IsLowSurrogate(low) && m_cp + 1 < std::min(m_nextRunCp, m_storyLimit);
        if (!pairs) return Advance(1);
        m_assembler.SelectFontForChar(ch);
        m_assembler.SelectFontForChar(low);
        m_builder.Append(ch);
        m_builder.Append(low);
        Advance(2);
        return CheckPartSize();
    }
    if (m_format.current.chp.fCaps) ch = WCharUpper(ch);
    m_assembler.SelectFontForChar(ch);
    m_builder.Append(ch);
    Advance(1);
    CheckPartSize();
}

// The character after the current one in its piece, which may lie beyond the chunk in hand; 0 at the piece's end.
char16_t CFBodyWalker97::NextCharacterOfPiece() const {
    if (m_pieceLeft < 2) return 0;
    if (m_chunkAt + 1 < m_chunk.size()) return m_chunk[m_chunkAt + 1];
    const u32 width = m_piece.compressed ? 1 : 2;
    Bytes gathered;
    ByteReader next(m_document.streams.document.Read(u64{m_fc} + width, width, gathered));
    return m_piece.compressed ? kCodePage1252[next.U8()] : next.U16();
}

void CFBodyWalker97::CheckPartSize() {
    if (!m_builder.SplitRequested() && m_builder.Length() < kMaxPartLength) return;
    if (m_assembler.Flags().inTable) {
        Require(m_builder.Length() < kMaxPartLength, ErrorCode::kInternal);
        return;
    }
    m_assembler.FinishTextPart(true);
}

void CFBodyWalker97::SpecialCharacter(char16_t ch) {
    switch (ch) {
        case kFieldBegin: m_fields.OnFieldBegin(m_cp); return Advance(1);
        case kFieldSeparator: FieldSeparator(); return Advance(1);
        case kFieldEnd: m_fields.OnFieldEnd(m_cp); return Advance(1);
        case kPageNumber: PageNumberCharacter(); return Advance(1);
        // The picture of an instruction may locate the field's data; one that the field shows is read.
        case kPicture:
            if (!(m_fields.Hides() && m_fields.TakesInstructionPicture()) && !Hidden()) PictureCharacter();
            return Advance(1);
        case kDrawnObject:
            if (!m_fields.Hides() && !Hidden()) DrawnObjectCharacter();
            return Advance(1);
        default: break;
    }
    const CWChp& chp = m_format.current.chp;
    // Page numbers, pictures and drawn objects belong to readers of their own; without them nothing is shown.
    if (ch == kPageNumber || ch == kPicture || ch == kDrawnObject || Hidden() || m_fields.Hides()) return Advance(1);
    if (chp.xchSym < 0x20) return ch >= kFirstSpecialShown ? AppendCharacter(ch) : Advance(1);
    char16_t symbol = chp.xchSym;
    m_assembler.FlushCharRun();
    char16_t symbolFontChoice = 0;  // the font selection takes the symbol font (sprmCSymbol's) for character 0
    m_assembler.SelectFontForChar(symbolFontChoice);
    const bool symbolFont = m_assembler.Selection().charset == kSymbolCharset && symbol < 0x100;
    if ((symbol >= kSymbolAreaFirst && symbol <= kSymbolAreaLast) || symbolFont) symbol = kCodePage1252[symbol & 0xFF];
    m_builder.Append(symbol);
    m_assembler.FlushCharRun();
    Advance(1);
    CheckPartSize();
}

// An EMBED field in the text of an object's shape names the object that the shape shows, whether or not its result
// holds the object's character.
void CFBodyWalker97::FieldSeparator() {
    m_fields.OnFieldSeparator(m_cp);
    constexpr u8 kEmbedField = 58;
    const FI_FIELD* field = m_fields.Current();
    const StoryKind story = m_assembler.Position().story;
    const bool inTextBox = story == StoryKind::kTextBoxes || story == StoryKind::kHeaderTextBoxes;
    if (m_document.shapes == nullptr || !inTextBox || field == nullptr || field->flt != kEmbedField) return;
    if (field->objectKind == 0) return;
    m_document.shapes->SetEmbeddedObject(static_cast<ObjectKind>(field->objectKind), field->objectPosition);
}

// The picture sprms of the piece's property modifier stand over the picture's header; only its scale reaches the
// host.
std::optional<PictureScale> CFBodyWalker97::PieceScale() {
    if (m_pieceSprms.empty() || m_slots.grpprl == nullptr) return std::nullopt;
    CWPic& pic = m_format.current.pic;
    pic = CWPic{};
    m_slots.grpprl->ApplyGrpprl(m_format.current, m_pieceSprms, kPicturePart);
    if (pic.mx == 0 && pic.my == 0) return std::nullopt;
    return PictureScale{pic.mx, pic.my};
}

// Where the part being built will be filed: in the main text, or in the header or footer being read.
PartPlace CFBodyWalker97::CurrentPartPlace() {
    if (m_assembler.Position().story != StoryKind::kHeaders) {
        return {false, 0, 0, static_cast<u32>(m_assembler.MainParts().size())};
    }
    SectionEntry& section = m_sections.Current();
    const HeaderKind kind = m_assembler.Position().headerKind;
    return {true, section.index, static_cast<u32>(kind), static_cast<u32>(section.Stories(kind).size())};
}

// A picture that yields no item is dropped with its character. Outside fields, a character whose location names
// field data (a form field's) is no picture.
void CFBodyWalker97::PictureCharacter() {
    const CWChp& chp = m_format.current.chp;
    if (m_document.pictures == nullptr || (chp.fData && !m_fields.Open())) return;
    const EmbeddedObject object = EmbeddedObjectAt(m_fields.Current(), chp);
    const StoryKind story = m_assembler.Position().story;
    const bool inShapeText = story == StoryKind::kTextBoxes || story == StoryKind::kHeaderTextBoxes;
    const PictureContext context{PieceScale(), inShapeText ? m_document.shapes : nullptr};
    WString name;
    std::optional<HostItem> item = m_document.pictures->ReadItem(chp.fcPic, object, context, &name);
    if (!item) return;
    m_fields.BeforeText();
    if (m_document.shapes != nullptr && !name.empty() && !inShapeText) {
        m_document.shapes->NameInlinePicture(CurrentPartPlace(), static_cast<u32>(m_builder.Objects().size()),
                                             std::move(name));
    }
    m_builder.AppendObject(std::move(*item));
    CheckPartSize();
}

// The floating shape anchored here, in the main text or a header. No other story has an anchor table ([MS-DOC]
// PlcfSpa): a character 0x08 there stands for nothing, and the drawings of the stories after it are still read.
void CFBodyWalker97::DrawnObjectCharacter() {
    const StoryKind story = m_assembler.Position().story;
    if (m_document.shapes == nullptr || (story != StoryKind::kMain && story != StoryKind::kHeaders)) return;
    const bool headers = story == StoryKind::kHeaders;
    const CWSep& sep = m_sections.Count() == 0 ? CWSep{} : m_sections.Current().sep;
    AnchorContext context;
    context.headers = headers;
    context.cp = m_cp - m_story.start;  // the header anchors count from the start of the header stories
    context.page =
        PageGeometry{static_cast<i32>(sep.xaPage),   static_cast<i32>(sep.yaPage), static_cast<i32>(sep.dxaLeft),
                     static_cast<i32>(sep.dxaRight), static_cast<i32>(sep.dyaTop), static_cast<i32>(sep.dyaBottom)};
    context.indents = {m_format.current.pap.dxaLeft, m_format.current.pap.dxaRight};
    context.inTable = m_assembler.Flags().inTable;
    context.part = CurrentPartPlace();
    m_fields.BeforeText();
    if (m_document.shapes->InsertAnchoredShapes(m_builder, context)) m_fields.OnShapePlaced();
    CheckPartSize();
}

// Headers and footers show the page number where this character stands.
void CFBodyWalker97::PageNumberCharacter() {
    if (Hidden() || m_fields.Hides() || m_sections.Count() == 0) return;
    m_fields.BeforeText();
    m_fields.PlacePageField(m_sections.Current().sep.nfcPgn, false);
}

void CFBodyWalker97::ControlCharacter(char16_t ch) {
    switch (ch) {
        case kCellMark:
            if (m_format.current.pap.fTtp) {
                m_assembler.Flags().inTable = false;  // the row ends
                m_assembler.Tables().SetRowEndPending(false);
                return Advance(1);
            }
            if (!m_fields.Hides() &&
                m_assembler.Tables().CellEnd(m_builder.Length(), m_format.current.pap.tableCellFlags))
                m_assembler.EndParagraph(false);
            return Advance(1);
        case kTab:
        case kOptionalHyphen:
        case kColumnBreak: return AppendCharacter(ch);
        case kNonBreakingHyphen: return AppendCharacter(u'-');
        case kLineBreak:
        case kPageBreak: return BreakCharacter(ch);
        case kParagraphMark: return ParagraphMark();
        default: return Advance(1);
    }
}

// Line and page breaks may cut a long part; a page break that ends a section is a section break.
void CFBodyWalker97::BreakCharacter(char16_t ch) {
    if (ch == kPageBreak && m_sections.NextBreak() == m_cp + 1) return SectionBreak();
    if (Hidden() || m_fields.Hides()) return Advance(1);
    const u32 length = m_builder.Length();
    const bool longPart =
        length >= kBreakSplitLength && !m_assembler.RecordOpen() && m_assembler.Position().story == StoryKind::kMain;
    const bool cut = m_builder.SplitRequested() || length >= kBreakSplitLimit || longPart;
    if (cut && !m_assembler.Flags().inTable) {
        m_assembler.FinishTextPart(true);
        if (ch == kLineBreak) return Advance(1);
    }
    // Word's page breaks in table cells are strays; ours stand for the host's own.
    if (ch == kPageBreak && m_assembler.Flags().inTable && !m_document.ownWriter) return Advance(1);
    AppendCharacter(ch);
}

void CFBodyWalker97::SectionBreak() {
    if (!m_assembler.Flags().inTable) m_assembler.Tables().FlushPendingRow();
    m_sections.Advance(m_assembler.Position().story == StoryKind::kMain, m_format.current.sep);
    m_assembler.AddSectionRun(m_sections.CurrentIndex());
    m_assembler.SetColumnWidth(ColumnWidth(m_sections, m_assembler.Position().story));
    Advance(1);
}

void CFBodyWalker97::ParagraphMark() {
    if (m_sections.NextBreak() == m_cp + 1) return SectionBreak();
    const CWPap& pap = m_format.current.pap;
    if (pap.fInnerTtp) {
        m_assembler.Tables().SetRowEndPending(true);
        return Advance(1);
    }
    if (pap.fInnerTableCell && !m_fields.Hides()) {
        if (m_assembler.Tables().CellEnd(m_builder.Length(), pap.tableCellFlags)) m_assembler.EndParagraph(false);
        return Advance(1);
    }
    const bool hiddenEmpty = Hidden() && m_builder.AtParagraphStart();
    if (hiddenEmpty || m_fields.Hides()) return Advance(1);
    const StoryPosition& position = m_assembler.Position();
    const bool lastOfMain = position.story == StoryKind::kMain && m_cp + 1 == m_story.end;
    const bool lastOfSubStory = position.story != StoryKind::kMain && m_cp + 1 == m_storyLimit;
    if (lastOfMain && !m_builder.Empty()) {
        m_assembler.EndParagraph(m_builder.AtParagraphStart());
    } else if (lastOfMain || lastOfSubStory) {
        m_assembler.TerminatePart();
    } else {
        m_assembler.EndParagraph(false);
    }
    Advance(1);
    if (!m_builder.SplitRequested() && m_builder.Length() < kMaxPartLength) return;
    if (m_assembler.Flags().inTable) {
        Require(m_builder.Length() <= kMaxPartLength, ErrorCode::kInternal);
        return;
    }
    m_assembler.FinishTextPart(false);
}

}  // namespace pvword
