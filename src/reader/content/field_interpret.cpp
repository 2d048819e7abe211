#include "common/field_keywords.h"
#include "common/format_names.h"
#include "common/wide_string.h"
#include "platform/base/byte_reader.h"
#include "reader/content/field_reader.h"

namespace pvword {

// The instruction without surrounding spaces and a leading backslash, cut into keyword and arguments. The
// arguments stand in the frame's instruction.
struct FieldInstruction {
    WString keyword;  // upper-cased
    WStringView arguments;
    bool empty = false;
};

namespace {

using namespace field_flag;

// What settling a field's type gives instead of a type: the interpretation stops, or the field is not kept after all.
constexpr u32 kSettledStop = 0xFFFFFFFF, kSettledWithdraw = 0xFFFFFFFE;

WStringView WithoutSpaces(WStringView text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == WStringView::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') + 1 - first);
}

FieldInstruction SplitInstruction(WStringView text) {
    FieldInstruction instruction;
    text = WithoutSpaces(text);
    if (!text.empty() && text.front() == u'\\') text.remove_prefix(1);
    instruction.empty = text.empty();
    const size_t end = std::min(text.find_first_of(u" \\\""), text.size());
    instruction.keyword = text.substr(0, end);
    WStrToUpperAscii(instruction.keyword);
    instruction.arguments = WithoutSpaces(text.substr(end));
    return instruction;
}

// A frame position relative to the margins gives a page number its paragraph's alignment.
std::optional<u16> FrameAlignment(i32 dxaAbs) {
    switch (dxaAbs) {
        case CWPap::kFrameCentre: return FI_PARAFORMAT::kCentred;
        case CWPap::kFrameRight:
        case CWPap::kFrameOutside: return FI_PARAFORMAT::kRight;
        case CWPap::kFrameInside: return FI_PARAFORMAT::kLeft;
        default: return std::nullopt;
    }
}

}  // namespace

u32 HostNumberFormat(i32 nfc) {
    switch (nfc) {
        case 1: return 6;   // upper-case Roman
        case 2: return 7;   // lower-case Roman
        case 3: return 5;   // upper-case letters
        case 4: return 4;   // lower-case letters
        case 23: return 2;  // bullets
        default: return 3;  // Arabic
    }
}

void CFFieldReader::InterpretFieldCode() {
    FI_FIELD& frame = *m_frame;
    m_unmarkedField = false;
    frame.flags &= ~kInterpret;
    InterpretInstruction(frame, SplitInstruction(frame.instruction));
    frame.instruction.clear();  // its memory serves the next field
}

void CFFieldReader::InterpretInstruction(FI_FIELD& frame, const FieldInstruction& instruction) {
    if (instruction.empty && (frame.flt == kFieldUntyped || frame.flt == kFieldTypeless)) frame.flags |= kSkip;
    if (instruction.keyword.empty()) return WithdrawField(frame);
    const u32 type = SettleFieldType(frame, instruction.keyword);
    if (type == kSettledWithdraw) return WithdrawField(frame);
    if (type == kSettledStop) return;
    if (m_sink.Records().Open().id == 0) m_openFieldType = type;
    if (!frame.Has(kKeepFlags)) return InterpretOrdinaryField(frame, instruction.keyword, instruction.arguments);
    InterpretKeptField(frame, type, instruction.arguments);
}

// The type that the field is interpreted as. A field that stored no type (0) is only ever kept; an unmarked one (2)
// takes a few types from its keyword and is otherwise left alone.
u32 CFFieldReader::SettleFieldType(FI_FIELD& frame, WStringView keyword) {
    const bool keep = frame.Has(kKeepFlags);
    const u32 known = FieldTypeFromKeyword(keyword);
    if (frame.flt == kFieldUntyped) {
        if (!keep) return kSettledStop;
        const u32 type = known == kFieldUntyped ? kFieldRef : known;
        frame.flt = static_cast<u8>(type);
        return KeepFieldAsField(type) ? type : kSettledWithdraw;
    }
    if (frame.flt != kFieldUnmarked) return frame.flt;
    m_unmarkedField = true;
    switch (known) {
        case kFieldHyperlink: frame.flt = kFieldHyperlink; return known;
        case kFieldSymbol:
            if (m_kind != ImportFormatKind::kWinWord1 && m_kind != ImportFormatKind::kWinWord2) return kSettledWithdraw;
            frame.flt = kFieldSymbol;
            return known;
        case kFieldShape: frame.flt = kFieldShape; return keep ? known : kSettledStop;
        case kFieldPrivate:
            frame.flt = kFieldPrivate;
            frame.flags |= kSkip;
            return kSettledWithdraw;
        case kFieldUntyped:
            if (!keep) return known;
            frame.flt = kFieldRef;
            return kFieldRef;
        default: return known;
    }
}

void CFFieldReader::InterpretOrdinaryField(FI_FIELD& frame, WStringView keyword, WStringView arguments) {
    switch (frame.flt) {
        case kFieldSet:
        case kFieldAsk: frame.flags |= kSkip; return;
        case kFieldNumPages:
            PlaceNumPagesField(static_cast<u32>(NumberFormatFromSwitches(arguments, 0)));
            frame.flags |= kReopenRun | kSkip;
            return;
        case kFieldPage: {
            const CWSep* section = m_sink.CurrentSection();
            const i32 nfc = NumberFormatFromSwitches(arguments, section != nullptr ? section->nfcPgn : 0);
            PlacePageField(static_cast<u32>(nfc), true);
            frame.flags |= kReopenRun | kSkip;
            return;
        }
        case kFieldSymbol: return ReadSymbolField(arguments);
        case kFieldHyperlink: return ParseHyperlinkField(frame, keyword == u"HYPERLINK" ? arguments : WStringView());
        default: return;
    }
}

// A link covers the field's result: it opens at the separator and closes with the end mark. A keyword in another
// language leaves the link to the stored hyperlink object.
void CFFieldReader::ParseHyperlinkField(FI_FIELD& frame, WStringView arguments) {
    const bool canLink = m_sink.Records().Open().id == 0 && frame.state == FieldState::kResult &&
                         m_caller.HasOption(PV_OPTION_HYPERLINKS);
    if (!canLink) return;
    const std::optional<HyperlinkTarget> target = m_hyperlinks.TargetOfField(arguments, frame);
    if (!target) return;
    const u16 id = OpenNewRecord(target->kind);
    m_sink.Records().Add({id, target->kind, 0, target->data});
    frame.flags |= kRecordCovers;
}

void CFFieldReader::InterpretKeptField(FI_FIELD& frame, u32 fieldType, WStringView arguments) {
    if (frame.Has(kCandidate) && !frame.Has(kKept)) {
        m_sink.FlushCharRun();
        OpenNewRecord(HostPartKind::kField);
        frame.flags |= kKept | kRecordCovers;
    }
    if (IsFormFieldType(fieldType)) {
        m_formField.SetKindFromFieldType(fieldType);
        if (frame.Has(kHasData)) ReadFormFieldData(frame, fieldType);
    }
    BuildHostFieldCode(fieldType, arguments);
}

// The form field's settings ([MS-DOC] FFData) follow a header in the "Data" stream. A damaged record leaves the
// field without them; it is passed on all the same.
void CFFieldReader::ReadFormFieldData(const FI_FIELD& frame, u32 fieldType) {
    try {
        ByteReader reader = ByteReader(m_data, ErrorCode::kRead).At(frame.dataPosition);
        const u32 lcb = reader.U32();
        const u16 cbHeader = reader.U16();
        if (lcb <= 6 || lcb <= cbHeader) return;
        const ByteSpan ffData = reader.Seek(u64{frame.dataPosition} + cbHeader).Take(lcb - cbHeader);
        m_formField.ReadFfData6(ffData);
    } catch (const CFError&) {
        m_formField.SetKindFromFieldType(fieldType);
    }
}

void CFFieldReader::WithdrawField(FI_FIELD& frame) {
    frame.instruction.clear();
    frame.flags &= ~kInterpret;
    if (frame.Has(kKept)) WithdrawPartRecord(m_sink.Builder(), m_sink.Records(), m_sink.Records().Open().id);
    frame.flags &= ~(kKept | kCandidate | kRecordCovers);
}

u16 CFFieldReader::OpenNewRecord(HostPartKind kind) {
    CFPartRecords& records = m_sink.Records();
    const u16 id = records.NextId();
    records.SetOpen({id, 0, static_cast<u8>(kind)});
    return id;
}

// The record sits on an empty run of its own at the field's place.
void CFFieldReader::PlaceRecordOnOwnRun(HostPartKind kind, u32 value) {
    const u16 id = OpenNewRecord(kind);
    m_sink.Records().Add({id, kind, value, {}});
    m_sink.FlushCharRun(true);
    ResetOpenRecord();
}

// Page numbers and counts are the host's to fill in, and only in headers and footers.
void CFFieldReader::PlacePageField(u32 nfc, bool isFieldCode) {
    const CWSep* section = m_sink.CurrentSection();
    if (section == nullptr || m_sink.Records().Open().id != 0) return;
    if (m_sink.CurrentStory() != StoryKind::kHeaders) return;
    m_sink.FlushCharRun();
    const Vector<FI_CHARRUN>& runs = m_sink.Builder().CharRuns();
    if (!runs.empty() && runs.back().count == 0) return;
    const std::optional<u16> alignment = FrameAlignment(m_current.pap.dxaAbs);
    if (isFieldCode && alignment && m_sink.Builder().AtParagraphStart()) m_sink.AlignToPageFrame(*alignment);
    const u32 value = HostPartRecord::kNumberFormat.Holding(HostNumberFormat(static_cast<i32>(nfc))) |
                      HostPartRecord::kFirstPage.Holding(section->pgnStart);
    PlaceRecordOnOwnRun(HostPartKind::kPageNumber, value);
}

void CFFieldReader::PlaceNumPagesField(u32 nfc) {
    if (m_sink.CurrentStory() != StoryKind::kHeaders || m_sink.Records().Open().id != 0) return;
    m_sink.FlushCharRun();
    const Vector<FI_CHARRUN>& runs = m_sink.Builder().CharRuns();
    if (!runs.empty() && runs.back().count == 0) return;
    PlaceRecordOnOwnRun(HostPartKind::kPageCount,
                        HostPartRecord::kNumberFormat.Holding(HostNumberFormat(static_cast<i32>(nfc))));
}

}  // namespace pvword
