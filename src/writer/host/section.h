#pragma once

#include <array>

#include "hostblock/section_record.h"
#include "platform/base/types.h"

// One section of the written document, as the host's sections and the main text's section breaks give them.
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

// A story of a section: a text block of the host's, the empty block, or nothing, when it runs on from the section
// before.
struct SectionStory {
    ByteSpan block;
    ByteSpan listRecords;  // the host slot's record list
    u32 listRecordCount = 0;

    bool IsPresent() const { return block.data() != nullptr; }
    bool operator==(const SectionStory& other) const { return block.data() == other.block.data(); }
};

using SectionStories = std::array<SectionStory, kHeaderStoryCount>;

constexpr u32 kDefaultStoryDistance = 720;  // twips from the page edge
constexpr u32 kGivenStoryDistance = 567;    // where the host has a story but says no distance

struct FE_SECTION {
    HostSectionView view;  // the host's section that this one belongs to
    SectionStories stories;
    u32 number = 0;  // of the host section, 1-based; column breaks give several sections one number
    u32 pageWidth = 0;
    u32 pageHeight = 0;
    std::array<u32, 4> margins{};  // by MarginSide
    u32 textWidth = 0;
    u32 textHeight = 0;
    u32 headerDistance = kDefaultStoryDistance;
    u32 footerDistance = kDefaultStoryDistance;
    u32 firstPageNumber = 1;
    bool titlePage = false;         // has a first-page header or footer
    bool restartNumbering = false;  // page numbers start again at firstPageNumber
    bool numberingSeen = false;     // the stories of this numbering run were searched for a page number
    u32 startCp = 0;                // set as the text is written
};

}  // namespace pvword::fltexp
