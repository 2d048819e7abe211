#pragma once

#include <optional>

#include "reader/content/field_tables.h"
#include "reader/story/part_assembler.h"
#include "reader/story/sections.h"

// The steps of every walker between stories: leaving one, entering the next, and choosing what of the header story
// to read next.
namespace pvword {

// The walk's place among the stories: the one it reads (a StoryKind) and where that one starts and ends.
struct StoryCursor {
    u32 index = 0;
    u32 start = 0;
    u32 end = 0;
};

// Ends the story or sub-story in hand: its part is finished, and what follows starts without a font, paragraph
// flags or a pending section break, unkept until the walker chooses to keep it.
void LeaveStory(CFPartAssembler& assembler, CFSectionTable& sections);

// Moves the cursor from the CP on to the next story that holds text, no further than the last story that the walk
// reads; the assembler's position and the field tables follow it. False, with the cursor at the end, when no story
// is left.
bool EnterNextStory(StoryCursor& cursor, u32 cp, const DocumentHeader& header, StoryKind last,
                    CFPartAssembler& assembler, CFSectionTable& sections, CFFieldTables& fields);

// Where the walk through the header story goes next from a position relative to the story's start.
struct HeaderStep {
    u32 section = 0;                 // whose sub-stories the position lies among
    std::optional<HeaderKind> kind;  // the sub-story that begins at the position, which is read and kept
    u32 limit = 0;                   // relative: where this stretch of the walk ends
    bool pastLastSection = false;    // the rest of the story belongs to no section and is passed over
};

// The next sub-story of the section that the position lies in, or of a later one: a sub-story that begins at the
// position is read up to its closing mark (markLength characters, which are not read); what lies before a later one
// is passed over. Even-page sub-stories count only for documents whose odd and even pages differ, and sub-stories
// of nothing but their mark not at all.
HeaderStep NextHeaderStep(const HeaderTable& headers, u32 sectionCount, u32 fromSection, u32 relative, bool facingPages,
                          u32 markLength);

// Where the header story lies in the document and where the walk in it stands.
struct HeaderStoryPlace {
    u32 start = 0;
    u32 cp = 0;
    u32 end = 0;
};

// Takes the next step through the header story: the section becomes current, the story position keeps a sub-story
// that begins here, and the result is the document CP at which the walk leaves this stretch; a stretch that would not
// move the walk on reads the rest of the story unkept. None when the document has no usable header table.
std::optional<u32> TakeHeaderStep(const HeaderTable& headers, CFSectionTable& sections, StoryPosition& position,
                                  const HeaderStoryPlace& place, bool facingPages, u32 markLength);

}  // namespace pvword
