#pragma once

#include <optional>

#include "hostblock/host_text_block.h"
#include "hostblock/section_records.h"

// Reading and writing HostSectionRecords (section_records.h).
namespace pvword {

struct HostStorySlot {
    ByteSpan block;  // the slot's HostTextBlock and what follows it in the record; empty when absent
    ByteSpan lists;  // the slot's record list after its count; empty when there is none
    u32 listCount = 0;
    u32 storyId = 0;  // 0: the section's own story; else the 1-based section whose story applies
};

// The parsed view of one record. Its spans point into the record, which must outlive the view.
struct HostSectionView {
    HostSectionRecord header{};  // what the record's header holds; the rest keeps the defaults
    std::array<HostStorySlot, kStorySlotCount> slots{};
    u32 listCount = 0;  // over all slots
    HostColumnBlock columns{};
    ByteSpan widths;    // u32 per column
    ByteSpan spacings;  // u32 per column but the last
    ByteSpan borders;   // a HostBorderBlock

    bool HasStory(StorySlot slot) const { return !slots[slot].block.empty(); }
    u32 ColumnWidth(u32 column) const;
    u32 ColumnSpacing(u32 column) const;
    std::optional<HostBorderBlock> Borders() const;
};

// Parses `count` records from the start of `from` into `views` and returns what follows the last. A record that
// contradicts itself or runs past `from` is error 9; the errors of its text blocks pass through.
ByteSpan ParseHostSectionRecords(Vector<HostSectionView>& views, ByteSpan from, u32 count);

// A section as the reader builds it. WriteTo sets the size, the header length and the flag word's bits of the
// stories, column arrays and borders that it holds; the record lists that a host may add are never written.
struct HostSection {
    HostSectionRecord header{};
    std::array<std::optional<HostTextBlock>, kStorySlotCount> stories;
    HostColumnBlock columns{.count = 1};
    Vector<u32> columnWidths;    // one per column, or none
    Vector<u32> columnSpacings;  // one per column but the last, or none
    std::optional<HostBorderBlock> borders;

    size_t SerializedSize() const;
    void WriteTo(ByteWriter& out) const;
};

}  // namespace pvword
