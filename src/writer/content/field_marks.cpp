/*
 * Writes field marks into the text and collects, for each story, the table entries that describe
 * them. Each Put call for a begin, separator or end mark first lists it through ListMark, then
 * writes the character through PutSpecial. Callers describe the open field in Open(), and
 * CloseField uses that to end it. The tables build up across stories and go out in WriteFieldPlcs,
 * once the story lengths are in the FIB.
 */
#include "writer/content/field_marks.h"

#include "platform/base/arithmetic.h"

namespace pvword::fltexp {
namespace {

// The head of a field's record in "Data" (form-field data, a hyperlink object); readers take only its lengths.
struct DataRecordHeader {
    le32 totalLength;  // the header included
    le16 headerLength;
    Reserved<62> reserved6;
};
// The header is written as raw bytes and its size goes into both length fields, so 4 + 2 + 62 must
// add up without padding.
static_assert(sizeof(DataRecordHeader) == 68);

// Indexed by FieldStory, so the order must match that enum.
constexpr FibSlot kTableSlots[kFieldStoryCount] = {FibSlot::kPlcfFldMom, FibSlot::kPlcfFldHdr, FibSlot::kPlcfFldTxbx,
                                                   FibSlot::kPlcffldHdrTxbx};

// The CP that closes a story's table: the main text's length, or a later story's with its two closing marks.
u32 ClosingCp(const Fib& fib, FieldStory story) {
    const FibRgLw97& lengths = fib.rgLw97;
    switch (story) {
        case FieldStory::kMainText: return lengths.ccpText;
        case FieldStory::kHeaders: return lengths.ccpHdd + 2;
        case FieldStory::kTextBoxes: return lengths.ccpTxbx + 2;
        case FieldStory::kHeaderTextBoxes: return lengths.ccpHdrTxbx + 2;
    }
    return 0;
}

}  // namespace

bool BreaksStructure(char16_t unit) {
    switch (unit) {
        case 0x07:
        case 0x0A:
        case 0x0D:
        case field_mark::kBegin:
        case field_mark::kSeparator:
        case field_mark::kEnd: return true;
        default: return false;
    }
}

RunFlags MarkFlags() {
    RunFlags flags;
    flags.picture = flags.special = true;
    return flags;
}

RunFlags DataFlags() {
    RunFlags flags = MarkFlags();
    flags.hiddenFieldCode = flags.data = true;
    return flags;
}

void CFFieldMarks::StartStory(std::optional<FieldStory> story, u32 storyStartCp) {
    m_story = story;
    m_storyStartCp = storyStartCp;
    // This writes no end mark, so a field still open in the story before must be closed first.
    ResetFieldState();
}

void CFFieldMarks::ListMark(Fld fld) {
    if (m_open.unlisted || !m_story) return;
    FieldTable& table = m_tables[size_t(*m_story)];
    // The mark has not been written yet, so the current CP is the one it will take. Listing after
    // PutSpecial would put each entry one character late.
    table.cps.push_back(m_tools.text.Cp() - m_storyStartCp);
    table.flds.push_back(fld);
}

void CFFieldMarks::PutFieldBegin(u8 flt, u8 flags) {
    // The flag goes into the table entry alone: with kBeginFlag it holds 0x93, while the text gets
    // 0x13.
    ListMark({static_cast<u8>(field_mark::kBegin + flags), flt});
    PutSpecial(field_mark::kBegin, MarkFlags(), 0);
}

void CFFieldMarks::PutFieldSeparator(RunFlags flags, u32 pictureLocation) {
    ListMark({field_mark::kSeparator, field_mark::kSeparatorFlags});
    PutSpecial(field_mark::kSeparator, flags, pictureLocation);
}

void CFFieldMarks::PutFieldEnd() {
    ListMark(m_open.end);
    PutSpecial(field_mark::kEnd, MarkFlags(), 0);
}

void CFFieldMarks::CloseField() {
    if (m_open.noProofing) m_tools.baseFlags.languageFixed = m_tools.chp.flags.languageFixed = false;
    if (m_open.endPending) PutFieldEnd();
    // Must come last: the end mark still needs the field's `end`, `unlisted` and hidden-code
    // state.
    ResetFieldState();
}

void CFFieldMarks::ResetFieldState() {
    m_open = OpenField{};
    m_tools.baseFlags.hiddenFieldCode = m_tools.chp.flags.hiddenFieldCode = false;
}

// The pending text takes the properties that `chp` holds now, so call this before changing them.
void CFFieldMarks::CloseRun() { m_tools.pages.FlushChpx(m_tools.chp, m_tools.characterStyle, m_tools.text.Fc()); }

void CFFieldMarks::PutInstruction(WStringView text) {
    for (const char16_t unit : text) {
        // A dropped unit takes up no CP.
        if (BreaksStructure(unit)) continue;
        m_tools.text.Put(unit);
        m_tools.text.FlushIfFull();
    }
}

// The flags given join those of the run (the open field's among them) for this one character.
void CFFieldMarks::PutSpecial(char16_t unit, RunFlags flags, u32 pictureLocation) {
    // Text before the mark is closed off with its own properties first; the second CloseRun gives
    // the mark its run before the saved state returns.
    CloseRun();
    FE_CHP& chp = m_tools.chp;
    const RunFlags saved = chp.flags;
    const u32 savedPicture = chp.picturePosition;
    // Flags are only added, while the picture location is replaced. A flag passed in has an effect
    // only if it is merged here.
    chp.flags.picture |= flags.picture;
    chp.flags.special |= flags.special;
    chp.flags.embeddedObject |= flags.embeddedObject;
    chp.flags.hiddenFieldCode |= flags.hiddenFieldCode;
    chp.flags.data |= flags.data;
    chp.flags.languageFixed |= flags.languageFixed;
    chp.picturePosition = pictureLocation;
    m_tools.text.Put(unit);
    CloseRun();
    chp.flags = saved;
    chp.picturePosition = savedPicture;
}

u32 CFFieldMarks::AppendDataRecord(ByteSpan body) {
    WordStream& data = m_tools.data;
    if (!data.Exists()) data.Create();
    const u32 offset = data.End();
    // A 10-byte body gives 78. A total that does not fit in 32 bits raises an internal error.
    const u32 total = Narrow<u32>(i64{sizeof(DataRecordHeader)} + static_cast<i64>(body.size()), ErrorCode::kInternal);
    data.Appender().Write(DataRecordHeader{total, sizeof(DataRecordHeader), {}}).Append(body);
    return offset;
}

void CFFieldMarks::WriteFieldPlcs(WordStream& table, FibImage& fib) const {
    for (size_t story = 0; story < kFieldStoryCount; ++story) {
        const FieldTable& entries = m_tables[story];
        // A story without marks gets no table, and its FIB slot is not touched.
        if (entries.flds.empty()) continue;
        const u32 fc = table.End();
        ByteWriter out = table.Appender();
        for (const u32 cp : entries.cps) out.U32(cp);
        // One more CP than there are marks: three marks make four CPs and three Flds, 16 + 6 = 22
        // bytes.
        out.U32(ClosingCp(fib.Fields(), FieldStory(story)));
        for (const Fld fld : entries.flds) out.Write(fld);
        fib.SetSlot(kTableSlots[story], fc, table.End() - fc);
    }
}

}  // namespace pvword::fltexp
