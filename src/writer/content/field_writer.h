#pragma once

#include "common/form_field.h"
#include "hostblock/text_block.h"
#include "writer/content/bookmarks.h"
#include "writer/content/field_marks.h"
#include "writer/content/hyperlink_field.h"

// What the host's part records become while the text is written: each host run carries the id of the record that
// covers it, and when that id changes the open field is ended and the new record becomes a Word field (a link, a
// page number or count, a field of the host's own code, a form field), a bookmark, or nothing.
namespace pvword::fltexp {

class CFFieldWriter {
public:
    CFFieldWriter(FieldTools tools, const CFLinkBase& base, CFHyperlinkProperties& properties);

    // A story begins at this CP; stories without a field table get their fields' marks but no table entries.
    void StartStory(std::optional<FieldStory> story, u32 storyStartCp) { m_marks.StartStory(story, storyStartCp); }

    // A host run begins, its formats loaded: a record other than the open one ends the open field and is written.
    void EnterRun(const CFTextBlock& part, const FI_CHARRUN& run);
    // Ends the open field.
    void CloseField() { m_marks.CloseField(); }

    // While the writer wrote the open field's result itself, or the field is hidden code, the host's characters of
    // its runs are left out.
    bool DropsHostText() const { return m_marks.Open().resultSupplied; }

    // [MS-DOC] EMBED field of an embedded object: its class name, the storage "_<objectNumber>" that holds it and
    // its picture in "Data". Opened and ended at once, inside an open field too.
    void WriteEmbedField(u32 objectNumber, WStringView progId, u32 pictureOffset);

    // For the writers of other fields (SHAPE), which use the same marks.
    CFFieldMarks& Marks() { return m_marks; }

    void WriteFieldPlcs(WordStream& table, FibImage& fib) const { m_marks.WriteFieldPlcs(table, fib); }
    void WriteBookmarks(WordStream& table, FibImage& fib) const { m_bookmarks.WriteBookmarks(table, fib); }

private:
    void WriteHostField(const HostPartRecordView& record);
    void WritePageField(u32 value, u32 fieldType);
    void WriteFieldFromText(ByteSpan data);
    void WriteFieldFromCode(ByteSpan data);
    void PrepareCodeField(u32 type);
    void WriteFormField(u32 fieldType, WStringView description);
    void PutFieldResult(WStringView result);

    FieldTools m_tools;
    CFFieldMarks m_marks;
    CFBookmarks m_bookmarks;
    CFHyperlinkFields m_hyperlinks;
    FormFieldData m_formField;
};

}  // namespace pvword::fltexp
