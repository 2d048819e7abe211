#pragma once

#include <algorithm>
#include <array>

#include "common/inflate.h"
#include "common/stream.h"

namespace pvword {

// Compressed bytes read from a stream from its current position on, a slice at a time.
class StreamInflateSource final : public InflateSource {
public:
    explicit StreamInflateSource(CFStream& stream) : m_stream(stream) {}

    ByteSpan NextSlice(size_t limit) override {
        const u32 count = m_stream.Read(m_slice.data(), static_cast<u32>(std::min(limit, m_slice.size())));
        return ByteSpan(m_slice).first(count);
    }

private:
    CFStream& m_stream;
    std::array<u8, 4000> m_slice;
};

}  // namespace pvword
