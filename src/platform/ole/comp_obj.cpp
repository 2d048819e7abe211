#include "platform/ole/comp_obj.h"

#include "platform/ole/ole_strings.h"
#include "platform/storage/class_id.h"

namespace pvword {
namespace {

// [MS-OLEDS] 2.3.7 CompObjHeader.
struct CompObjHeader {
    le32 reserved1 = 0xFFFE0001;
    le32 version = 0x00000A03;
    le32 reserved2 = 0xFFFFFFFF;
    ClassId reserved3;  // null; the storage's own class id is the one that counts
};
static_assert(sizeof(CompObjHeader) == 28);

// Marks the Unicode forms of the three names that follow the ANSI ones.
constexpr u32 kUnicodeMarker = 0x71B239F4;

}  // namespace

std::optional<CompObj> ParseCompObj(ByteSpan stream) {
    ByteReader reader(stream);
    if (!reader.Has(sizeof(CompObjHeader))) return std::nullopt;
    reader.Skip(sizeof(CompObjHeader));
    auto userType = ReadLengthPrefixedAnsi(reader);
    auto format = userType ? ReadClipboardFormat(reader) : std::nullopt;
    // Old writers end the stream before the ProgID.
    if (!format) return std::nullopt;
    CompObj compObj{.userType = std::move(*userType), .clipboardFormat = std::move(format->name)};
    if (reader.AtEnd()) return compObj;
    auto progId = ReadLengthPrefixedAnsi(reader);
    if (!progId) return std::nullopt;
    compObj.progId = std::move(*progId);
    return compObj;
}

Bytes SerialiseCompObj(const CompObj& compObj) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.Write(CompObjHeader{});
    WriteLengthPrefixedAnsi(writer, compObj.userType);
    WriteClipboardFormat(writer, {.name = compObj.clipboardFormat});
    WriteLengthPrefixedAnsi(writer, compObj.progId);
    // No Unicode names: three empty strings.
    writer.U32(kUnicodeMarker).U32(0).U32(0).U32(0);
    return bytes;
}

}  // namespace pvword
