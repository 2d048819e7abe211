#include "writer/content/md4.h"

#include <bit>
#include <cstring>

namespace pvword {
namespace {

// [RFC 1320] 3.3: the initial chaining words A, B, C, D.
constexpr std::array<u32, 4> kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// The constants that rounds 2 and 3 add: the square roots of 2 and of 3, in 2.30 fixed point.
constexpr u32 kRound2 = 0x5A827999;
constexpr u32 kRound3 = 0x6ED9EBA1;

constexpr u32 F(u32 x, u32 y, u32 z) { return (x & y) | (~x & z); }
constexpr u32 G(u32 x, u32 y, u32 z) { return (x & y) | (x & z) | (y & z); }
constexpr u32 H(u32 x, u32 y, u32 z) { return x ^ y ^ z; }

// The order in which each round takes the sixteen words of a block, and the rotations of its four steps.
constexpr std::array<u8, 16> kRound1Words = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<u8, 16> kRound2Words = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
constexpr std::array<u8, 16> kRound3Words = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
constexpr std::array<u8, 4> kRound1Shifts = {3, 7, 11, 19};
constexpr std::array<u8, 4> kRound2Shifts = {3, 5, 9, 13};
constexpr std::array<u8, 4> kRound3Shifts = {3, 9, 11, 15};

u32 LoadLe32(const u8* bytes) {
    u32 value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// One round: sixteen steps, each updating one of the four words from the other three.
template <class Function>
void Round(std::array<u32, 4>& s, const std::array<u32, 16>& x, const std::array<u8, 16>& words,
           const std::array<u8, 4>& shifts, u32 constant, Function f) {
    for (unsigned step = 0; step < 16; ++step) {
        u32& a = s[(4 - step % 4) % 4];
        const u32 b = s[(5 - step % 4) % 4], c = s[(6 - step % 4) % 4], d = s[(7 - step % 4) % 4];
        a = std::rotl(a + f(b, c, d) + x[words[step]] + constant, shifts[step % 4]);
    }
}

}  // namespace

void HashContext::Init() {
    Wipe();
    m_state = kInitialState;
}

void HashContext::Wipe() {
    m_bitLength = 0;
    m_waiting = 0;
    m_state.fill(0);
    // A volatile walk, so that the wipe of a context about to die is not optimised away.
    volatile u8* block = m_block.data();
    for (size_t i = 0; i < m_block.size(); ++i) block[i] = 0;
    m_error = Status::kOk;
    m_finished = false;
}

void HashContext::Transform(const u8* block) {
    std::array<u32, 16> x;
    for (unsigned i = 0; i < 16; ++i) x[i] = LoadLe32(block + size_t{4} * i);
    std::array<u32, 4> s = m_state;
    Round(s, x, kRound1Words, kRound1Shifts, 0, F);
    Round(s, x, kRound2Words, kRound2Shifts, kRound2, G);
    Round(s, x, kRound3Words, kRound3Shifts, kRound3, H);
    for (unsigned i = 0; i < 4; ++i) m_state[i] += s[i];
}

HashContext::Status HashContext::Update(ByteSpan data) {
    if (m_finished) return Status::kFinished;
    if (m_error != Status::kOk) return m_error;
    if (data.size() > (~u64{0} - m_bitLength) / 8) return m_error = Status::kLengthOverflow;
    m_bitLength += u64{data.size()} * 8;
    while (!data.empty()) {
        const size_t taken = std::min<size_t>(data.size(), m_block.size() - m_waiting);
        std::memcpy(m_block.data() + m_waiting, data.data(), taken);
        m_waiting += static_cast<u32>(taken);
        data = data.subspan(taken);
        if (m_waiting == m_block.size()) {
            Transform(m_block.data());
            m_waiting = 0;
        }
    }
    return Status::kOk;
}

HashContext::Status HashContext::Final(Md4Value& digest) {
    if (m_finished) return Status::kFinished;
    if (m_error != Status::kOk) return m_error;
    // [RFC 1320] 3.1 and 3.2: a one bit, zeros up to 56 bytes modulo 64, then the message's length in bits.
    const u64 bitLength = m_bitLength;
    std::array<u8, 72> padding{0x80};
    const size_t padLength = (m_waiting < 56 ? 56 : 120) - m_waiting;
    for (unsigned i = 0; i < 8; ++i) padding[padLength + i] = static_cast<u8>(bitLength >> (8 * i));
    Update(ByteSpan(padding).first(padLength + 8));
    for (unsigned i = 0; i < 4; ++i) {
        for (unsigned byte = 0; byte < 4; ++byte) digest[4 * i + byte] = static_cast<u8>(m_state[i] >> (8 * byte));
    }
    m_finished = true;
    return Status::kOk;
}

u32 Md4Digest(Md4Value& digest, ByteSpan data) {
    HashContext context;
    HashContext::Status status = context.Update(data);
    if (status == HashContext::Status::kOk) status = context.Final(digest);
    return static_cast<u32>(status);
}

}  // namespace pvword
