/*
 * Turns the stored bytes of a hyperlink into a HyperlinkObject, and an address with a location
 * back into such bytes. Both directions begin with the class id, the stream version and a flags
 * word. Nothing but those flags tells which fields follow, so flags and fields have to agree.
 */
#include "platform/ole/hyperlink_object.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/ole/hyperlink_moniker.h"

namespace pvword {
namespace {

// [MS-OSHARED] 2.3.7.1: which of the optional fields follow.
namespace hlstmf {
constexpr u32 kHasMoniker = 0x001;
constexpr u32 kIsAbsolute = 0x002;
constexpr u32 kHasLocation = 0x008;
constexpr u32 kHasDisplayName = 0x010;
constexpr u32 kHasGuid = 0x020;
constexpr u32 kHasCreationTime = 0x040;
constexpr u32 kHasFrameName = 0x080;
constexpr u32 kMonikerSavedAsString = 0x100;
}  // namespace hlstmf

constexpr u32 kStreamVersion = 2;

bool Has(u32 flags, u32 flag) { return (flags & flag) != 0; }

// The fields in the order in which they are stored; each is read only when its flag is set.
bool ReadFields(ByteReader& reader, u32 flags, HyperlinkObject& link) {
    if (Has(flags, hlstmf::kHasDisplayName) && !ReadHyperlinkString(reader, link.displayName)) return false;
    if (Has(flags, hlstmf::kHasFrameName) && !ReadHyperlinkString(reader, link.frameName)) return false;
    if (Has(flags, hlstmf::kHasMoniker)) {
        // A moniker saved as a string has no class id in front, so the flag must pick the reader
        // before a byte is consumed.
        const bool read = Has(flags, hlstmf::kMonikerSavedAsString) ? ReadHyperlinkString(reader, link.target)
                                                                    : ReadHyperlinkMoniker(reader, link.target);
        if (!read) return false;
    }
    if (Has(flags, hlstmf::kHasLocation) && !ReadHyperlinkString(reader, link.location)) return false;
    // The GUID and the creation time are not read, only required to be there: with both flags set
    // 24 bytes must remain.
    const u64 trailing = (Has(flags, hlstmf::kHasGuid) ? 16 : 0) + (Has(flags, hlstmf::kHasCreationTime) ? 8 : 0);
    return reader.Has(trailing);
}

}  // namespace

std::optional<HyperlinkObject> ReadHyperlinkObject(ByteSpan bytes) {
    ByteReader reader(bytes);
    // The 8 bytes are the version and the flags. The size test comes first so that short input
    // never reaches Read.
    if (!reader.Has(sizeof(ClassId) + 8) || reader.Read<ClassId>() != kStdHlinkClassId) return std::nullopt;
    if (reader.U32() != kStreamVersion) return std::nullopt;
    const u32 flags = reader.U32();
    HyperlinkObject link;
    if (!ReadFields(reader, flags, link)) return std::nullopt;
    return link;
}

Bytes WriteHyperlinkObject(WStringView address, WStringView location) {
    u32 flags = 0;
    // "C:\a.doc" gives 0x001 | 0x002 = 0x003, "a.doc" only 0x001.
    if (!address.empty()) flags |= hlstmf::kHasMoniker | (IsAbsoluteAddress(address) ? hlstmf::kIsAbsolute : 0);
    if (!location.empty()) flags |= hlstmf::kHasLocation;
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.Write(kStdHlinkClassId).U32(kStreamVersion).U32(flags);
    // Same order as in ReadFields: moniker, then location.
    if (!address.empty()) WriteHyperlinkMoniker(writer, address);
    if (!location.empty()) WriteHyperlinkString(writer, location);
    return bytes;
}

}  // namespace pvword
