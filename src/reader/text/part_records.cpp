#include "reader/text/part_records.h"

#include <optional>

#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace pvword {
namespace {

// Calls the visitor with the offset and size of each record of a list.
template <class Visitor>
void ForEachRecord(const Bytes& list, Visitor&& visit) {
    ByteReader reader(list, ErrorCode::kInternal);
    while (!reader.AtEnd()) {
        const size_t offset = reader.Position();
        const auto head = reader.Read<HostPartRecord>();
        reader.Skip(head.dataLength);
        visit(offset, reader.Position() - offset, head);
    }
}

}  // namespace

u16 CFPartRecords::NextId() { return Narrow<u16>(++m_counter); }

void CFPartRecords::GiveBack(u16 id) {
    if (id == m_counter && m_counter > m_counterAtPartStart) --m_counter;
}

void CFPartRecords::Add(const StagedPartRecord& record) {
    bool present = false;
    ForEachRecord(m_list, [&](size_t, size_t, const HostPartRecord& head) { present |= head.id == record.id; });
    if (present) return;
    HostPartRecord head{};
    head.id = record.id;
    head.kind = record.kind;
    head.value = record.value;
    head.dataLength = Narrow<u32>(record.data.size());
    ByteWriter(m_list).Write(head).Append(record.data);
    m_count = Narrow<u16>(u32{m_count} + 1);
}

void CFPartRecords::Remove(u16 id) {
    Bytes kept;
    u16 count = 0;
    ForEachRecord(m_list, [&](size_t offset, size_t size, const HostPartRecord& head) {
        if (head.id == id) return;
        kept.insert(kept.end(), m_list.begin() + offset, m_list.begin() + offset + size);
        ++count;
    });
    m_list = std::move(kept);
    m_count = count;
}

void CFPartRecords::SaveRecordsOfOpenRun() {
    m_saved.clear();
    m_savedCount = 0;
    if (m_open.id == 0) return;
    ForEachRecord(m_list, [&](size_t offset, size_t size, const HostPartRecord& head) {
        if (head.id != m_open.id) return;
        m_saved.insert(m_saved.end(), m_list.begin() + offset, m_list.begin() + offset + size);
        ++m_savedCount;
    });
}

void CFPartRecords::RestoreIfCarried() {
    if (m_pendingId != 0 && m_pendingId == m_open.id) {
        m_list = m_saved;
        m_count = m_savedCount;
    }
    m_pendingId = 0;
}

void CFPartRecords::StartNextPart() {
    m_list.clear();
    m_count = 0;
    m_pendingId = m_open.id;
    m_counterAtPartStart = m_counter;
}

void CFPartRecords::Clear() { *this = CFPartRecords(); }

void WithdrawPartRecord(CFPartBuilder& builder, CFPartRecords& records, u16 id) {
    if (id == 0) return;
    if (records.Open().id == id) records.CloseOpen();
    records.GiveBack(id);
    Vector<FI_CHARRUN>& runs = builder.CharRuns();
    std::optional<size_t> lastCarrier;
    bool merged = false, bookmark = false;
    for (size_t at = 0; at < runs.size(); ++at) {
        if (runs[at].recordId != id) continue;
        bookmark = runs[at].recordKind == static_cast<u8>(HostPartKind::kBookmark);
        runs[at].recordId = 0;
        runs[at].recordFlag = runs[at].recordKind = 0;
        if (builder.MergeWithPrevious(at)) {
            merged = true;
            --at;
        }
        merged |= builder.MergeWithPrevious(at + 1);
        lastCarrier = at;
    }
    if (!lastCarrier) return;
    const FI_CHARRUN last = runs[*lastCarrier];
    const bool emptyRunGoes = !merged && last.count == 0 && (*lastCarrier + 1 == runs.size() || bookmark);
    if (emptyRunGoes) {
        runs.erase(runs.begin() + static_cast<ptrdiff_t>(*lastCarrier));
        builder.DropUnusedCharFormat(last.format);
    }
    records.Remove(id);
}

}  // namespace pvword
