/*
 * Builds a WMF in memory. The constructor writes a blank header to hold its place, Begin opens
 * every record and tracks the largest, and Finish patches the totals in. Object slots are numbered
 * as a player numbers them, so each creation and deletion has to go through CreateObject and
 * DeleteObject, or later slots would name the wrong objects.
 */
#include "platform/graphics/wmf_writer.h"

#include <algorithm>

#include "platform/base/arithmetic.h"

namespace pvword {

u16 PlaceableChecksum(const WmfPlaceableHeader& header) {
    const ByteSpan bytes = BytesOf(header).first(offsetof(WmfPlaceableHeader, checksum));
    u16 checksum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) checksum ^= static_cast<u16>(bytes[i] | bytes[i + 1] << 8);
    return checksum;
}

WmfWriter::WmfWriter() : m_writer(m_bytes) { m_writer.Write(WmfHeader{}); }

void WmfWriter::Begin(WmfFunction function, size_t parameterBytes) {
    Require(parameterBytes % 2 == 0, ErrorCode::kInternal);
    // A record is counted in 16-bit words: its u32 size, its function and its parameters.
    const u32 words = Narrow<u32>(3 + parameterBytes / 2, ErrorCode::kUnsupported);
    m_largestWords = std::max(m_largestWords, words);
    m_writer.U32(words).U16(static_cast<u16>(function));
    ++m_records;
}

void WmfWriter::Record(WmfFunction function, std::initializer_list<u16> parameters) {
    Begin(function, 2 * parameters.size());
    for (const u16 parameter : parameters) m_writer.U16(parameter);
}

void WmfWriter::Record(WmfFunction function, ByteSpan parameters) {
    Begin(function, parameters.size());
    m_writer.Append(parameters);
}

u16 WmfWriter::CreateObject(WmfFunction function, ByteSpan parameters) {
    Record(function, parameters);
    // The lowest free slot is taken: with 0 and 2 in use, the next object gets 1.
    const auto freeSlot = std::ranges::find(m_slots, false);
    const size_t slot = freeSlot - m_slots.begin();
    if (freeSlot == m_slots.end()) {
        m_slots.push_back(true);
    } else {
        *freeSlot = true;
    }
    // The list never shrinks, so its length is the most objects alive at once.
    m_mostObjects = std::max(m_mostObjects, Narrow<u16>(m_slots.size(), ErrorCode::kUnsupported));
    return static_cast<u16>(slot);
}

void WmfWriter::DeleteObject(u16 slot) {
    Record(WmfFunction::kDeleteObject, {slot});
    if (slot < m_slots.size()) m_slots[slot] = false;
}

Bytes WmfWriter::Finish() {
    // Written before the patch, so that the size includes it.
    Record(WmfFunction::kEof, {});
    m_writer.Patch(0, WmfHeader{.sizeWords = Narrow<u32>(m_bytes.size() / 2, ErrorCode::kUnsupported),
                                .objectCount = m_mostObjects,
                                .largestRecordWords = m_largestWords});
    // Hands the buffer over, so nothing may be recorded afterwards.
    return std::move(m_bytes);
}

}  // namespace pvword
