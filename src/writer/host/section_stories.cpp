#include "writer/host/section_stories.h"

#include "writer/host/empty_story.h"

namespace pvword::fltexp {
namespace {

const SectionStory kEmptyStory{EmptyHostTextBlock(), {}, 0};

// The next section that begins a host section of its own, or null.
FE_SECTION* NextHead(Vector<FE_SECTION>& sections, size_t head) {
    for (size_t at = head + 1; at < sections.size(); ++at) {
        if (sections[at].number != sections[head].number) return &sections[at];
    }
    return nullptr;
}

// A story that would otherwise run on into the next section is stopped there by an empty one.
void StopAtNext(FE_SECTION* next, HeaderStory kind) {
    if (next && !next->stories[kind].IsPresent()) next->stories[kind] = kEmptyStory;
}

void SettleOdd(FE_SECTION& head, FE_SECTION* next, HeaderStory kind) {
    if (!IsEmptyStory(head.stories[kind].block)) StopAtNext(next, kind);
}

// Word shows the even-page story on even pages; the host showed the odd one there when it had no even one.
void SettleEven(FE_SECTION& head, FE_SECTION* next, HeaderStory even, HeaderStory odd) {
    if (head.stories[even].IsPresent() || !head.stories[odd].IsPresent()) return;
    head.stories[even] = head.stories[odd];
    StopAtNext(next, even);
}

void SettleFirst(Vector<FE_SECTION>& sections, size_t head, HeaderStory first, HeaderStory odd) {
    FE_SECTION& section = sections[head];
    if (!section.titlePage) {
        section.stories[first] = {};
        return;
    }
    if (section.stories[first].IsPresent()) return;
    section.stories[first] = section.stories[odd];
    for (size_t at = head + 1; at < sections.size(); ++at) {
        FE_SECTION& later = sections[at];
        if (later.number == sections[at - 1].number || !later.titlePage) continue;
        if (!later.stories[first].IsPresent()) {
            later.stories[first] = kEmptyStory;
            return;
        }
    }
}

void SettleHead(Vector<FE_SECTION>& sections, size_t head, bool evenPages) {
    for (size_t at = head + 1; at < sections.size() && sections[at].number == sections[head].number; ++at) {
        sections[at].stories = {};
    }
    FE_SECTION* next = NextHead(sections, head);
    SettleOdd(sections[head], next, kOddHeaderStory);
    SettleOdd(sections[head], next, kOddFooterStory);
    if (evenPages) {
        SettleEven(sections[head], next, kEvenHeaderStory, kOddHeaderStory);
        SettleEven(sections[head], next, kEvenFooterStory, kOddFooterStory);
    }
    SettleFirst(sections, head, kFirstHeaderStory, kOddHeaderStory);
    SettleFirst(sections, head, kFirstFooterStory, kOddFooterStory);
}

// A section that repeats the story that runs on to it anyway needs no copy of its own.
void DropRepeatedStories(Vector<FE_SECTION>& sections) {
    for (size_t kind = 0; kind < kHeaderStoryCount; ++kind) {
        SectionStory current;
        for (FE_SECTION& section : sections) {
            SectionStory& story = section.stories[kind];
            if (!story.IsPresent()) continue;
            if (story == current) {
                story = {};
            } else {
                current = story;
            }
        }
    }
}

}  // namespace

void SettleSectionStories(Vector<FE_SECTION>& sections, bool evenPages) {
    for (size_t head = 0; head < sections.size(); ++head) {
        if (head == 0 || sections[head].number != sections[head - 1].number) SettleHead(sections, head, evenPages);
    }
    DropRepeatedStories(sections);
}

}  // namespace pvword::fltexp
