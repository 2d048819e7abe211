#include "writer/content/bookmarks.h"

#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp {
namespace {

constexpr char16_t kLineFeed = 0x0A;
// The table counts its names, and each name its characters, in 16 bits.
constexpr size_t kMaxBookmarks = 0xFFFF;
constexpr size_t kMaxNameLength = 0xFFFF;

// [MS-DOC] 2.2.4 STTB: the extended form (UTF-16 names) without extra data.
struct SttbHeader {
    le16 fExtend;
    le16 cData;
    le16 cbExtra;
};
static_assert(sizeof(SttbHeader) == 6);
constexpr u16 kExtended = 0xFFFF;

// [MS-DOC] 2.9.71 FBKF: the index of the bookmark's end in PlcfBkl, and no column range.
struct Fbkf {
    le16 ibkl;
    le16 bkc;
};
static_assert(sizeof(Fbkf) == 4);

WString BookmarkName(ByteSpan data) {
    ByteReader reader(data);
    WString name;
    bool started = false;
    while (reader.Has(2)) {
        const char16_t unit = reader.U16();
        if (unit == kLineFeed && !started) continue;
        if (unit == 0 || unit == kLineFeed) break;
        started = true;
        if (name.size() < kMaxNameLength) name.push_back(unit);
    }
    return name;
}

// Each bookmark's CP, then the CP that closes the table: the end of the last story.
void WriteCps(ByteWriter& out, const Vector<u32>& cps, u32 closingCp) {
    for (const u32 cp : cps) out.U32(cp);
    out.U32(closingCp);
}

}  // namespace

void CFBookmarks::AddBookmark(ByteSpan data, u32 cp) {
    WString name = BookmarkName(data);
    if (name.empty() || m_cps.size() >= kMaxBookmarks) return;
    m_names.push_back(std::move(name));
    m_cps.push_back(cp);
}

void CFBookmarks::WriteBookmarks(WordStream& table, FibImage& fib) const {
    if (m_cps.empty()) return;
    const FibRgLw97& lengths = fib.Fields().rgLw97;
    const u32 closingCp = lengths.ccpText + lengths.ccpHdd + lengths.ccpTxbx + lengths.ccpHdrTxbx + 2;
    const u16 count = Narrow<u16>(static_cast<i64>(m_cps.size()), ErrorCode::kInternal);

    const u32 names = table.End();
    ByteWriter out = table.Appender();
    out.Write(SttbHeader{kExtended, count, 0});
    for (const WString& name : m_names) out.U16(Narrow<u16>(static_cast<i64>(name.size()))).Utf16(name);
    fib.SetSlot(FibSlot::kSttbfBkmk, names, table.End() - names);

    const u32 starts = table.End();
    WriteCps(out, m_cps, closingCp);
    for (u16 index = 0; index < count; ++index) out.Write(Fbkf{index, 0});
    fib.SetSlot(FibSlot::kPlcfBkf, starts, table.End() - starts);

    const u32 ends = table.End();
    WriteCps(out, m_cps, closingCp);
    fib.SetSlot(FibSlot::kPlcfBkl, ends, table.End() - ends);
}

}  // namespace pvword::fltexp
