#pragma once

#include "platform/base/byte_reader.h"
#include "platform/graphics/wmf_records.h"

namespace pvword::testing {

struct WmfRecordView {
    WmfFunction function;
    ByteSpan parameters;

    u16 Word(size_t index) const { return static_cast<u16>(parameters[2 * index] | parameters[2 * index + 1] << 8); }
};

// The header and the records of a metafile, checked as a player would walk them. The view keeps its own copy of the
// bytes, which the records point into.
struct WmfView {
    WmfView() = default;
    WmfView(const WmfView&) = delete;
    WmfView(WmfView&&) = default;
    WmfView& operator=(WmfView&&) = default;

    Bytes bytes;
    WmfHeader header;
    Vector<WmfRecordView> records;

    Vector<WmfFunction> Functions() const;
    const WmfRecordView* Find(WmfFunction function) const;
};

WmfView ParseWmf(ByteSpan metafile);

}  // namespace pvword::testing
