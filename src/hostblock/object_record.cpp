/*
 * Builds host object records, checks received ones and splits them into their pieces. While a
 * record is built, each setter takes the old piece out of the running size and adds the new one,
 * so the size word can be written before the content. On the reading side, IsValidObjectRecord
 * proves the lengths first, and ReadObjectRecord and SubRecords then cut the bytes by those
 * lengths.
 */
#include "hostblock/object_record.h"

#include "common/limits.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "platform/os/global_memory.h"

namespace pvword {

namespace {

using R = HostObjectRecord;

// An empty string takes 0 bytes, not 2, because its terminator is not written either. "Arial"
// takes 2 * 5 + 2 = 12.
u32 StringBytes(WStringView text) { return text.empty() ? 0 : static_cast<u32>(2 * text.size() + 2); }

// The header's lengths, in the order in which their parts follow it.
u64 FixedPart(const R& header) { return u64{header.headerLength} + header.titleLength + header.locationLength; }

}  // namespace

// Clears the whole header, lengths and counts included, so on a CFObjectRecord it belongs before
// any title, data or strings are set. At 1440 twips to the inch, 12240 x 15840 is 8.5 x 11 inches,
// and the margins are 1.25 and 1 inch.
void SetDefaultPageSetup(HostObjectRecord& header) {
    header = {};
    header.headerLength = R::kLength;
    header.pageWidth = 12240;
    header.pageHeight = 15840;
    header.leftMargin = 1800;
    header.topMargin = 1440;
    header.rightMargin = 1800;
    header.bottomMargin = 1440;
    header.pageColor = R::kNoPageColor;
}

CFObjectRecord::CFObjectRecord() { SetDefaultPageSetup(m_header); }

// Text beyond kMaxRecordStringLength is cut off. The old size must come off before held changes,
// and the text must not be a view of held, which is cleared before the copy.
void CFObjectRecord::SetString(WString& held, le16& length, WStringView text) {
    m_size -= StringBytes(held);
    held.clear();
    held.assign(text.substr(0, std::min(text.size(), kMaxRecordStringLength)));
    length = static_cast<u16>(StringBytes(held));
    m_size += StringBytes(held);
}

// The count is the caller's word and is not compared with the records in the blob. The old data is
// dropped first, so a count of 0 or an empty blob leaves both count and data empty.
void CFObjectRecord::SetData(u32 count, Bytes data) {
    m_size -= static_cast<u32>(m_data.size());
    m_header.subRecordCount = 0;
    m_data.clear();
    if (count == 0 || data.empty()) return;
    m_header.subRecordCount = Narrow<u16>(count);
    // Added as i64, so that Narrow sees the true sum and not one already wrapped to 32 bits.
    m_size = Narrow<u32>(i64{m_size} + static_cast<i64>(data.size()));
    m_data = std::move(data);
}

// An empty string in the list still takes its 2-byte terminator, so it keeps its place and is
// counted.
void CFObjectRecord::SetStringList(const Vector<WString>& strings) {
    Bytes trailing;
    ByteWriter out(trailing);
    SerializeStringList(strings, out);
    m_size -= static_cast<u32>(m_trailing.size());
    m_header.stringCount = 0;
    m_header.trailingLength = 0;
    m_trailing.clear();
    if (strings.empty() || trailing.empty()) return;
    m_header.stringCount = Narrow<u16>(static_cast<i64>(strings.size()));
    m_header.trailingLength = Narrow<u32>(static_cast<i64>(trailing.size()));
    m_size = Narrow<u32>(i64{m_size} + static_cast<i64>(trailing.size()));
    m_trailing = std::move(trailing);
}

// The size word does not count its own four bytes. An empty title or location writes nothing, in
// step with its length of 0 in the header.
void CFObjectRecord::WriteTo(ByteWriter& out) const {
    out.U32(m_size);
    if (m_size == 0) return;
    out.Write(m_header);
    if (!m_title.empty()) out.TerminatedUtf16(m_title);
    if (!m_location.empty()) out.TerminatedUtf16(m_location);
    out.Append(m_data).Append(m_trailing);
}

void CFObjectRecord::WriteBlobsTo(ByteWriter& out) const {
    R header{};
    header.headerLength = R::kLength;
    header.subRecordCount = m_header.subRecordCount;
    header.stringCount = m_header.stringCount;
    header.trailingLength = m_header.trailingLength;
    // The running size cannot serve here, since it includes the title and the location. With 10
    // bytes of data and 4 of trailing strings this gives 48 + 10 + 4 = 62.
    out.U32(Narrow<u32>(static_cast<i64>(sizeof(R) + m_data.size() + m_trailing.size())));
    out.Write(header).Append(m_data).Append(m_trailing);
}

bool IsValidObjectRecord(ByteSpan available) {
    if (available.size() < sizeof(R)) return false;
    const auto header = ByteReader(available).Read<R>();
    if (header.headerLength < R::kLength) return false;
    const u64 fixed = FixedPart(header);
    // The sum is 64 bits wide, so a trailingLength near the 32-bit limit cannot wrap round and
    // pass.
    if (fixed + header.trailingLength > available.size()) return false;
    // The sub-records fill the gap between the location and the trailing strings. Of 200 bytes
    // with a 48-byte header, a 12-byte title and 20 trailing bytes, they get 200 - 20 - 60 = 120.
    ByteReader data(available.subspan(fixed, available.size() - header.trailingLength - fixed));
    for (u32 i = 0; i < header.subRecordCount; ++i) {
        if (!data.Has(4)) return false;
        // Peek leaves the length word in place because the length counts it too. Bytes left over
        // after the last sub-record are accepted.
        const u32 length = data.Peek<le32>();
        if (!data.Has(length)) return false;
        data.Skip(length);
    }
    return true;
}

// The title and location are copies, but data and trailing point into `available`, which must
// outlive the view.
std::optional<HostObjectRecordView> ReadObjectRecord(ByteSpan available) {
    if (!IsValidObjectRecord(available)) return std::nullopt;
    HostObjectRecordView view{ByteReader(available).Read<R>(), {}, {}, {}, {}};
    const R& header = view.header;
    ByteReader reader(available);
    // Skips by the stored header length and not by sizeof(R), so a longer header is stepped over
    // whole.
    view.title = Utf16UpToNul(reader.Skip(header.headerLength).Take(header.titleLength));
    view.location = Utf16UpToNul(reader.Take(header.locationLength));
    // The check above has shown that trailingLength fits in what remains, so the subtraction
    // cannot wrap.
    view.data = reader.Take(reader.Remaining() - header.trailingLength);
    view.trailing = reader.Rest();
    return view;
}

Vector<ByteSpan> SubRecords(const HostObjectRecordView& record) {
    Vector<ByteSpan> records;
    // The data has been checked before, so running out of bytes here counts as an internal error
    // and not as bad input.
    ByteReader data(record.data, ErrorCode::kInternal);
    for (u32 i = 0; i < record.header.subRecordCount; ++i) records.push_back(data.Take(data.Peek<le32>()));
    return records;
}

void SerializeStringList(const Vector<WString>& strings, ByteWriter& out) {
    for (const WString& text : strings) out.TerminatedUtf16(text);
}

bool WStringToGlobal(WStringView text, HGLOBAL& block) {
    // Set first, so that a failure leaves the caller with null and not a stale handle.
    block = nullptr;
    if (text.empty()) return true;
    try {
        CFGlobalMem memory;
        memory.Alloc(StringBytes(text), GMEM_MOVEABLE | GMEM_ZEROINIT);
        // Only the characters are copied; the last two bytes are the terminator, already zero
        // through GMEM_ZEROINIT.
        CopyBytes({memory.Lock(), 2 * text.size()}, BytesOf(text));
        memory.Unlock();
        memory.Disown();
        block = memory.Handle();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace pvword
