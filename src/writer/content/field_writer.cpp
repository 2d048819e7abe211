/*
 * Turns the host's part records into Word fields and bookmarks as the text goes by. EnterRun
 * notices a change of record id, ends the open field and hands the matching record to
 * WriteHostField, which picks the writer for its kind. The state shared by these methods is the
 * OpenField in m_marks: it holds the current id and kind, whether the host's characters are
 * replaced, and which end mark is still due. WriteEmbedField stands apart, putting a whole field
 * at once and leaving that state as it found it.
 */
#include "writer/content/field_writer.h"

#include "common/field_keywords.h"

namespace pvword::fltexp {
namespace {

// The host's page-number styles that Word's \* switch can name; any other is Arabic.
struct PageNumberStyle {
    u32 hostFormat;
    WStringView argument;
    char16_t result;
};
constexpr PageNumberStyle kPageNumberStyles[] = {
    {4, u"alphabetic", u'a'},
    {5, u"ALPHABETIC", u'A'},
    {6, u"ROMAN", u'I'},
    {7, u"roman", u'i'},
};
constexpr PageNumberStyle kArabic = {3, u"Arabic", u'1'};

const PageNumberStyle& StyleOfFormat(u32 hostFormat) {
    for (const PageNumberStyle& style : kPageNumberStyles) {
        if (style.hostFormat == hostFormat) return style;
    }
    return kArabic;
}

RunFlags ObjectFlags() {
    RunFlags flags = MarkFlags();
    flags.embeddedObject = true;
    return flags;
}

}  // namespace

// m_hyperlinks keeps references to m_marks, base and properties: it writes into the same open
// field as this class, and the last two must outlive the writer.
CFFieldWriter::CFFieldWriter(FieldTools tools, const CFLinkBase& base, CFHyperlinkProperties& properties)
    : m_tools(tools), m_marks(tools), m_hyperlinks(m_marks, base, properties) {}

void CFFieldWriter::EnterRun(const CFTextBlock& part, const FI_CHARRUN& run) {
    OpenField& open = m_marks.Open();
    if (run.recordId == open.recordId) return;
    m_marks.CloseField();
    open.recordId = run.recordId;
    open.recordKind = run.recordKind;
    if (open.recordId == 0) return;
    for (const HostPartRecordView& record : part.PartRecords()) {
        const u8 kind = static_cast<u8>(record.head.kind.get());
        if (record.head.id == open.recordId && kind != 0 && kind == open.recordKind) {
            WriteHostField(record);
            return;
        }
    }
    // No record has both this id and kind. The id stays set, so later runs with it return at the
    // top without another search.
    open.recordKind = 0;
}

void CFFieldWriter::WriteHostField(const HostPartRecordView& record) {
    switch (record.head.kind.get()) {
        case HostPartKind::kHyperlink:
            if (!m_hyperlinks.WriteHyperlinkField(record.data, LinkKind::kAddress)) m_marks.Open().recordKind = 0;
            return;
        case HostPartKind::kLocationLink:
            if (!m_hyperlinks.WriteHyperlinkField(record.data, LinkKind::kLocationOnly)) m_marks.Open().recordKind = 0;
            return;
        case HostPartKind::kPageNumber: WritePageField(record.head.value, kFieldPage); return;
        case HostPartKind::kPageCount: WritePageField(record.head.value, kFieldNumPages); return;
        case HostPartKind::kBookmark: m_bookmarks.AddBookmark(record.data, m_tools.text.Cp()); return;
        case HostPartKind::kField: WriteFieldFromCode(record.data); return;
        case HostPartKind::kFieldText: WriteFieldFromText(record.data); return;
    }
}

// The writer computes the number itself: the first page's, in the host's style.
void CFFieldWriter::WritePageField(u32 value, u32 fieldType) {
    const PageNumberStyle& style = StyleOfFormat(HostPartRecord::kNumberFormat.Of(value));
    m_marks.CloseRun();
    m_marks.PutFieldBegin(static_cast<u8>(fieldType));
    WString instruction = u" ";
    instruction += FieldKeyword(fieldType);
    instruction += u" \\* ";
    instruction += style.argument;
    instruction += u' ';
    m_marks.PutInstruction(instruction);
    m_marks.CloseRun();
    m_marks.PutFieldSeparator(MarkFlags());
    // One character stands for the number: host format 7 gives the argument roman and the result
    // i, and an unlisted format gives Arabic and 1. resultSupplied then keeps the host's own
    // digits out.
    PutFieldResult(WStringView(&style.result, 1));
    OpenField& open = m_marks.Open();
    open.end.grffld = field_mark::kHasSeparator;
    open.resultSupplied = open.endPending = true;
}

void CFFieldWriter::PutFieldResult(WStringView result) {
    m_tools.text.PutString(result);
    m_marks.CloseRun();
}

void CFFieldWriter::WriteEmbedField(u32 objectNumber, WStringView progId, u32 pictureOffset) {
    // The outer field's state is set aside, since the marks below work on the one OpenField;
    // without this the embedded field would overwrite the end flags of the field around it.
    const OpenField outer = std::exchange(m_marks.Open(), OpenField{});
    m_marks.CloseRun();
    m_marks.PutFieldBegin(kFieldEmbed);
    if (!progId.empty()) {
        WString instruction = u" ";
        instruction += FieldKeyword(kFieldEmbed);
        instruction += u' ';
        instruction += progId;
        instruction += u' ';
        m_marks.PutInstruction(instruction);
        m_marks.CloseRun();
    }
    m_marks.PutFieldSeparator(ObjectFlags(), objectNumber);
    m_marks.PutSpecial(field_mark::kData, MarkFlags(), pictureOffset);
    m_marks.Open().end.grffld = field_mark::kHasSeparator;
    m_marks.PutFieldEnd();
    m_marks.Open() = outer;
}

}  // namespace pvword::fltexp
