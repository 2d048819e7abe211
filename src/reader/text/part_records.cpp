/*
 * Keeps the list of records for the current part and lets an open record run on into the next one.
 * For a split the order matters: SaveRecordsOfOpenRun copies the open record, StartNextPart
 * empties the list, and RestoreIfCarried puts the copy back. The free functions at the end keep
 * the builder's runs in step with that list.
 */
#include "reader/text/part_records.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/base/arithmetic.h"

namespace pvword {
// Counts before use, so the first id is 1 and 0 can mean no record.
u16 CFPartRecords::NextId() { return Narrow<u16>(++m_counter); }

void CFPartRecords::GiveBack(u16 id) {
    // With the counter at 7 and 5 at the part's start, 7 and then 6 can be given back, but 5
    // belongs to an earlier part.
    if (id == m_counter && m_counter > m_counterAtPartStart) --m_counter;
}

void CFPartRecords::Add(const StagedPartRecord& record) {
    // Ids are mostly given in order: only one below the highest in the list can be there already.
    const bool mayBeThere = record.id <= m_highestId;
    if (mayBeThere && std::ranges::any_of(m_list, [&](const HostPart& part) { return part.head.id == record.id; }))
        return;
    // Remove does not lower this, which costs at most a needless search in Add.
    m_highestId = std::max(m_highestId, record.id);
    Require(m_list.size() < std::numeric_limits<u16>::max(), ErrorCode::kInternal);  // the block counts in 16 bits
    HostPart& part = m_list.emplace_back();
    part.head.id = record.id;
    part.head.kind = record.kind;
    part.head.value = record.value;
    part.data.assign(record.data.begin(), record.data.end());
}

void CFPartRecords::Remove(u16 id) {
    std::erase_if(m_list, [&](const HostPart& part) { return part.head.id == id; });
}

void CFPartRecords::SaveRecordsOfOpenRun() {
    m_saved.clear();
    if (m_open.id == 0) return;
    for (const HostPart& part : m_list) {
        if (part.head.id == m_open.id) m_saved.push_back(part);
    }
}

void CFPartRecords::RestoreIfCarried() {
    if (m_pendingId != 0 && m_pendingId == m_open.id) {
        // Replaces the list, so this has to come before the new part adds records of its own.
        m_list = m_saved;
        for (const HostPart& part : m_list) m_highestId = std::max<u16>(m_highestId, part.head.id);
    }
    m_pendingId = 0;
}

void CFPartRecords::StartNextPart() {
    m_list.clear();
    m_highestId = 0;
    m_pendingId = m_open.id;
    m_counterAtPartStart = m_counter;
}

void CFPartRecords::Clear() { *this = CFPartRecords(); }

namespace {

// The id leaves the runs that carry it, equal neighbours merge, and an empty run that only the record needed goes.
void ClearRecordFromRuns(CFPartBuilder& builder, u16 id) {
    Vector<FI_CHARRUN>& runs = builder.CharRuns();
    std::optional<size_t> lastCarrier;
    bool merged = false, bookmark = false;
    for (size_t at = 0; at < runs.size(); ++at) {
        if (runs[at].recordId != id) continue;
        // Read before the kind is cleared below, as the test for the empty run still needs it.
        bookmark = runs[at].recordKind == static_cast<u8>(HostPartKind::kBookmark);
        runs[at].recordId = 0;
        runs[at].recordFlag = runs[at].recordKind = 0;
        if (builder.MergeWithPrevious(at)) {
            merged = true;
            // The run now sits one place lower; a merge implies a previous run, so this cannot
            // pass zero.
            --at;
        }
        merged |= builder.MergeWithPrevious(at + 1);
        lastCarrier = at;
    }
    if (!lastCarrier) return;
    const FI_CHARRUN last = runs[*lastCarrier];
    // An empty run between two others stays unless its record was a bookmark; at the end of the
    // list it goes either way.
    const bool emptyRunGoes = !merged && last.count == 0 && (*lastCarrier + 1 == runs.size() || bookmark);
    if (emptyRunGoes) {
        runs.erase(runs.begin() + static_cast<ptrdiff_t>(*lastCarrier));
        builder.DropUnusedCharFormat(last.format);
    }
}

}  // namespace

void WithdrawPartRecord(CFPartBuilder& builder, CFPartRecords& records, u16 id) {
    // Id 0 would match the runs that carry no record.
    if (id == 0) return;
    if (records.Open().id == id) records.CloseOpen();
    records.GiveBack(id);
    ClearRecordFromRuns(builder, id);
    records.Remove(id);
}

void ClearRecordsThePartLacks(CFPartBuilder& builder, const CFPartRecords& records) {
    Vector<u16> held;
    held.reserve(records.List().size());
    for (const HostPart& record : records.List()) held.push_back(record.head.id);
    std::ranges::sort(held);
    Vector<u16> lacking;
    for (const FI_CHARRUN& run : builder.CharRuns()) {
        const u16 id = run.recordId;
        if (id == 0 || std::ranges::binary_search(held, id) || std::ranges::find(lacking, id) != lacking.end())
            continue;
        // Collected first, because clearing can erase runs from the list being walked.
        lacking.push_back(id);
    }
    for (const u16 id : lacking) ClearRecordFromRuns(builder, id);
}

}  // namespace pvword
