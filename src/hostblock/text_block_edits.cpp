/*
 * Inserts object characters into finished blocks and gives part records new ids. An insertion
 * first moves the positions in runs, cells and sections, then changes the text and the object
 * list, so that they agree again. Renumbering hands out ids from the character runs, copies them
 * to the part records and then descends into nested documents, working either on a block's
 * structures or directly on its serialised bytes.
 */
#include "hostblock/text_block_edits.h"

#include <algorithm>

#include "common/limits.h"
#include "hostblock/document_block.h"

namespace pvword {

namespace {

bool Holds(u32 first, u32 last, u32 position) { return first <= position && position <= last; }

// The inserted character joins the run of the character it pushes back: with runs over 1 to 5 and
// 6 to 9, position 6 leaves the first alone and makes the second 6 to 10.
void ShiftCharRuns(Vector<FI_CHARRUN>& runs, u16 position) {
    for (size_t i = 0; i < runs.size(); ++i) {
        FI_CHARRUN& run = runs[i];
        // An empty run has no last position; with first 0 the subtraction would wrap round and the
        // run would seem to hold every position.
        if (run.count == 0 || !Holds(run.first, run.first + run.count - 1, position)) continue;
        run.count += 1;
        for (size_t later = i + 1; later < runs.size(); ++later) runs[later].first += 1;
        return;
    }
    // Past every run: the last one takes the character, unless it belongs to a part record.
    FI_CHARRUN& last = runs.back();
    if (last.recordId == 0) {
        last.count += 1;
        return;
    }
    // The copy keeps the last run's format but drops its record. A last run with first 6 and count
    // 4 is followed by one with first 10 and count 1.
    FI_CHARRUN added = last;
    added.first = static_cast<u16>(last.first + last.count);
    added.count = 1;
    added.recordId = 0;
    added.recordFlag = 0;
    added.recordKind = 0;
    runs.push_back(added);
}

void ShiftParaRuns(Vector<FI_PARARUN>& runs, u16 position) {
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!Holds(runs[i].first, runs[i].last, position)) continue;
        runs[i].last += 1;
        for (size_t later = i + 1; later < runs.size(); ++later) {
            runs[later].first += 1;
            runs[later].last += 1;
        }
        return;
    }
    runs.back().last += 1;
}

// A section run ends at its own position, inclusive. A character past the last section changes
// none of them.
void ShiftSectionRuns(Vector<FI_SECTIONRUN>& runs, u16 position) {
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!Holds(runs[i].first, runs[i].position, position)) continue;
        runs[i].position += 1;
        for (size_t later = i + 1; later < runs.size(); ++later) {
            runs[later].first += 1;
            runs[later].position += 1;
        }
        return;
    }
}

void Patch16(MutableByteSpan bytes, size_t offset, u16 value) { ByteWriter(bytes.subspan(offset, 2)).U16(value); }

// Where a span of a parsed view lies in the bytes that were parsed.
size_t OffsetIn(MutableByteSpan bytes, ByteSpan part) { return static_cast<size_t>(part.data() - bytes.data()); }

// The part must point into these very bytes, since its offset is a difference of pointers.
MutableByteSpan Within(MutableByteSpan bytes, ByteSpan part) {
    return bytes.subspan(OffsetIn(bytes, part), part.size());
}

// A cell without text of its own (first and last 0) stays so.
void MoveCell(HostCell& cell) {
    if (cell.first == 0 && cell.last == 0) return;
    cell.first += 1;
    cell.last += 1;
}

}  // namespace

// Relies on cells in text order, as the first and last cell decide whether the table moves whole
// or stays. With cells 3 to 5 and 6 to 8, position 6 gives 3 to 5 and 6 to 9.
void ShiftTableCells(Vector<HostTableGrid>& tables, u16 position) {
    for (HostTableGrid& table : tables) {
        if (table.cells.empty()) continue;
        if (position < table.cells.front().first) {
            std::ranges::for_each(table.cells, MoveCell);
            continue;
        }
        if (position > table.cells.back().last) continue;
        const auto holding = std::ranges::find_if(
            table.cells, [&](const HostCell& cell) { return Holds(cell.first, cell.last, position); });
        if (holding == table.cells.end()) continue;
        holding->last += 1;
        std::for_each(holding + 1, table.cells.end(), MoveCell);
    }
}

void InsertInlineObject(HostTextBlock& block, u16 position, HostItem item) {
    // The text must stay short enough for its new length to fit in 16 bits.
    Require(position >= 1 && position <= block.text.size() + 1 && block.text.size() < 0xFFFF, ErrorCode::kInternal);
    // Every finished block has runs of both kinds; the character joins the last when it goes past them.
    Require(!block.charRuns.empty() && !block.paraRuns.empty(), ErrorCode::kInternal);
    ShiftCharRuns(block.charRuns, position);
    ShiftParaRuns(block.paraRuns, position);
    ShiftTableCells(block.tables, position);
    ShiftTableCells(block.nestedTables, position);
    ShiftTableCells(block.tableList, position);
    ShiftSectionRuns(block.sectionRuns, position);
    const auto before = block.text.begin() + (position - 1);
    // The number of object characters before the insertion point is the item's index. In a text of
    // a, 0x01, b, 0x01, position 3 gives index 1, between the two objects. It is counted before
    // the insertion, which invalidates the iterator.
    const size_t index = static_cast<size_t>(std::count(block.text.begin(), before, u'\x01'));
    block.text.insert(before, u'\x01');
    if (item.extension.nameId != 0 || item.extension.transparency != 0)
        block.flags |= HostTextBlockHeader::kObjectExtensions;
    block.objects.insert(block.objects.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

void SetNames(HostTextBlock& block, Vector<WString> names) {
    block.names = std::move(names);
    if (block.names.empty()) {
        block.flags &= ~HostTextBlockHeader::kNames;
    } else {
        block.flags |= HostTextBlockHeader::kNames;
    }
}

// Ids follow first use: runs naming 7, 3, 7 get 1, 2, 1. Id 0 means no record and uses up no
// number.
u16 RecordIdRenumbering::NewId(u16 id) {
    if (id == 0) return 0;
    if (id >= m_ids.size()) m_ids.resize(size_t{id} + 1);
    u16& given = m_ids[id];
    if (given == 0) given = ++m_counter;
    return given;
}

u16 RecordIdRenumbering::GivenId(u16 id) const { return id < m_ids.size() ? m_ids[id] : u16{0}; }

// The runs must come first, because they hand out the ids that the part records merely look up.
void RecordIdRenumbering::Renumber(HostTextBlock& block) {
    for (FI_CHARRUN& run : block.charRuns) run.recordId = NewId(run.recordId);
    for (HostPart& record : block.partRecords) record.head.id = GivenId(record.head.id);
    for (HostItem& item : block.objects)
        if (item.head.type == HostItemType::kNestedDocument) RenumberNested(item.payload);
    for (HostFloatingObject& item : block.floatingObjects)
        if (item.head.type == HostItemType::kNestedDocument) RenumberNested(item.payload);
}

// Only two-byte ids are overwritten, so no size or offset in the block changes while the loops
// run.
void RecordIdRenumbering::Renumber(MutableByteSpan bytes) {
    CFTextBlock view;
    view.Parse(bytes);
    for (u32 i = 0; i < view.Count(BlockTable::kCharRuns); ++i) {
        const size_t run = view.Offset(BlockTable::kCharRuns) + size_t{i} * kCharRunHeadSize;
        Patch16(bytes, run + offsetof(FI_CHARRUN, recordId), NewId(view.CharRun(i).recordId));
    }
    for (const HostPartRecordView& record : view.PartRecords()) {
        // The view's data begins right behind the record's head, so the head is found by stepping
        // back its size.
        const size_t head = OffsetIn(bytes, record.data) - sizeof(HostPartRecord);
        Patch16(bytes, head + offsetof(HostPartRecord, id), GivenId(record.head.id));
    }
    for (const HostItemView& item : view.Objects())
        if (item.head.type == HostItemType::kNestedDocument) RenumberNested(Within(bytes, item.payload));
    for (const HostFloatingView& item : view.FloatingObjects())
        if (item.head.type == HostItemType::kNestedDocument) RenumberNested(Within(bytes, item.payload));
}

// The counter is set aside so that numbering around the text box goes on where it stopped. The
// table of given ids stays shared between the levels.
void RecordIdRenumbering::RenumberNested(MutableByteSpan document) {
    // The reader nests text boxes no deeper than its limit; a block that goes deeper is none of its own.
    Require(m_depth < kMaxNestedBlockDepth, ErrorCode::kInternal);
    const u16 outer = m_counter;
    m_counter = 0;
    ++m_depth;
    for (const ByteSpan part : ParseHostDocument(document).parts) Renumber(Within(document, part));
    --m_depth;
    m_counter = outer;
}

}  // namespace pvword
