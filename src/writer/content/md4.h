#pragma once

#include <array>

#include "platform/base/types.h"

// The MD4 message digest ([RFC 1320]), by which OfficeArt readers recognise equal pictures: the 16-byte rgbUid of a
// BLIP and of its FBSE is the digest of the picture's bytes as stored.
namespace pvword {

using Md4Value = std::array<u8, 16>;

class HashContext {
public:
    enum class Status : u32 { kOk = 0, kLengthOverflow = 2, kFinished = 3 };

    HashContext() { Init(); }
    ~HashContext() { Wipe(); }
    HashContext(const HashContext&) = delete;
    HashContext& operator=(const HashContext&) = delete;

    // Starts a new message.
    void Init();
    Status Update(ByteSpan data);
    // Pads the message, and writes the four chaining words little-endian; the context is finished after it.
    Status Final(Md4Value& digest);
    // Zeroes everything the context held of the message.
    void Wipe();

private:
    void Transform(const u8* block);

    u64 m_bitLength = 0;
    u32 m_waiting = 0;  // bytes in m_block
    std::array<u32, 4> m_state{};
    std::array<u8, 64> m_block{};
    Status m_error = Status::kOk;
    bool m_finished = false;
};

// The digest of the bytes; 0 on success, as the context's status says.
u32 Md4Digest(Md4Value& digest, ByteSpan data);

}  // namespace pvword
