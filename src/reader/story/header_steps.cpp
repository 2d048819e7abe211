/*
 * Moves a walker from story to story and, inside the header story, from one sub-story to the next.
 * LeaveStory closes the current part and clears its state, then EnterNextStory advances the cursor
 * to the next story with text. Within the header story, TakeHeaderStep turns the document position
 * into a relative one, lets NextHeaderStep choose the stretch, and returns the position where it
 * ends.
 */
#include "reader/story/header_steps.h"

namespace pvword {
namespace {

// Returns the first match in enumerator order. With a mark of 1 character, a sub-story from 10 to
// 11 holds just its mark and is passed over, while one from 10 to 12 counts.
std::optional<HeaderKind> NextSubStory(const HeaderTable& headers, u32 section, u32 relative, bool facingPages,
                                       u32 markLength) {
    for (u32 kind = 0; kind < kHeaderKindCount; ++kind) {
        const auto headerKind = static_cast<HeaderKind>(kind);
        const bool even = headerKind == HeaderKind::kEvenHeader || headerKind == HeaderKind::kEvenFooter;
        if (even && !facingPages) continue;
        const u32 start = headers.Start(section, headerKind), end = headers.End(section, headerKind);
        if (start >= relative && end > start + markLength) return headerKind;
    }
    return std::nullopt;
}

}  // namespace

void LeaveStory(CFPartAssembler& assembler, CFSectionTable& sections) {
    // Pending bytes are decoded with the code page of the selected font, so this must precede
    // ResetFontSelection.
    assembler.FlushText();
    assembler.Tables().SetDepth(0);
    assembler.FinishStory();
    assembler.ResetFontSelection();
    assembler.Flags() = {};
    sections.SetNextBreak(std::nullopt);
    assembler.Position().kept = false;
}

// On entry cursor.end must be the end of the story being left, because the lengths are added to
// it: from 100, an empty story and then one of 20 characters give 120. When no story is left, the
// assembler's story and the field tables stay as they were.
bool EnterNextStory(StoryCursor& cursor, u32 cp, const DocumentHeader& header, StoryKind last,
                    CFPartAssembler& assembler, CFSectionTable& sections, CFFieldTables& fields) {
    cursor.start = cp;
    sections.SetCurrent(0);
    StoryPosition& position = assembler.Position();
    position.headerKind = HeaderKind::kEvenHeader;
    do {
        ++cursor.index;
        if (cursor.index > static_cast<u32>(last)) {
            cursor.index = static_cast<u32>(StoryKind::kEnd);
            return false;
        }
        cursor.end += header.StoryLength(static_cast<StoryKind>(cursor.index));
    } while (header.StoryLength(static_cast<StoryKind>(cursor.index)) == 0);
    position.story = static_cast<StoryKind>(cursor.index);
    fields.EnterStory(position.story, cursor.start);
    return true;
}

// The section search only moves forward from fromSection. For a sub-story from 5 to 12 with a mark
// of 1, position 0 gives limit 5 without a kind, position 5 gives the kind and limit 11, and
// position 11 leads past the mark to the next sub-story or the section's end.
HeaderStep NextHeaderStep(const HeaderTable& headers, u32 sectionCount, u32 fromSection, u32 relative, bool facingPages,
                          u32 markLength) {
    HeaderStep step;
    step.section = fromSection;
    while (step.section < sectionCount && relative >= headers.SectionStart(step.section + 1)) ++step.section;
    if (step.section >= sectionCount) {
        step.pastLastSection = true;
        return step;
    }
    const std::optional<HeaderKind> kind = NextSubStory(headers, step.section, relative, facingPages, markLength);
    if (!kind) {
        step.limit = headers.SectionStart(step.section + 1);
    } else if (headers.Start(step.section, *kind) == relative) {
        step.kind = kind;
        step.limit = headers.End(step.section, *kind) - markLength;
    } else {
        step.limit = headers.Start(step.section, *kind);
    }
    return step;
}

std::optional<u32> TakeHeaderStep(const HeaderTable& headers, CFSectionTable& sections, StoryPosition& position,
                                  const HeaderStoryPlace& place, bool facingPages, u32 markLength) {
    if (!headers.Usable()) return std::nullopt;
    Require(sections.CurrentIndex() < sections.Count(), ErrorCode::kInternal);
    const HeaderStep step = NextHeaderStep(headers, sections.Count(), sections.CurrentIndex(), place.cp - place.start,
                                           facingPages, markLength);
    if (step.pastLastSection) {
        // Past the last section the result is also none, and the current section goes back to the
        // first.
        sections.SetCurrent(0);
        return std::nullopt;
    }
    sections.SetCurrent(step.section);
    // Without a kind, kept is not touched here; LeaveStory is what clears it between stretches.
    if (step.kind) {
        position.headerKind = *step.kind;
        position.kept = true;
    }
    const u32 limit = place.start + step.limit;
    // The limit must lie beyond the current position and inside the story, or a walker could stand
    // still or run into the next story.
    if (limit > place.cp && limit <= place.end) return limit;
    position.kept = false;
    return place.end;
}

}  // namespace pvword
