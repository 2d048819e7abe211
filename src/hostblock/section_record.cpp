/*
 * Parses section records into views and writes sections in the same layout. A record is walked
 * once, front to back, because the place of each part depends on the flag word and on the parts
 * before it. A view copies the header and the column block and keeps spans into the record for the
 * rest. The parser, SerializedSize and WriteTo share one layout and must change together.
 */
#include "hostblock/section_record.h"

#include "platform/base/arithmetic.h"

namespace pvword {

namespace {

using S = HostSectionRecord;
constexpr ErrorCode kInconsistent = ErrorCode::kInternal;

// What a view holds where a record's header is shorter than ours.
HostSectionRecord DefaultHeader() {
    HostSectionRecord header{};
    header.size = sizeof(S);
    header.headerLength = sizeof(S);
    for (le16* field :
         {&header.headerDistance, &header.headerDistance2, &header.footerDistance, &header.footerDistance2,
          &header.leftMargin, &header.topMargin, &header.rightMargin, &header.bottomMargin})
        *field = S::kNotSet;
    return header;
}

// The start of the block at the reader's position; the reader is moved past it.
ByteSpan TakeTextBlock(ByteReader& record) {
    // The parse checks the block and finds its end. The local view is then dropped; the returned
    // span points into the record.
    CFTextBlock block;
    block.Parse(record.Rest());
    return record.Take(block.Block().size());
}

void TakeList(ByteReader& record, HostStorySlot& slot, u32& total) {
    const u16 count = record.U16();
    // The list is walked to find its end: two records with 10 and 0 data bytes take 36 + 10 + 36 =
    // 82 bytes.
    const size_t start = record.Position();
    for (u32 i = 0; i < count; ++i) {
        const auto head = record.Read<HostListRecord>();
        record.Skip(head.dataLength);
    }
    slot.listCount = count;
    slot.lists = record.At(start).Take(record.Position() - start);
    total += count;
}

void ReadColumnsAndLater(ByteReader& record, HostSectionView& view) {
    view.columns = record.Read<HostColumnBlock>();
    const u32 columns = view.columns.count;
    // Three columns give 12 bytes of widths and 8 of spacings. The test for two columns also keeps
    // `columns - 1` from wrapping at 0.
    if ((view.header.flags & S::kColumnWidths) && columns > 0) view.widths = record.Take(u64{columns} * 4);
    if ((view.header.flags & S::kColumnSpacings) && columns >= 2) view.spacings = record.Take(u64{columns - 1} * 4);
    if (view.header.flags & S::kBorders) {
        // With fewer than 44 bytes left, the flag is cleared in the view's copy and the even slots
        // stay empty; the record is still accepted.
        if (!record.Has(sizeof(HostBorderBlock))) {
            view.header.flags &= ~u32{S::kBorders};
            return;
        }
        view.borders = record.Take(sizeof(HostBorderBlock));
    }
    for (const StorySlot slot : {kEvenHeader, kEvenFooter}) {
        if (!(view.header.flags & S::kStoryBits[slot])) continue;
        view.slots[slot].storyId = record.U16();
        if (view.slots[slot].storyId == 0) view.slots[slot].block = TakeTextBlock(record);
    }
    for (const StorySlot slot : {kEvenHeader, kEvenFooter})
        if (view.header.flags & S::kListBits[slot]) TakeList(record, view.slots[slot], view.listCount);
}

HostSectionView ReadSection(ByteReader record) {
    HostSectionView view;
    view.header = DefaultHeader();
    const u32 headerLength = record.At(4).U32();
    Require(headerLength >= 8, kInconsistent);
    // A 30-byte header ends after pageHeight, so the margins keep kNotSet and the options and
    // story ids stay 0. Of a 60-byte header the last 10 bytes are passed over.
    CopyBytes(MutableBytesOf(view.header).first(std::min<size_t>(headerLength, sizeof(S))), record.Take(headerLength));
    for (const StorySlot slot : {kOddHeader, kFirstHeader, kOddFooter, kFirstFooter}) {
        view.slots[slot].storyId = view.header.storyIds[slot];
        if (view.header.flags & S::kStoryBits[slot]) view.slots[slot].block = TakeTextBlock(record);
    }
    for (const StorySlot slot : {kOddHeader, kFirstHeader, kOddFooter, kFirstFooter})
        if (view.header.flags & S::kListBits[slot]) TakeList(record, view.slots[slot], view.listCount);
    // A record may end before its columns. It then counts as one column, and the even slots stay
    // empty.
    if (!record.Has(sizeof(HostColumnBlock))) {
        view.columns.count = 1;
        view.header.pageOptions |= S::kEvenColumns;
        return view;
    }
    ReadColumnsAndLater(record, view);
    return view;
}

}  // namespace

u32 HostSectionView::ColumnWidth(u32 column) const {
    return ByteReader(widths, kInconsistent).Seek(4 * u64{column}).U32();
}

u32 HostSectionView::ColumnSpacing(u32 column) const {
    return ByteReader(spacings, kInconsistent).Seek(4 * u64{column}).U32();
}

std::optional<HostBorderBlock> HostSectionView::Borders() const {
    if (borders.empty()) return std::nullopt;
    return ByteReader(borders).Read<HostBorderBlock>();
}

ByteSpan ParseHostSectionRecords(Vector<HostSectionView>& views, ByteSpan from, u32 count) {
    views.clear();
    ByteReader reader(from, kInconsistent);
    // Each record takes at least its two length words, so the memory bounds the count before anything is allocated.
    Require(count <= from.size() / 8, kInconsistent);
    views.reserve(count);
    for (u32 i = 0; i < count; ++i) {
        // The size counts its own word, so it is only peeked at. Sub moves on by the whole size,
        // whatever ReadSection leaves unread.
        const u32 size = reader.Peek<le32>();
        Require(size >= 8, kInconsistent);
        views.push_back(ReadSection(reader.Sub(size)));
    }
    return reader.Rest();
}

size_t HostSection::SerializedSize() const {
    // Two columns with widths and a spacing take 50 + 28 + 8 + 4 = 90 bytes. A story in slot 4 or
    // 5 adds 2 for its id.
    size_t size = sizeof(S) + sizeof(HostColumnBlock) + 4 * (columnWidths.size() + columnSpacings.size()) +
                  (borders ? sizeof(HostBorderBlock) : 0);
    for (size_t slot = 0; slot < kStorySlotCount; ++slot)
        if (stories[slot]) size += stories[slot]->SerializedSize() + (slot >= kEvenHeader ? 2 : 0);
    return size;
}

void HostSection::WriteTo(ByteWriter& out) const {
    const size_t start = out.Position();
    HostSectionRecord head = header;
    head.headerLength = sizeof(S);
    u32 flags = head.flags & ~u32{S::kColumnWidths | S::kColumnSpacings | S::kBorders};
    for (size_t slot = 0; slot < kStorySlotCount; ++slot) {
        // A list bit left set from `header` would make a parser look for a list that is not
        // written.
        flags &= ~u32{S::kStoryBits[slot]} & ~u32{S::kListBits[slot]};
        if (stories[slot]) flags |= S::kStoryBits[slot];
    }
    // The parser sizes both arrays by columns.count, so they must hold count and count - 1
    // entries, or none.
    if (!columnWidths.empty()) flags |= S::kColumnWidths;
    if (!columnSpacings.empty()) flags |= S::kColumnSpacings;
    if (borders) flags |= S::kBorders;
    head.flags = static_cast<u16>(flags);
    out.Write(head);
    for (const StorySlot slot : {kOddHeader, kFirstHeader, kOddFooter, kFirstFooter})
        if (stories[slot]) stories[slot]->WriteTo(out);
    out.Write(columns);
    for (const u32 width : columnWidths) out.U32(width);
    for (const u32 spacing : columnSpacings) out.U32(spacing);
    if (borders) out.Write(*borders);
    for (const StorySlot slot : {kEvenHeader, kEvenFooter})
        if (stories[slot]) stories[slot]->WriteTo(out.U16(0));
    // The size is known only now; `start` matters when the writer already holds earlier data.
    out.Patch(start, le32(Narrow<u32>(static_cast<i64>(out.Position() - start))));
}

}  // namespace pvword
