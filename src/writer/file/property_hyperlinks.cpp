#include "writer/file/property_hyperlinks.h"

#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/record.h"

namespace pvword::fltexp {
namespace {

// [MS-OLEPS] 2.15: the head of a typed property value.
struct TypedValueHead {
    le16 type;
    le16 padding;
    le32 value;
};
static_assert(sizeof(TypedValueHead) == 8);

constexpr u16 kVtI4 = 0x0003;
constexpr u16 kVtLpwstr = 0x001F;

// dwHash, dwApp and dwOfficeSettings, then dwInfo.
constexpr size_t kNumbersPerLink = 4;
// The four numbers and the two strings are the six elements of the vector that one link adds.
constexpr u32 kElementsPerLink = 6;

void WriteNumber(ByteWriter& out, u32 value) { out.Write(TypedValueHead{kVtI4, 0, value}); }

// [MS-OLEPS] 2.13 UnicodeString: counted with its terminator, padded to four bytes.
void WriteString(ByteWriter& out, WStringView text) {
    out.Write(TypedValueHead{kVtLpwstr, 0, static_cast<u32>(text.size() + 1)});
    out.TerminatedUtf16(text).PadTo(4);
}

}  // namespace

CFHyperlinkProperties::CFHyperlinkProperties() { m_blob.resize(sizeof(le32)); }

void CFHyperlinkProperties::AddHyperlinkProperty(WStringView address, WStringView location, HyperlinkKind kind) {
    Require(!address.empty() || !location.empty(), ErrorCode::kInternal);
    Require(kind == HyperlinkKind::kField || kind == HyperlinkKind::kLinkedPicture, ErrorCode::kInternal);
    ByteWriter out(m_blob);
    for (size_t number = 1; number < kNumbersPerLink; ++number) WriteNumber(out, 0);
    WriteNumber(out, static_cast<u32>(kind));
    WriteString(out, address);
    WriteString(out, location);
    ++(kind == HyperlinkKind::kField ? m_fields : m_linkedPictures);
}

Bytes CFHyperlinkProperties::Blob() const {
    if (Count() == 0) return {};
    Bytes blob = m_blob;
    ByteWriter(blob).Patch(0, le32(kElementsPerLink * Count()));
    return blob;
}

}  // namespace pvword::fltexp
