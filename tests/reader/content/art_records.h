#pragma once

#include "common/msdoc/picture_records.h"
#include "platform/base/byte_writer.h"

// OfficeArt records for the fixtures of the drawing and picture tests.
namespace pvword::test {

inline Bytes ArtRecord(u16 type, u16 instance, ByteSpan body, u8 version = 0xF) {
    Bytes out;
    ArtRecordHeader head{};
    head.versionAndInstance = static_cast<u16>(instance << 4 | version);
    head.type = type;
    head.length = static_cast<u32>(body.size());
    ByteWriter(out).Write(head).Append(body);
    return out;
}

inline Bytes Concat(std::initializer_list<ByteSpan> parts) {
    Bytes out;
    for (const ByteSpan part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace pvword::test
