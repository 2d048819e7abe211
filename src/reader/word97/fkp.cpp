#include "reader/word97/fkp.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// A BxPap is the offset byte and a 12-byte PHE; a CHPX page has only the offset byte.
constexpr size_t kBxPapSize = 13;
constexpr size_t kCountOffset = FormattedDiskPage::kSize - 1;
// Page numbers in a bin table are 22 bits wide and signed.
constexpr u32 kPageNumberBits = 22;

u32 PageNumber(u32 entry) {
    const u32 low = entry & ((1u << kPageNumberBits) - 1);
    return (low & (1u << (kPageNumberBits - 1))) != 0 ? low | ~((1u << kPageNumberBits) - 1) : low;
}

}  // namespace

BinTable BinTable::Read(ByteSpan tableStream, FcLcb plc) {
    Require(plc.lcb >= 4 && (plc.lcb - 4) / 8 >= 1, ErrorCode::kDamaged);
    const u32 count = (plc.lcb - 4) / 8;
    ByteReader reader = ByteReader(tableStream, ErrorCode::kRead).Seek(plc.fc).Sub(plc.lcb);
    BinTable table;
    for (const le32 fc : reader.ReadArray<le32>(count + 1)) table.m_fcs.push_back(fc);
    for (const le32 page : reader.ReadArray<le32>(count)) table.m_pages.push_back(PageNumber(page));
    table.m_ascending = std::ranges::is_sorted(table.m_fcs);
    return table;
}

bool BinTable::EntryHolds(u32 entry, u32 fc) const {
    const bool last = entry + 1 == m_pages.size();
    return entry < m_pages.size() && m_fcs[entry] <= fc && (last || fc < m_fcs[entry + 1]);
}

// The walk through the text asks for positions in order, so the entry found last usually holds the next one too.
u32 BinTable::PageFor(u32 fc) const {
    if (!m_ascending || !EntryHolds(m_lastEntry, fc)) m_lastEntry = BinTableEntry(m_fcs, fc);
    return m_pages[m_lastEntry];
}

FormattedDiskPage FormattedDiskPage::Read(const StreamBytes& documentStream, u32 page, FkpKind kind) {
    FormattedDiskPage fkp;
    Bytes scratch;
    CopyBytes(fkp.m_bytes, documentStream.Read(u64{page} * kSize, kSize, scratch));
    fkp.m_number = page;
    fkp.m_kind = kind;
    fkp.m_runCount = fkp.m_bytes[kCountOffset];
    Require(fkp.m_runCount != 0, ErrorCode::kDamaged);
    const size_t entry = kind == FkpKind::kParagraph ? kBxPapSize : 1;
    Require(4 * (size_t{fkp.m_runCount} + 1) + entry * fkp.m_runCount <= kCountOffset, ErrorCode::kDamaged);
    ByteReader fcs(fkp.m_bytes);
    for (u32 index = 0; index <= fkp.m_runCount; ++index) fkp.m_fcs[index] = fcs.U32();
    const bool ascending = std::is_sorted(fkp.m_fcs.begin(), fkp.m_fcs.begin() + fkp.m_runCount + 1);
    fkp.m_order = ascending ? RunOrder::kAscending : RunOrder::kUnchecked;
    return fkp;
}

std::optional<u32> FormattedDiskPage::FindRun(u32 fc) const {
    if (m_order == RunOrder::kAscending) {
        for (const u32 run : {m_lastRun, m_lastRun + 1}) {
            if (RunHolds(run, fc)) return m_lastRun = run;
        }
    }
    const std::optional<u32> run = pvword::FindRun(fc, m_runCount, m_order, [this](u32 index) { return FcAt(index); });
    if (run) m_lastRun = *run;
    return run;
}

ByteSpan FormattedDiskPage::Properties(u32 run) const {
    const size_t entry = m_kind == FkpKind::kParagraph ? kBxPapSize : 1;
    const size_t offset = 2 * size_t{m_bytes[4 * (size_t{m_runCount} + 1) + entry * run]};
    if (offset == 0) return {};
    ByteReader page(ByteSpan(m_bytes).first(kCountOffset), ErrorCode::kDamaged);
    page.Seek(offset);
    if (m_kind == FkpKind::kCharacter) return page.TakeAtMost(page.U8());
    // A PAPX stores its length in words: 2 x cb - 1 bytes follow, or 2 x cb' after a zero cb.
    const u8 cb = page.U8();
    const size_t length = cb != 0 ? 2 * size_t{cb} - 1 : 2 * size_t{page.U8()};
    return page.TakeAtMost(length);
}

}  // namespace pvword
