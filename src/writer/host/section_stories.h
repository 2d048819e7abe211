#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/types.h"

// Which header and footer stories each section of the written document carries, so that every page shows what the
// host's sections showed, given that a Word section without a story of its own runs on with its predecessor's.
namespace pvword::fltexp {

// The header and footer stories in the order of [MS-DOC] PlcfHdd.
enum HeaderStory : u8 {
    kEvenHeaderStory,
    kOddHeaderStory,
    kEvenFooterStory,
    kOddFooterStory,
    kFirstHeaderStory,
    kFirstFooterStory,
};
constexpr size_t kHeaderStoryCount = 6;

// A story of a section: a text block of the host's, the empty block, or nothing, when it is inherited.
struct SectionStory {
    ByteSpan block;
    ByteSpan listRecords;  // the slot's record list
    u32 listRecordCount = 0;

    bool IsPresent() const { return block.data() != nullptr; }
    bool operator==(const SectionStory& other) const { return block.data() == other.block.data(); }
};

using SectionStories = std::array<SectionStory, kHeaderStoryCount>;

// What settling needs to know of a section.
struct StorySection {
    u32 number;  // the host section, 1-based; column breaks give several sections one number
    bool titlePage;
    SectionStories stories;
};

// Settles the stories of the sections in place. `evenPages`: the document tells even from odd pages.
void SettleSectionStories(Vector<StorySection>& sections, bool evenPages);

}  // namespace pvword::fltexp
