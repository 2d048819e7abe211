#include "writer/host/sections.h"

#include <algorithm>

#include "common/limits.h"
#include "hostblock/text_block.h"
#include "writer/host/empty_story.h"
#include "writer/host/section_stories.h"

namespace pvword::fltexp {
namespace {

using Record = HostSectionRecord;

// Where each of the written stories lies among the host's slots, and the bit that tells that the host section
// takes it from the section before.
struct StoryPlace {
    StorySlot slot;
    u32 inheritBit;
};
constexpr std::array<StoryPlace, kHeaderStoryCount> kStoryPlaces{{
    {kEvenHeader, 0x100000},
    {kOddHeader, 0x10000},
    {kEvenFooter, 0x200000},
    {kOddFooter, 0x40000},
    {kFirstHeader, 0x20000},
    {kFirstFooter, 0x80000},
}};

// A slot that names another section takes that section's story, following such names until a section has its own.
SectionStory FollowStory(const Vector<HostSectionView>& views, size_t own, StorySlot slot) {
    size_t at = own;
    for (size_t step = 0; step <= views.size(); ++step) {
        const HostStorySlot& story = views[at].slots[slot];
        if (story.storyId == 0) {
            if (story.block.empty()) return {};
            return {story.block, story.lists, story.listCount};
        }
        if (story.storyId == at + 1 || story.storyId == own + 1 || story.storyId > views.size()) return {};
        at = story.storyId - 1;
    }
    return {};
}

// A header's or footer's distance from the page edge: the first field serves the odd and even stories, the second
// the first-page one. A negative value is the host's way to say that it has a story but no distance for it.
u32 StoryDistance(const Record& header, std::array<StorySlot, 3> oddEvenFirst, u16 primary, u16 secondary) {
    const auto has = [&](StorySlot slot) { return (header.flags & Record::kStoryBits[slot]) != 0; };
    std::optional<i16> given;
    if (has(oddEvenFirst[0]) || has(oddEvenFirst[1])) {
        given = static_cast<i16>(primary);
    } else if (has(oddEvenFirst[2])) {
        given = static_cast<i16>(secondary);
    }
    if (!given) return kDefaultStoryDistance;
    return *given < 0 ? kGivenStoryDistance : static_cast<u32>(*given);
}

// The margins of a direction go when they leave the text no room; the text then spans the page.
u32 TextExtent(u32 extent, u32& first, u32& second) {
    const i64 room = i64{extent} - first - second;
    if (room >= 1) return static_cast<u32>(room);
    first = second = 0;
    return extent;
}

void TakePage(FE_SECTION& section, const Record& header, const PageBlock& page) {
    section.pageWidth = header.pageWidth != 0 ? u32{header.pageWidth} : page.width;
    section.pageHeight = header.pageHeight != 0 ? u32{header.pageHeight} : page.height;
    const std::array<u16, 4> given{header.leftMargin, header.topMargin, header.rightMargin, header.bottomMargin};
    for (size_t side = 0; side < given.size(); ++side) {
        const i16 margin = static_cast<i16>(given[side]);
        section.margins[side] = margin < 0 ? page.margins[side] : static_cast<u32>(margin);
    }
    section.textWidth = TextExtent(section.pageWidth, section.margins[kLeftMargin], section.margins[kRightMargin]);
    section.textHeight = TextExtent(section.pageHeight, section.margins[kTopMargin], section.margins[kBottomMargin]);
    section.headerDistance =
        StoryDistance(header, {kOddHeader, kEvenHeader, kFirstHeader}, header.headerDistance, header.headerDistance2);
    section.footerDistance =
        StoryDistance(header, {kOddFooter, kEvenFooter, kFirstFooter}, header.footerDistance, header.footerDistance2);
    section.restartNumbering = (header.pageOptions & Record::kRestartNumbering) != 0;
}

// The breaks of one main-text part, checked against the host's sections.
void CheckBreaks(const CFTextBlock& part, size_t sectionCount, u32& lastNumber) {
    u32 lastPosition = 0;
    for (u32 index = 0; index < part.Count(BlockTable::kSectionRuns); ++index) {
        const FI_SECTIONRUN run = part.SectionRun(index);
        Require(run.section >= 1 && run.section <= sectionCount && run.section >= lastNumber, ErrorCode::kDamaged);
        Require(index == 0 ? run.first == 1 : run.first > lastPosition, ErrorCode::kDamaged);
        Require(run.position >= run.first, ErrorCode::kDamaged);
        lastPosition = run.position;
        lastNumber = run.section;
    }
}

// The page number that a story's page-number field starts from, when it has one.
std::optional<u32> FirstPageNumberIn(ByteSpan story) {
    CFTextBlock view;
    view.Parse(story);
    for (const HostPartRecordView& record : view.PartRecords()) {
        if (record.head.kind == HostPartKind::kPageNumber) return HostPartRecord::kFirstPage.Of(record.head.value);
    }
    return std::nullopt;
}

}  // namespace

HostSectionView DefaultSectionView() {
    HostSectionView view;
    view.header.size = view.header.headerLength = sizeof(Record);
    for (le16* field : {&view.header.headerDistance, &view.header.headerDistance2, &view.header.footerDistance,
                        &view.header.footerDistance2, &view.header.leftMargin, &view.header.topMargin,
                        &view.header.rightMargin, &view.header.bottomMargin}) {
        *field = Record::kNotSet;
    }
    view.header.pageOptions = Record::kEvenColumns;
    view.columns.count = 1;
    return view;
}

void CFSections::ReadSections(ByteSpan parts, u16 partCount, const Vector<HostSectionView>& views,
                              const PageBlock& page) {
    m_sections.clear();
    m_evenPages = false;
    // A document without section records has one section all the same, on the document's page.
    const Vector<HostSectionView> single{DefaultSectionView()};
    const Vector<HostSectionView>& hostSections = views.empty() ? single : views;
    CFTextBlock part;
    u32 lastNumber = 0;
    ByteSpan next = parts;
    for (u16 index = 0; index < partCount; ++index, next = part.Rest()) {
        part.Parse(next);
        const u32 breaks = part.Count(BlockTable::kSectionRuns);
        if (breaks == 0) {
            Require(lastNumber == 0, ErrorCode::kDamaged);
            AddSection(1, single, page);
            break;
        }
        CheckBreaks(part, hostSections.size(), lastNumber);
        for (u32 at = 0; at < breaks; ++at) {
            const u32 number = part.SectionRun(at).section;
            if (at == 0 && !m_sections.empty() && m_sections.back().number == number) continue;
            AddSection(number, hostSections, page);
        }
    }
    SettleSectionStories(m_sections, m_evenPages);
    SettlePageNumbers();
}

void CFSections::AddSection(u32 number, const Vector<HostSectionView>& views, const PageBlock& page) {
    if (!m_sections.empty() && m_sections.back().number == number) {
        m_sections.push_back(m_sections.back());
        return;
    }
    FE_SECTION section;
    section.view = views[number - 1];
    section.number = number;
    TakePage(section, section.view.header, page);
    TakeStories(section, views);
    m_sections.push_back(section);
}

void CFSections::TakeStories(FE_SECTION& section, const Vector<HostSectionView>& views) {
    const u32 inherited = section.view.header.pageOptions;
    for (size_t kind = 0; kind < kHeaderStoryCount; ++kind) {
        const StoryPlace place = kStoryPlaces[kind];
        SectionStory story = FollowStory(views, section.number - 1, place.slot);
        if (!story.IsPresent() && section.view.slots[place.slot].storyId == 0 && !m_sections.empty() &&
            (inherited & place.inheritBit)) {
            story = m_sections.back().stories[kind];
        }
        section.stories[kind] = story;
    }
    section.titlePage =
        section.stories[kFirstHeaderStory].IsPresent() || section.stories[kFirstFooterStory].IsPresent();
    if (section.stories[kEvenHeaderStory].IsPresent() || section.stories[kEvenFooterStory].IsPresent()) {
        m_evenPages = true;
    }
}

// A page-number field in a section's header or footer tells where the numbering of its run of sections starts.
void CFSections::SettlePageNumbers() {
    FE_SECTION* run = nullptr;
    for (FE_SECTION& section : m_sections) {
        if (!run || section.restartNumbering) run = &section;
        if (run->numberingSeen) continue;
        const auto story = std::ranges::find_if(section.stories, [](const SectionStory& candidate) {
            return candidate.IsPresent() && !IsEmptyStory(candidate.block);
        });
        if (story == section.stories.end()) continue;
        const std::optional<u32> first = FirstPageNumberIn(story->block);
        if (first && *first != run->firstPageNumber) {
            run->firstPageNumber = *first;
            run->restartNumbering = true;
        }
        run->numberingSeen = true;
    }
}

u32 ColumnWidth(const FE_SECTION& section) {
    const HostSectionView& view = section.view;
    const u32 columns = std::min<u32>(view.columns.count, kMaxColumns);
    if (columns <= 1) return view.widths.empty() ? section.textWidth : view.ColumnWidth(0);
    if (!(view.header.pageOptions & Record::kEvenColumns)) return 0;
    const i64 width = (i64{section.textWidth} - i64{columns - 1} * view.columns.spacing) / columns;
    return static_cast<u32>(std::max<i64>(width, 0));
}

}  // namespace pvword::fltexp
