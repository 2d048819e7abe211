/*
 * Follows the fields of a text through their begin, separator and end marks, holding one frame for
 * each open field on a stack. The begin mark sets flags that decide whether the field is skipped,
 * interpreted or covered by a record; while the instruction is read, characters are collected or
 * dropped according to them. The separator turns the frame to its result, and the end mark closes
 * the record and pops the frame. Text position, character runs and the open record are shared with
 * the sink, so pending text is flushed before a position is noted.
 */
#include "reader/content/field_reader.h"

#include "common/field_keywords.h"

namespace pvword {
namespace {

using namespace field_flag;

bool IsBlank(char16_t ch) { return ch == u' ' || ch == 0xA0; }

}  // namespace

// The string is moved out and back around the reset, so that a reused frame can keep the buffer of
// its earlier instruction.
void FI_FIELD::Clear() {
    WString kept = std::move(instruction);
    kept.clear();
    *this = FI_FIELD{};
    instruction = std::move(kept);
}

// The sink, current state, fonts, caller parameters and hyperlinks are held by reference and must
// outlive the reader; the services struct itself need not.
CFFieldReader::CFFieldReader(const FieldReaderServices& services)
    : m_sink(services.sink),
      m_current(services.current),
      m_fonts(services.fonts),
      m_caller(services.caller),
      m_hyperlinks(services.hyperlinks) {}

void CFFieldReader::SetDocument(ImportFormatKind kind, ByteSpan dataStream) {
    m_kind = kind;
    m_data = dataStream;
}

bool CFFieldReader::KeepFieldAsField(u32 fieldType) const {
    return m_caller.KeepFieldAsField(fieldType, m_sink.CurrentStory() == StoryKind::kHeaders);
}

// The stack grows by one frame at a time, only at a begin mark: its depth is bounded by the marks read.
FI_FIELD& CFFieldReader::PushField() {
    ++m_depth;
    // Growing may move the frames, so no pointer or reference to a frame survives a push; m_frame
    // is set after it. The first field gets depth 1, which makes the vector two entries long.
    if (m_depth >= m_frames.size()) m_frames.resize(m_depth + 1);
    m_frame = &m_frames[m_depth];
    m_frame->Clear();
    return *m_frame;
}

// Needs an open frame, as the depth would wrap below zero; OnFieldEnd returns early on an end mark
// without one.
void CFFieldReader::PopField() {
    m_frame->instruction.clear();
    --m_depth;
    m_frame = m_depth == 0 ? nullptr : &m_frames[m_depth];
}

void CFFieldReader::ResetOpenRecord() {
    m_sink.Records().CloseOpen();
    m_openFieldType = 0;
}

void CFFieldReader::OnFieldBegin(u32 cp) {
    const Fld fld = m_tables.Find(cp);
    FI_FIELD& frame = PushField();
    frame.ch = fld.ch;
    frame.flt = fld.flt;
    if (m_depth > 1) {
        const FI_FIELD& parent = m_frames[m_depth - 1];
        // Inherited from parent to child, so a field at any depth below a kept or candidate one
        // opens no record of its own.
        if (parent.Has(kKept | kCandidate | kInsideKept)) frame.flags |= kInsideKept;
        // A field nested in an instruction or a dropped result is dropped whole. It leaves before
        // any run or record is touched, and its end mark merely pops the frame.
        if (parent.Has(kSkip) || parent.state == FieldState::kInstruction) {
            frame.flags |= kSkip;
            return;
        }
    }
    m_sink.FlushText();
    frame.runIndex = TextPosition();
    if (m_sink.Records().Open().id == 0) BeginRecordsOfField(frame);
    // Asked again, as BeginRecordsOfField may just have opened a record. A PAGE field inside
    // another field's record gets no kInterpret, so its stored result flows into the text.
    const bool recordOpen = m_sink.Records().Open().id != 0;
    switch (frame.flt) {
        case kFieldTypeless:
        case kFieldUnmarked:
        case kFieldPage:
        case kFieldHyperlink:
            if (!recordOpen) frame.flags |= kInterpret;
            break;
        case kFieldNumPages:
            // In headers and footers the host counts the pages itself; elsewhere the stored count is shown.
            if (!recordOpen && m_sink.CurrentStory() == StoryKind::kHeaders) frame.flags |= kInterpret;
            break;
        case kFieldGotoButton:
        case kFieldMacroButton: frame.flags |= kButton | kShowPicture | kInterpret; break;
        case kFieldSymbol:
            CheckSecondSymbol(frame);
            frame.flags |= kInterpret;
            break;
        case kFieldPrivate: frame.flags |= kSkip; break;
        default: break;  // form fields that are not kept show their results as plain text
    }
}

// A field that may travel to the host as a field: a typeless one is a candidate that its keyword settles; a kept
// type opens its field-code record at once.
void CFFieldReader::BeginRecordsOfField(FI_FIELD& frame) {
    // The text before the field gets its own run first, so that a record opened below does not
    // cover it.
    m_sink.FlushCharRun();
    m_openFieldType = frame.flt;
    const CWChp& chp = m_current.chp;
    if (frame.Has(kInsideKept) || chp.fVanish || chp.fRMarkDel || !m_caller.HasOption(PV_OPTION_KEEP_FIELDS)) return;
    if (frame.flt == kFieldUntyped || frame.flt == kFieldUnmarked) {
        frame.flags |= kCandidate | kInterpret;
    } else if (KeepFieldAsField(frame.flt)) {
        CFPartRecords& records = m_sink.Records();
        records.SetOpen({records.NextId(), 0, static_cast<u8>(HostPartKind::kField)});
        frame.flags |= kKept | kRecordCovers | kInterpret;
    }
}

// An unmarked SYMBOL field leaves its character behind it; Word may store a second copy of the field right there.
void CFFieldReader::CheckSecondSymbol(FI_FIELD& frame) {
    const auto marker = m_symbolMarker;
    m_symbolMarker.reset();
    if (marker != std::pair{m_sink.Builder().Resets(), frame.runIndex}) return;
    frame.flags |= kSkip;
    if (!frame.Has(kKept)) return;
    // Without kRecordCovers, OnFieldEnd will not try to end the record withdrawn here.
    frame.flags &= ~(kKept | kRecordCovers | kInterpret);
    WithdrawPartRecord(m_sink.Builder(), m_sink.Records(), m_sink.Records().Open().id);
}

void CFFieldReader::OnFieldSeparator(u32) {
    if (m_frame == nullptr) return;
    FI_FIELD& frame = *m_frame;
    frame.state = FieldState::kResult;
    // A button that is not kept, a candidate or inside a kept field had kInterpret only to get its
    // instruction scanned; its code is not interpreted.
    if ((frame.flags & (kButton | kKept | kCandidate | kInsideKept)) == kButton) frame.flags &= ~kInterpret;
    m_sink.FlushText();
    // From here runIndex marks the start of the result rather than of the field. If it is 40 and
    // the position is still 40 at the end mark, the result is empty.
    frame.runIndex = TextPosition();
    const CWChp& chp = m_current.chp;
    if (chp.fObj) {
        frame.objectPosition = chp.fcPic;
        frame.objectKind = chp.fOle2 ? 2 : 1;
    }
    if (frame.flt == kFieldToc && m_depth == 1 && m_sink.StoryKept()) return m_sink.SetInContentsField(true);
    // ReadSymbolField inserts the symbol only if the result is empty, which is not known before
    // the end mark.
    if (frame.flt == kFieldSymbol) return;  // interpreted at its end
    if (frame.Has(kInterpret)) InterpretFieldCode();
}

void CFFieldReader::OnFieldEnd(u32) {
    if (m_frame == nullptr) return;
    FI_FIELD& frame = *m_frame;
    frame.state = FieldState::kEnded;
    // Repeated from the separator, because a field may end without one and would come here with
    // its flags unchanged.
    if ((frame.flags & (kButton | kKept | kCandidate | kInsideKept)) == kButton) frame.flags &= ~kInterpret;
    if (frame.Has(kInterpret)) InterpretFieldCode();
    if (frame.flt == kFieldToc && m_depth == 1) m_sink.SetInContentsField(false);
    if (frame.Has(kRecordCovers)) EndRecordOfResult(frame);
    PopField();
}

void CFFieldReader::EndRecordOfResult(FI_FIELD& frame) {
    CFPartBuilder& builder = m_sink.Builder();
    CFPartRecords& records = m_sink.Records();
    // The record was carried into a part that has received neither text nor runs, so there is
    // nothing here for it to cover.
    if (records.CarriedOver() && builder.CharRuns().empty() && builder.Empty()) {
        records.DropCarryOver();
        return ResetOpenRecord();
    }
    const bool linkLike = frame.flt == kFieldHyperlink || IsFormFieldType(frame.flt);
    if (frame.Has(kKept) && !linkLike) {
        // Forced, so that the record gets a run even when the result is empty.
        m_sink.FlushCharRun(true);
        return ResetOpenRecord();
    }
    const bool keptForm = IsFormFieldType(frame.flt) && records.Open().kind == static_cast<u8>(HostPartKind::kField);
    if (frame.flt != kFieldHyperlink && !keptForm) return;
    CloseResultRecord(frame);
    ResetOpenRecord();
}

// The record owns at least one run: an empty result gets an empty run, or a space where the empty run before it
// belongs to another record.
void CFFieldReader::CloseResultRecord(FI_FIELD& frame) {
    CFPartBuilder& builder = m_sink.Builder();
    const AttachedRecord open = m_sink.Records().Open();
    m_sink.FlushCharRun();
    if (frame.runIndex != TextPosition()) return;
    Vector<FI_CHARRUN>& runs = builder.CharRuns();
    if (!runs.empty() && runs.back().recordId == open.id) return;
    if (!runs.empty() && runs.back().count == 0) {
        FI_CHARRUN& last = runs.back();
        // An empty run without a record is taken over instead of adding a second one. If it has
        // record 3 while record 4 is open, a space is appended and the flush below gives it a run.
        if (last.recordId == 0) {
            last.recordId = open.id;
            last.recordFlag = open.flag;
            last.recordKind = open.kind;
            return;
        }
        builder.Append(u' ');
    }
    m_sink.FlushCharRun(true);
}

bool CFFieldReader::TakesCharacter(char16_t ch) {
    if (m_frame == nullptr) return false;
    if (m_frame->Has(kSkip)) return true;
    if (m_frame->state != FieldState::kInstruction) return false;
    // Without kInterpret the character is dropped uncollected. Otherwise the scan stores it and
    // returns true only for display text, which the negation hands back to the text.
    return !m_frame->Has(kInterpret) || !ScanFieldInstruction(ch);
}

size_t CFFieldReader::TakesPlainStretch(WStringView stretch) {
    if (m_frame == nullptr) return 0;
    FI_FIELD& frame = *m_frame;
    if (frame.Has(kSkip)) return stretch.size();
    if (frame.state != FieldState::kInstruction) return 0;
    if (!frame.Has(kInterpret)) return stretch.size();
    if (frame.flt == kFieldMacroButton) return 0;
    frame.instruction.append(stretch);  // what ScanFieldInstruction does for any other field
    return stretch.size();
}

bool CFFieldReader::TakesInstructionPicture() {
    if (m_frame == nullptr) return false;
    FI_FIELD& frame = *m_frame;
    if (frame.Has(kSkip)) return true;
    if (frame.state != FieldState::kInstruction) return false;
    // Only the first picture character with fData set gives the data position; later ones leave it
    // alone.
    if (m_current.chp.fData && !frame.Has(kHasData)) {
        frame.flags |= kHasData;
        frame.dataPosition = m_current.chp.fcPic;
    }
    if (frame.Has(kInterpret)) ScanFieldInstruction(u'\x01');
    if (!frame.Has(kShowPicture)) return true;
    // Cleared at its first use, so a button shows one picture and further ones in its instruction
    // are taken.
    frame.flags &= ~kShowPicture;
    return false;
}

void CFFieldReader::BeforeText() {
    if (m_frame != nullptr && m_frame->Has(kReopenRun)) ReopenFieldRun();
}

void CFFieldReader::OnShapePlaced() {
    if (m_frame != nullptr && m_frame->flt == kFieldShape && m_frame->state == FieldState::kResult) {
        // The rest of the result is now swallowed by TakesCharacter, and fields that begin in it
        // are skipped through their parent's flag.
        m_frame->flags |= kSkip;
    }
}

// The macro name of a MACROBUTTON field is followed by the text that the button shows; a switch ends it.
bool CFFieldReader::ScanFieldInstruction(char16_t ch) {
    FI_FIELD& frame = *m_frame;
    frame.instruction.push_back(ch);
    const CWChp& chp = m_current.chp;
    // Control, hidden and deleted characters are stored in the instruction but do not move the
    // scan.
    if (frame.flt != kFieldMacroButton || ch < u' ' || chp.fVanish || chp.fRMarkDel) return false;
    MacroScan& scan = frame.scanState;
    // Inside a quoted name a backslash is part of the name and does not stop the scan.
    const bool quotedName = scan == MacroScan::kMacroName && frame.quoteChar != u' ';
    if (ch == u'\\' && scan != MacroScan::kBeforeKeyword && scan != MacroScan::kStopped && !quotedName) {
        scan = MacroScan::kStopped;
    }
    // For MACROBUTTON Run Click, M enters the keyword, the blank ends it, R starts the name, the
    // blank after Run ends that, and C is the first character returned as display text.
    switch (scan) {
        case MacroScan::kStopped: return false;
        case MacroScan::kBeforeKeyword:
            if (ch != u' ') scan = MacroScan::kKeyword;
            return false;
        case MacroScan::kKeyword:
            if (IsBlank(ch)) scan = MacroScan::kAfterKeyword;
            if (ch >= u'0' && ch <= u'9') scan = MacroScan::kMacroName;
            return false;
        case MacroScan::kAfterKeyword:
            if (IsBlank(ch)) return false;
            if (ch == u'"' || ch == u'\'') frame.quoteChar = ch;
            scan = MacroScan::kMacroName;
            return false;
        case MacroScan::kMacroName:
            // An opening quotation mark has set quoteChar, so blanks within a quoted name do not
            // end it.
            if (ch == frame.quoteChar) scan = MacroScan::kAfterMacroName;
            return false;
        case MacroScan::kAfterMacroName:
            if (IsBlank(ch)) return false;
            scan = MacroScan::kDisplayText;
            return true;
        case MacroScan::kDisplayText: return true;
    }
    return false;
}

// After a record was placed on a run of its own, the field's text continues the run of the record before it.
void CFFieldReader::ReopenFieldRun() {
    // Cleared before the checks, so the attempt is made once even if they fail.
    m_frame->flags &= ~kReopenRun;
    CFPartBuilder& builder = m_sink.Builder();
    CFPartRecords& records = m_sink.Records();
    if (records.Open().id != 0 || builder.CharRuns().empty() || builder.GrewSinceRunClosed()) return;
    const FI_CHARRUN& last = builder.CharRuns().back();
    if (last.recordId == 0) return;
    const size_t before = builder.CharRuns().size();
    // Opening the last run's record again makes the forced flush create a run with the same record
    // and the current format.
    records.SetOpen({last.recordId, last.recordFlag, last.recordKind});
    m_sink.FlushCharRun(true);
    ResetOpenRecord();
    if (builder.CharRuns().size() > before) MergeReopenedRun();
}

void CFFieldReader::MergeReopenedRun() {
    CFPartBuilder& builder = m_sink.Builder();
    Vector<FI_CHARRUN>& runs = builder.CharRuns();
    FI_CHARRUN& reopened = runs.back();
    // Copied, because the erase below removes this run and shifts the reopened one into its place;
    // the reference to that one is not used afterwards.
    const FI_CHARRUN earlier = runs[runs.size() - 2];
    if (earlier.recordId != reopened.recordId) return;
    // The later run absorbs the earlier: first 10 with count 3, followed by an empty run at 13,
    // becomes a single run with first 10 and count 3.
    reopened.first = earlier.first;
    reopened.count = static_cast<u16>(reopened.count + earlier.count);
    runs.erase(runs.end() - 2);
    if (earlier.format != runs.back().format) builder.DropUnusedCharFormat(earlier.format);
}

}  // namespace pvword
