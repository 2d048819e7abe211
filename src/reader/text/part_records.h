#pragma once

#include <utility>

#include "hostblock/host_text_block.h"
#include "platform/base/containers.h"
#include "reader/text/part_builder.h"

namespace pvword {

// A part record as a content reader stages it.
struct StagedPartRecord {
    u16 id = 0;
    HostPartKind kind = HostPartKind::kHyperlink;
    u32 value = 0;
    ByteSpan data;
};

// The part records of the part being built, the open record that the runs being closed carry, and how an open
// record continues into the next part when a part is split under it.
class CFPartRecords {
public:
    // A new id for a record; ids are unique within the reader until the result block numbers them per block.
    u16 NextId();
    // Gives the last id back when it was taken in the current part.
    void GiveBack(u16 id);

    // Appends the record unless one with its id is there already.
    void Add(const StagedPartRecord& record);
    void Remove(u16 id);
    u16 Count() const { return static_cast<u16>(m_list.size()); }
    const Vector<HostPart>& List() const { return m_list; }
    // The part's records, for its block; the list is then empty.
    Vector<HostPart> TakeList() {
        m_highestId = 0;
        return std::exchange(m_list, {});
    }

    const AttachedRecord& Open() const { return m_open; }
    void SetOpen(const AttachedRecord& record) { m_open = record; }
    void CloseOpen() { m_open = {}; }
    // True when a record has been given out during the walk, so that the result block has ids to renumber.
    bool AnyGiven() const { return m_counter != 0; }

    // Before a part is finished: the records of the open id are kept for the next part.
    void SaveRecordsOfOpenRun();
    // At the first run of the next part: when the open record is still the one carried over, its saved records
    // become the new part's list.
    void RestoreIfCarried();
    bool CarriedOver() const { return m_pendingId != 0; }
    void DropCarryOver() { m_pendingId = 0; }
    // After a part is finished: the list is emptied, the open id is carried and the ids of the next part begin.
    void StartNextPart();
    // Empties everything for a new walk.
    void Clear();

private:
    Vector<HostPart> m_list;
    u16 m_highestId = 0;  // no record of the list has a higher id
    Vector<HostPart> m_saved;
    u32 m_counter = 0;
    u32 m_counterAtPartStart = 0;
    AttachedRecord m_open;
    u16 m_pendingId = 0;
};

// Withdraws a record that turned out not to be wanted: its id leaves the runs, equal neighbours merge, and the
// record leaves the list; an empty run that only the record needed goes too.
void WithdrawPartRecord(CFPartBuilder& builder, CFPartRecords& records, u16 id);

// Before a part is filed: runs that carry a record which the part never got (a field whose code never ended, in a
// damaged document) carry none. The record itself may still come, in the part that the open one continues into.
void ClearRecordsThePartLacks(CFPartBuilder& builder, const CFPartRecords& records);

}  // namespace pvword
