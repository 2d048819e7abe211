#include "reader/input/input_source.h"

#include "common/stream.h"
#include "platform/base/byte_reader.h"
#include "platform/os/large_pages.h"
#include "platform/os/memory_probe.h"

namespace pvword {
namespace {

// The first word of each flat file that the reader opens.
constexpr u16 kFlatSignatures[] = {0xA5DB, 0xA59B, 0xBE31};
// Inputs of this size or less hold no document.
constexpr u64 kTooSmall = 4;
constexpr size_t kFirstChunk = 65000;

bool HasFlatSignature(ByteSpan bytes) {
    if (bytes.size() < 2) return false;
    const u16 first = ByteReader(bytes).U16();
    return std::ranges::find(kFlatSignatures, first) != std::end(kFlatSignatures);
}

bool HoldsCompoundFile(ByteSpan bytes) {
    return IsCompoundFile(bytes.data(), static_cast<u32>(std::min<size_t>(bytes.size(), 0xFFFFFFFF)));
}

}  // namespace

void CFInput::Recognise(ByteSpan bytes, ErrorCode compoundFailure) {
    m_bytes = bytes;
    if (HoldsCompoundFile(bytes)) {
        m_root = OpenCompoundFile(bytes, compoundFailure);
        return;
    }
    Require(HasFlatSignature(bytes), ErrorCode::kNotADocument);
}

void CFInput::OpenGlobal(HGLOBAL document) {
    m_global.Borrow(document);
    const u64 size = static_cast<u32>(m_global.Size());
    Require(size > kTooSmall, ErrorCode::kNotADocument);
    Recognise({m_global.Lock(), size}, ErrorCode::kRead);
}

void CFInput::OpenFile(os::FileHandle file) {
    const std::optional<u64> position = os::Seek(file, 0, os::SeekOrigin::kCurrent);
    const std::optional<u64> size = os::FileSize(file);
    Require(position && size, ErrorCode::kRead);
    Require(*size > *position, ErrorCode::kNotADocument);
    const u64 length = *size - *position;
    Require(length <= 0xFFFFFFFF, ErrorCode::kNotADocument);
    m_copy.resize(std::min<u64>(length, kFirstChunk));
    const std::optional<size_t> first = os::ReadBytes(file, m_copy);
    Require(first.has_value(), ErrorCode::kRead);
    Require(*first > kTooSmall, ErrorCode::kNotADocument);
    m_copy.resize(*first);
    Require(HoldsCompoundFile(m_copy) || HasFlatSignature(m_copy), ErrorCode::kNotADocument);
    if (*first == kFirstChunk && length > kFirstChunk) {
        // The memory of the whole is prepared only now, what holds no document must cost none, and before anything
        // is written to it, so that large pages can back all of it.
        pvword::Bytes whole;
        whole.reserve(length);
        os::PrepareLargeBlock(whole.data(), length);
        whole.resize(length);
        CopyBytes(whole, m_copy);
        const std::optional<size_t> rest = os::ReadBytes(file, MutableByteSpan(whole).subspan(kFirstChunk));
        Require(rest && *rest == length - kFirstChunk, ErrorCode::kRead);
        m_copy = std::move(whole);
    }
    Recognise(m_copy, ErrorCode::kRead);
}

void CFInput::OpenMemory(const void* memory) {
    const u64 size = os::ReadableBytesAt(memory);
    Require(size > kTooSmall, ErrorCode::kNotADocument);
    const ByteSpan bytes(static_cast<const u8*>(memory), size);
    if (!HoldsCompoundFile(bytes)) return Recognise(bytes, ErrorCode::kRead);
    m_copy.assign(bytes.begin(), bytes.end());
    Recognise(m_copy, ErrorCode::kRead);
}

}  // namespace pvword
