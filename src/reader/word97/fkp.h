#pragma once

#include <array>
#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/stream_bytes.h"
#include "reader/input/header_values.h"
#include "reader/input/run_search.h"

namespace pvword {

// [MS-DOC] PlcBteChpx and PlcBtePapx: which formatted disk page covers which file positions.
class BinTable {
public:
    static BinTable Read(ByteSpan tableStream, FcLcb plc);

    // The page of the entry that holds the position; the last entry's beyond its end.
    u32 PageFor(u32 fc) const;

private:
    bool EntryHolds(u32 entry, u32 fc) const;

    Vector<u32> m_fcs;  // one more than pages
    Vector<u32> m_pages;
    bool m_ascending = false;  // as [MS-DOC] wants them; then the entry found last is tried first
    mutable u32 m_lastEntry = 0;
};

enum class FkpKind { kCharacter, kParagraph };

// [MS-DOC] ChpxFkp and PapxFkp: one 512-byte page of character or paragraph properties.
class FormattedDiskPage {
public:
    static constexpr size_t kSize = 512;

    // Reads the page with this number from the document stream.
    static FormattedDiskPage Read(const StreamBytes& documentStream, u32 page, FkpKind kind);

    u32 Number() const { return m_number; }
    u32 RunCount() const { return m_runCount; }
    u32 FirstFc() const { return FcAt(0); }
    u32 LimitFc() const { return FcAt(m_runCount); }
    u32 RunLimit(u32 run) const { return FcAt(run + 1); }
    // The run whose range holds the position; none before the first run or beyond the last.
    std::optional<u32> FindRun(u32 fc) const;

    // A CHPX's grpprl, or a PAPX's istd and grpprl; empty when the run has none.
    ByteSpan Properties(u32 run) const;

private:
    // A page holds at most this many runs: each takes a 4-byte FC and at least one offset byte.
    static constexpr size_t kMostRuns = (kSize - 1 - 4) / 5;

    u32 FcAt(u32 index) const { return m_fcs[index]; }
    bool RunHolds(u32 run, u32 fc) const { return run < m_runCount && FcAt(run) <= fc && fc < FcAt(run + 1); }

    std::array<u8, kSize> m_bytes{};
    std::array<u32, kMostRuns + 1> m_fcs{};   // the page's rgfc, read once
    RunOrder m_order = RunOrder::kUnchecked;  // ascending as [MS-DOC] wants it, or damaged
    u32 m_number = 0;
    u32 m_runCount = 0;
    FkpKind m_kind = FkpKind::kCharacter;
    // The walk through the text asks for positions in order: where they ascend, the run found last and the one after
    // it are tried before a search.
    mutable u32 m_lastRun = 0;
};

}  // namespace pvword
