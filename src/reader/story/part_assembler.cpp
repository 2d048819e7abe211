/*
 * Builds the text, character runs and paragraph runs of a part. Raw bytes wait in m_pending until
 * FlushText decodes them with the selected font's code page, so closing a run or paragraph starts
 * with that flush. Character runs are described from the current properties and selected font at
 * the moment they close, so a walker has to close a run before changing either. Paragraph runs use
 * the format last built by BuildParagraphFormat, and EndParagraph or TerminatePart brings text,
 * runs and table rows to a common end.
 */
#include "reader/story/part_assembler.h"

#include "common/code_page.h"
#include "frame/default_ffn.h"

namespace pvword {
namespace {

// The font that stands in when the document has no font table.
FI_CHARFORMAT FallbackFont() {
    FI_CHARFORMAT font{};
    font.weight = FI_CHARFORMAT::kNormal;
    font.quality = FI_CHARFORMAT::kDefaultQuality;
    font.pitchAndFamily = static_cast<u8>(kVariablePitch | (kRomanFamily << 4));
    for (size_t i = 0; i < DefaultFfn.xszFfn.size() && DefaultFfn.xszFfn[i] != 0; ++i) {
        font.faceName[i] = DefaultFfn.xszFfn[i];
    }
    return font;
}

}  // namespace

CFPartAssembler::CFPartAssembler(CFPartBuilder& builder, CFPartRecords& records, FormatServices format,
                                 CFSectionTable& sections, FI_TABLE& tables)
    : m_builder(builder), m_records(records), m_format(format), m_sections(sections), m_tables(tables) {
    m_paraFormat.numbering = NoNumbering();
}

void CFPartAssembler::SetDocumentOptions(bool honourAutoSpacing, bool tabAtIndent) {
    m_honourAutoSpacing = honourAutoSpacing;
    m_tabAtIndent = tabAtIndent;
}

void CFPartAssembler::FlushText() {
    if (m_pending.empty()) return;
    const u32 codePage = Selection().codePage;
    WString text;
    // Symbol bytes keep their value as the character code, so 0xB7 becomes U+00B7. Zeros are
    // dropped, because a zero character is what ends a part.
    if (codePage == kCodePageSymbol) {
        for (const u8 byte : m_pending) {
            if (byte != 0) text.push_back(byte);
        }
    } else if (const CodePageTable* table = GetBuiltinCodePageTable(static_cast<i32>(codePage))) {
        for (const u8 byte : m_pending) {
            if ((*table)[byte] != 0) text.push_back((*table)[byte]);
        }
    } else if (!MultiByteToWString(text, m_pending, codePage, os::Unmappable::kFail)) {
        // The strict attempt failed on some byte, so the bytes are decoded again without that
        // condition and zero characters are removed from the result.
        MultiByteToWString(text, m_pending, codePage);
        std::erase(text, u'\0');
    }
    m_builder.Append(text);
    m_pending.clear();
}

// The character is a copy here, so a replacement made during font selection does not reach the
// caller, as it can through SelectFontForChar.
void CFPartAssembler::StartRunForChar(char16_t ch) {
    m_builder.MarkRunStart();
    SelectFontForChar(ch);
}

void CFPartAssembler::SelectFontForChar(char16_t& ch) {
    if (m_format.fonts.Count() == 0) return;
    // The two slots take turns: the new choice goes into the idle one, so the old selection is
    // still there to compare with and to close the run in.
    CFFontSelection& next = m_selections[1 - m_current];
    m_format.fonts.SelectInto(next, ch, m_format.current.chp, m_format.standard, Selection(), m_format.codePages);
    if (CFFontTable::ClosesRun(Selection(), next)) FlushCharRun();  // the run closes in the font it was in
    m_current = 1 - m_current;
}

void CFPartAssembler::ResetFontSelection() { SetSelection(CFFontSelection{}); }

// Makes the same choice as SelectFontForChar but neither closes a run nor switches the selection.
CFFontSelection CFPartAssembler::ChooseFont(char16_t ch) const {
    if (m_format.fonts.Count() == 0) return Selection();
    return m_format.fonts.Select(ch, m_format.current.chp, m_format.standard, Selection(), m_format.codePages);
}

const FI_CHARFORMAT& CFPartAssembler::SelectedFont() const {
    // Built on first use and kept, so the returned reference stays valid.
    static const FI_CHARFORMAT kFallback = FallbackFont();
    const CFFontTable& fonts = m_format.fonts;
    return Selection().font < fonts.Count() ? fonts.Font(Selection().font) : kFallback;
}

u16 CFPartAssembler::ParagraphStyleId() const {
    const Vector<u16>& ids = m_format.styles.HostIds();
    const u32 istd = m_format.current.pap.istd;
    return istd < ids.size() ? ids[istd] : 0;
}

// A run in the default character style, or with an index outside the table, takes the paragraph's
// style; if that is outside too, the id is 0.
u16 CFPartAssembler::RunStyleId() const {
    const Vector<u16>& ids = m_format.styles.HostIds();
    u32 istd = m_format.current.chp.istd;
    if (istd == CFStyleSheet::kDefaultParagraphFont || istd >= ids.size()) istd = m_format.current.pap.istd;
    return istd < ids.size() ? ids[istd] : 0;
}

void CFPartAssembler::FlushCharRun(bool force) {
    // Has to come first, since the decoded text can be what makes a run necessary.
    FlushText();
    if (!m_builder.NeedsCharRun(force, m_records.Open().id != 0)) return;
    m_records.RestoreIfCarried();
    const RunLook look =
        DescribeRun(m_format.current.chp, SelectedFont(), Selection().charset, RunStyleId(), m_runSettings);
    m_builder.CloseCharRun(look, m_records.Open());
}

void CFPartAssembler::FlushParagraphRun() {
    FlushText();
    m_builder.CloseParagraphRun(m_paraFormat, ParagraphStyleId());
}

// Reads the flags, story and section as they stand, so these must be set before the call. In the
// main story past the last section, marginWidth keeps its default.
void CFPartAssembler::BuildParagraphFormat() {
    ParagraphContext context;
    context.defaults = &m_defaultTabs;
    context.pageFieldInFrame = m_flags.pageFieldInFrame;
    context.numbered = m_flags.numbered;
    context.numberOwnsIndent = m_flags.numberOwnsIndent;
    context.honourAutoSpacing = m_honourAutoSpacing;
    context.tabAtIndent = m_tabAtIndent;
    context.inTable = m_flags.inTable;
    const bool main = m_position.story == StoryKind::kMain;
    if (!main || !m_sections.PastLast()) context.marginWidth = m_columnWidth;
    if (m_position.story == StoryKind::kHeaders || m_flags.inContentsField) context.clampWidth = m_columnWidth;
    context.clampIgnoresRightIndent = m_flags.inContentsField;
    // Qualified because the member function of the same name hides the free one.
    pvword::BuildParagraphFormat(m_paraFormat, m_format.current.pap, context);
    if (m_flags.inContentsField) m_paraFormat.rightIndent = 0;
}

// An ordinary paragraph's line feed is appended before the character run closes and so belongs to
// it. The final zero comes after the forced character run and is covered by the paragraph run
// alone.
void CFPartAssembler::EndParagraph(bool last) {
    FlushText();
    if (last) {
        FlushCharRun(true);
        m_builder.Append(u'\0');
        FlushParagraphRun();
        m_tables.FlushPendingRow();
        m_builder.SetTerminated();
    } else if (m_flags.inTable) {
        m_builder.Append(u'\n');
        FlushCharRun();
        // The range counts from 1 and includes the line feed: a paragraph "ab" starting at 10
        // brings the length to 13 and is added as 11 to 13.
        m_tables.AddParagraph(m_builder.ParagraphStart() + 1, m_builder.Length());
        FlushParagraphRun();
    } else {
        m_builder.Append(u'\n');
        FlushCharRun();
        FlushParagraphRun();
        m_tables.FlushPendingRow();
    }
    // These flags hold for one paragraph; inTable and inContentsField stay until they are changed
    // elsewhere.
    m_flags.numbered = m_flags.numberOwnsIndent = m_flags.pageFieldInFrame = false;
    m_paraFormat.numbering = NoNumbering();
    if (m_numbering != nullptr) m_numbering->EndParagraph();
}

// Ends the part much as EndParagraph(true) does, but first selects a font for a paragraph mark, so
// that the forced run takes that font.
void CFPartAssembler::TerminatePart() {
    char16_t mark = u'\r';
    SelectFontForChar(mark);
    FlushText();
    FlushCharRun(true);
    m_builder.Append(u'\0');
    FlushParagraphRun();
    m_tables.FlushPendingRow();
    m_builder.SetTerminated();
    m_flags.numbered = m_flags.numberOwnsIndent = m_flags.pageFieldInFrame = false;
    if (m_numbering != nullptr) m_numbering->EndParagraph();
}

const CWSep* CFPartAssembler::CurrentSection() const {
    // An index past the end is clamped to the last section: with 3 sections, index 3 gives section
    // 2. The test for zero comes first because Count() - 1 would have no section to name.
    return m_sections.Count() == 0 ? nullptr
                                   : &m_sections.At(std::min(m_sections.CurrentIndex(), m_sections.Count() - 1)).sep;
}

void CFPartAssembler::SetInContentsField(bool inContents) {
    m_flags.inContentsField = inContents;
    // Entering a contents field changes the width limit and the right indent, so the format is
    // rebuilt at once; on leaving, the built format stays until the next build.
    if (inContents) BuildParagraphFormat();
}

void CFPartAssembler::AlignToPageFrame(u16 alignment) {
    // The flag informs later builds, while the line below changes just the alignment bits of the
    // format already built.
    m_flags.pageFieldInFrame = true;
    m_paraFormat.flags = static_cast<u16>(FI_PARAFORMAT::kAlignment.Replace(m_paraFormat.flags, alignment));
}

}  // namespace pvword
