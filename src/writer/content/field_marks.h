#pragma once

#include <array>
#include <optional>

#include "platform/base/record.h"
#include "writer/file/fib_image.h"
#include "writer/format/property_state.h"
#include "writer/text/formatted_pages.h"
#include "writer/text/text_stream.h"

// The marks of Word's fields (0x13 begin, 0x14 separator, 0x15 end), the one field that the writer holds open at a
// time, and the field tables ([MS-DOC] PlcFld) of the stories that have them.
namespace pvword::fltexp {

// The stories that carry field tables, in the order in which their tables are written.
enum class FieldStory : u8 { kMainText, kHeaders, kTextBoxes, kHeaderTextBoxes };
constexpr size_t kFieldStoryCount = 4;

// [MS-DOC] 2.9.87 Fld: a mark's character with its flag bits, then the field type (begin) or the field's flags (end).
struct Fld {
    u8 fldch;
    u8 grffld;

    friend bool operator==(const Fld&, const Fld&) = default;
};
static_assert(sizeof(Fld) == 2);

namespace field_mark {
constexpr char16_t kBegin = 0x13;
constexpr char16_t kSeparator = 0x14;
constexpr char16_t kEnd = 0x15;
// The character whose picture location points at a field's data in "Data".
constexpr char16_t kData = 0x01;
constexpr u8 kSeparatorFlags = 0xFF;
// fldch of the begin mark of a field that Word itself never shows unlocked (kind-8 fields, SHAPE).
constexpr u8 kBeginFlag = 0x80;
// grffld of an end mark: fHasSep, and fPrivateResult for form fields that are not edited as text.
constexpr u8 kHasSeparator = 0x80;
constexpr u8 kPrivateResult = 0x20;
constexpr u8 kFormEnd = 0x95;
}  // namespace field_mark

// A cell or paragraph mark, or a field mark: characters that the host's text of an instruction may hold but that
// would break the document's structure there.
bool BreaksStructure(char16_t unit);

// What a mark's run is beside its formatting: every mark is a special character of its own run.
RunFlags MarkFlags();
// A character whose picture location points at a field's data record: hidden field code that is data.
RunFlags DataFlags();

// What the marks write with: the text, its runs and the run state that every written run takes.
struct FieldTools {
    CFTextStream& text;
    CFFormattedPages& pages;
    FE_CHP& chp;
    const FE_FORMAT& characterStyle;
    RunFlags& baseFlags;  // what every run of the open field carries: hidden field code, no proofing
    WordStream& data;
};

// The field that is open: the part record it stands for and what its end will be.
struct OpenField {
    u16 recordId = 0;
    u8 recordKind = 0;
    Fld end{field_mark::kEnd, 0};
    bool resultSupplied = false;  // the host's characters are not written; the writer wrote its own result
    bool noProofing = false;      // a form text field turned no-proofing on for its result
    bool endPending = false;
    bool unlisted = false;  // marks go into the text without entries in the field table
};

class CFFieldMarks {
public:
    explicit CFFieldMarks(FieldTools tools) : m_tools(tools) {}

    // A story begins at this CP; the marks of stories without a field table are written but not listed.
    void StartStory(std::optional<FieldStory> story, u32 storyStartCp);

    OpenField& Open() { return m_open; }
    const OpenField& Open() const { return m_open; }

    // flags is 0, or field_mark::kBeginFlag.
    void PutFieldBegin(u8 flt, u8 flags = 0);
    void PutFieldSeparator(RunFlags flags, u32 pictureLocation = 0);
    void PutFieldEnd();

    // Ends the open field (its end mark when one is pending) and forgets it.
    void CloseField();
    // Forgets the open field without writing anything: a story begins.
    void ResetFieldState();

    // Closes the pending run, so that what follows starts a run of its own.
    void CloseRun();
    // Instruction text: the characters that would break the document's structure are left out.
    void PutInstruction(WStringView text);
    // A special character in a run of its own.
    void PutSpecial(char16_t unit, RunFlags flags, u32 pictureLocation);
    // A record of "Data" for the field: a 68-byte header and the body; returns its offset.
    u32 AppendDataRecord(ByteSpan body);
    // Points the field at a data record with the 0x01 character.
    void PutDataReference(u32 offset) { PutSpecial(field_mark::kData, DataFlags(), offset); }

    // [MS-DOC] PlcfFldMom, PlcfFldHdr, PlcfFldTxbx and PlcffldHdrTxbx at the end of "1Table", each with its last CP.
    void WriteFieldPlcs(WordStream& table, FibImage& fib) const;

private:
    struct FieldTable {
        Vector<u32> cps;
        Vector<Fld> flds;
    };

    void ListMark(Fld fld);

    FieldTools m_tools;
    OpenField m_open;
    std::array<FieldTable, kFieldStoryCount> m_tables;
    std::optional<FieldStory> m_story = FieldStory::kMainText;
    u32 m_storyStartCp = 0;
};

}  // namespace pvword::fltexp
