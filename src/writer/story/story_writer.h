#pragma once

#include <optional>

#include "writer/content/drawing_objects.h"
#include "writer/content/field_writer.h"
#include "writer/content/ole_object_writer.h"
#include "writer/content/picture_writer.h"
#include "writer/content/table_writer.h"
#include "writer/file/fib_image.h"
#include "writer/format/list_tables.h"
#include "writer/host/main_parts.h"
#include "writer/host/sections.h"
#include "writer/story/run_formats.h"
#include "writer/text/formatted_pages.h"
#include "writer/text/text_stream.h"

// The walk over the stories: the main text part by part, then the header and footer stories of every section, into
// the text stream of "WordDocument", with their paragraphs and runs closed into formatted disk pages as they end.
namespace pvword::fltexp {

// What the walk writes with.
struct StoryTools {
    CFTextStream& text;
    CFFormattedPages& pages;
    CFRunFormats& formats;
    CFFontTable& fonts;
    CFListTables& lists;
    FibImage& fib;
    CFTableWriter& tables;
    CFFieldWriter& fields;
    CFPictureWriter& pictures;
    CFDrawingObjects& drawings;
    CFOleObjectWriter& objects;
    const CFHostStyles& styles;
};

class CFStoryWriter : private TableMarkSink {
public:
    CFStoryWriter(StoryTools tools, CFMainParts& parts, CFSections& sections);

    // The whole text: the main text, the header and footer stories, then the stories of the text boxes and embedded
    // objects that float in each. The FIB gets its text bounds and story lengths. An object character without its
    // object, or a section break beyond the sections read, is kInternal.
    void WriteText();

    // [MS-DOC] PlcfHdd: where each header and footer story begins, relative to the first; empty without stories.
    const Vector<u32>& HeaderStoryPositions() const { return m_hdd; }

private:
    struct Cursor;
    // What a part belongs to: whether its breaks end sections, the parts that it goes on with, the drawing of
    // what floats in it (none in a text box's story, where it stands in the text).
    struct PartStory {
        bool mainText = false;
        CFMainParts* parts = nullptr;
        std::optional<DrawingGroup> group;
    };
    // A text box met inside another's story, written after the parts of that story.
    struct PendingFrame {
        TextFrame frame;
        size_t depth = 0;
    };

    void WriteMainText();
    void WritePart(const CFTextBlock& part, PartStory story);
    void CollectFontIds(const CFTextBlock& part);
    void NoteBreaks(Cursor& cursor);
    void WriteParagraph(Cursor& cursor, u32 index);
    // --- Tables (table_text.cpp) ---
    u32 WriteTableStretches(Cursor& cursor, u32 first, u32 last);
    bool EndCell(Cursor& cursor, u32 last);
    void PutTableMark(const TableMark& mark) override;
    void RegisterParagraphList(const Cursor& cursor, u32 index);
    void WriteCharacters(Cursor& cursor, u32 first, u32 last);
    u32 WriteSpecial(Cursor& cursor, u32 position);
    void WriteObject(Cursor& cursor);
    void WriteDueAnchors(const Cursor& cursor, u32 position);
    void AnchorShape(const HostFloatingView& item);
    void WriteFloatingInStory(const Cursor& cursor, const HostFloatingView& item);
    void AnchorInlineFrame(const Cursor& cursor, const HostItemView& item, u32 index);
    void DeferFrame(ByteSpan payload);
    WStringView ObjectName(const Cursor& cursor, u32 index) const;
    void WriteOwnRun(char16_t unit);
    void NextRun(Cursor& cursor);
    void LoadRun(const CFTextBlock& part, u32 index);
    void SkipHidden(Cursor& cursor);
    void CloseFieldAtPartEnd(const Cursor& cursor);
    void EndParagraph(Cursor& cursor, u32 index, bool empty);
    void EndParagraphBeforeTable();
    bool TakeBreak(Cursor& cursor, u32 last);
    void WriteEmptySections(Cursor& cursor, u32 last);
    void StartNextSection();

    void WriteHeaderStories(bool more);
    u32 WriteTextBoxStories(DrawingGroup group, bool more);
    void WriteTextBoxStory(const DrawingObject& object);
    void WriteFrameParts(const TextFrame& frame, const StyleIdMap* styles);
    bool WriteHeaderStory(const SectionStory& entry);
    void CloseStory();
    void EndStory(bool final);
    void PutMark(char16_t mark);
    ParagraphSurroundings Surroundings(const TableRowProperties* row) const;
    void FlushChpx();

    StoryTools m_tools;
    CFMainParts& m_parts;
    CFSections& m_sections;
    u32 m_groupStartCp = 0;                 // where the story group being written began
    size_t m_section = 0;                   // into the sections: where the text being written belongs
    std::optional<size_t> m_headerSection;  // the section whose header or footer story is being written
    bool m_previousEndedWithNewline = false;
    Vector<PendingFrame> m_pendingFrames;
    size_t m_frameDepth = 0;  // of the text box being written; 0 outside them
    Vector<u32> m_hdd;
};

}  // namespace pvword::fltexp
