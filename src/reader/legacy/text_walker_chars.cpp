#include <algorithm>

#include "common/code_page.h"
#include "common/upper_case.h"
#include "platform/base/byte_reader.h"
#include "reader/legacy/text_walker.h"
#include "reader/story/special_characters.h"

namespace pvword {
namespace {

// Special characters of the older formats beside those of every format.
constexpr char16_t kFirstPlainSpecial = 0x16, kEnSpaceCode = 150, kEmSpaceCode = 151;
constexpr u8 kCp1252Lead = 0x10;

}  // namespace

bool CFLegacyWalker::Hidden() const {
    const CWChp& chp = m_format.current.chp;
    return chp.fVanish || chp.fRMarkDel;
}

char16_t CFLegacyWalker::ReadCode() const {
    const ByteReader stream(m_document.stream, ErrorCode::kRead);
    return m_document.legacy.bytesPerChar == 2 ? stream.At(m_fc).U16() : stream.At(m_fc).U8();
}

void CFLegacyWalker::Advance() {
    ++m_cp;
    m_fc += m_document.legacy.bytesPerChar;
    if (m_cp == m_pieceCpLimit && m_assembler.Position().kept) m_assembler.FlushCharRun();
}

void CFLegacyWalker::SelectFont(char16_t code) {
    const CFFontSelection next = SelectOldFont(code, m_format.current.chp, m_assembler.Selection(), m_fontContext);
    const bool macintosh = InMacintoshCharset(m_format.current.chp);
    if (m_assembler.Position().kept && OldFontClosesRun(m_assembler.Selection(), next, macintosh)) {
        m_assembler.FlushCharRun();
    }
    m_assembler.SetSelection(next);
}

void CFLegacyWalker::CharacterStep() {
    const char16_t code = ReadCode();
    if (!m_assembler.Position().kept) return Advance();
    if (m_format.current.chp.fSpec) return SpecialCharacter(code);
    if (code < 0x20) return ControlCharacter(code);
    if (Hidden() || FieldTakes(code)) return Advance();
    m_fields.BeforeText();
    AppendCode(code);
    Advance();
    CheckPartSize();
}

// All-caps text of the 8-bit files is upper-cased in the code page of its font.
void CFLegacyWalker::AppendCode(char16_t code) {
    SelectFont(code);
    if (code >= 0x100) return PutChar(code);
    const u8 byte = static_cast<u8>(code);
    const bool capitals = m_format.current.chp.fCaps && m_document.legacy.bytesPerChar == 1;
    m_assembler.AppendByte(capitals ? CharUpperInCodePage(byte, m_assembler.Selection().codePage) : byte);
}

void CFLegacyWalker::AppendByteChar(u8 byte) {
    SelectFont(byte);
    m_assembler.AppendByte(byte);
}

// A 16-bit code of the Far-East formats: a lead byte of 0x80 or more makes a double-byte character, a lead byte of
// 0x10 a character of code page 1252, anything else a single byte. A low byte below 0x20 makes no character of these
// code pages; it is dropped as the other control codes are, or it would reach the text as an object character or a
// paragraph end that nothing stands behind.
void CFLegacyWalker::PutChar(char16_t code) {
    const u8 lead = static_cast<u8>(code >> 8), trail = static_cast<u8>(code & 0xFF);
    if (trail < 0x20) return;
    if (code >= 0x8000) {
        m_assembler.AppendByte(lead);
        m_assembler.AppendByte(trail);
    } else if (lead == kCp1252Lead) {
        m_assembler.FlushText();
        m_builder.Append(kCodePage1252[trail]);
    } else {
        m_assembler.AppendByte(trail);
    }
}

// An open field may take the character into its instruction or drop it with its result. Instructions are scanned
// as text of code page 1252.
bool CFLegacyWalker::FieldTakes(char16_t code) {
    return m_fields.TakesCharacter(code < 0x100 ? kCodePage1252[code] : code);
}

void CFLegacyWalker::SpecialCharacter(char16_t code) {
    switch (code) {
        case kFieldBegin: m_fields.OnFieldBegin(m_cp); return Advance();
        case kFieldSeparator: m_fields.OnFieldSeparator(m_cp); return Advance();
        case kFieldEnd: m_fields.OnFieldEnd(m_cp); return Advance();
        case kPageNumber: PageNumberCharacter(); return Advance();
        // The picture of an instruction may locate the field's data; one that the field shows is read.
        case kPicture:
            if (!(m_fields.Hides() && m_fields.TakesInstructionPicture()) && !Hidden()) PictureCharacter();
            return Advance();
        default: break;
    }
    if (code < kFirstPlainSpecial || Hidden() || FieldTakes(code)) return Advance();
    m_fields.BeforeText();
    const CWChp& chp = m_format.current.chp;
    if (chp.xchSym >= 0x20) {
        m_assembler.FlushCharRun();
        SelectFont(0);
        const char16_t symbol = chp.xchSym;
        m_assembler.FlushText();
        const bool inSymbolArea = symbol >= kSymbolAreaFirst && symbol <= kSymbolAreaLast;
        m_builder.Append(inSymbolArea || symbol < 0x100 ? kCodePage1252[symbol & 0xFF] : symbol);
        m_assembler.FlushCharRun();
    } else if (code == kEnSpaceCode || code == kEmSpaceCode) {
        m_assembler.FlushText();
        m_builder.Append(code == kEnSpaceCode ? u'\u2002' : u'\u2003');
    }
    Advance();
    CheckPartSize();
}

// Headers and footers show the page number where this character stands.
void CFLegacyWalker::PageNumberCharacter() {
    if (Hidden() || m_fields.Hides() || m_sections.Count() == 0) return;
    m_fields.BeforeText();
    m_fields.PlacePageField(m_sections.Current().sep.nfcPgn, false);
}

// A picture or embedded object; one that yields no item is dropped with its character. Outside fields a
// character that only holds a field's data is no picture.
void CFLegacyWalker::PictureCharacter() {
    const CWChp& chp = m_format.current.chp;
    if (m_document.pictures == nullptr || (m_fields.Current() == nullptr && chp.fData)) return;
    m_assembler.FlushText();
    std::optional<HostItem> item = m_document.pictures->ReadItem(chp.fcPic, EmbeddedObjectAt(m_fields.Current(), chp));
    if (!item) return;
    m_fields.BeforeText();
    m_builder.AppendObject(std::move(*item));
    CheckPartSize();
}

void CFLegacyWalker::ControlCharacter(char16_t code) {
    const bool hidden = Hidden() || m_fields.Hides();
    switch (code) {
        case kCellMark: return CellMark();
        case kTab:
        case kOptionalHyphen:
        case kColumnBreak:
            if (!Hidden() && !FieldTakes(code)) AppendByteChar(static_cast<u8>(code));
            return Advance();
        case kNonBreakingHyphen:
            if (!Hidden() && !FieldTakes(u'-')) AppendByteChar('-');
            return Advance();
        case kLineFeed:
            if (m_document.legacy.oldFormat && m_lastParagraphEnd != m_cp - 1) return ParagraphEnd();
            if (m_lastParagraphEnd == m_cp - 1) m_lastParagraphEnd = m_cp;  // the mark's second half
            return Advance();
        case kLineBreak:
            if (!hidden && !CutAtBreak()) AppendByteChar(static_cast<u8>(code));
            return Advance();
        case kPageBreak: return PageBreak();
        case kParagraphMark: return ParagraphEnd();
        default: return Advance();
    }
}

// A row-end paragraph's mark completes the row; any other ends a cell, after the paragraph that WinWord files do not
// end with a paragraph mark of their own.
void CFLegacyWalker::CellMark() {
    m_assembler.FlushText();
    FI_TABLE& tables = m_assembler.Tables();
    if (m_format.current.pap.fTtp) {
        tables.SetRowEndPending(false);
        m_assembler.Flags().inTable = false;
        return Advance();
    }
    if (m_fields.Hides()) return Advance();
    const bool unended = m_document.legacy.oldFormat && m_lastParagraphEnd != m_cp - 1;
    if (unended) m_assembler.EndParagraph(false);
    if (tables.CellEnd(m_builder.Length(), m_format.current.pap.tableCellFlags) && !unended) {
        m_assembler.EndParagraph(false);
    }
    Advance();
}

// A long part is cut at a line or page break outside tables; the line break itself is then dropped.
bool CFLegacyWalker::CutAtBreak() {
    const u32 length = m_builder.Length() + m_assembler.PendingLength();
    const bool cut = length >= kBreakSplitLimit || (length >= kBreakSplitLength && !m_assembler.RecordOpen());
    if (!cut || m_assembler.Flags().inTable) return false;
    m_assembler.FlushText();
    m_assembler.FinishTextPart(true);
    return true;
}

void CFLegacyWalker::PageBreak() {
    const bool hidden = Hidden() || m_fields.Hides();
    if (m_sections.NextBreak() == m_cp + 1) {
        m_assembler.FlushText();
        if (!m_assembler.Flags().inTable) m_assembler.Tables().FlushPendingRow();
        m_sections.Advance(m_assembler.Position().story == StoryKind::kMain, m_format.current.sep);
        m_assembler.AddSectionRun(m_sections.CurrentIndex());
        m_assembler.SetColumnWidth(ColumnWidth(m_sections, m_assembler.Position().story));
        return Advance();
    }
    if (!hidden && !m_assembler.Flags().inTable) {
        CutAtBreak();
        AppendByteChar(static_cast<u8>(kPageBreak));
    }
    Advance();
}

void CFLegacyWalker::ParagraphEnd() {
    const bool hidden = Hidden();
    if (!hidden) m_lastParagraphEnd = m_cp;
    m_assembler.FlushText();
    const bool hiddenEmpty = hidden && m_builder.AtParagraphStart();
    if (m_format.current.pap.fTtp || hiddenEmpty) return Advance();
    if (m_fields.Hides()) {
        m_fields.TakesCharacter(u'\r');
        return Advance();
    }
    const bool main = m_assembler.Position().story == StoryKind::kMain;
    if (AtLastCp()) {
        if (m_builder.Empty() || !main) {
            m_assembler.TerminatePart();
        } else {
            m_assembler.EndParagraph(m_builder.AtParagraphStart());
        }
    } else {
        m_assembler.EndParagraph(false);
    }
    Advance();
    CheckPartSize();
}

void CFLegacyWalker::CheckPartSize() {
    if (m_builder.Length() + m_assembler.PendingLength() < kMaxPartLength) return;
    Require(!m_assembler.Flags().inTable, ErrorCode::kInternal);
    m_assembler.FlushText();
    m_assembler.FinishTextPart(true);
}

}  // namespace pvword
