#include "common/metafile.h"

#include <initializer_list>

#include "platform/base/byte_writer.h"

namespace pvword {
namespace {

// [MS-WMF] 2.1.1.1 RecordType.
enum class WmfFunction : u16 {
    kEof = 0x0000,
    kSetBkColor = 0x0201,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kRectangle = 0x041B,
    kExtTextOut = 0x0A32,
};

// [MS-WMF] 2.3.2.2 META_HEADER of a memory metafile without objects.
struct WmfHeader {
    le16 type = 1;
    le16 headerWords = 9;
    le16 version = 0x0300;
    le32 sizeWords;
    le16 objectCount = 0;
    le32 largestRecordWords;
    le16 parameterCount = 0;
};
static_assert(sizeof(WmfHeader) == 18);

constexpr u16 kExtTextOutOpaque = 0x0002;  // ETO_OPAQUE: the rectangle is filled with the background colour

// Records are counted in 16-bit words: a u32 size and the function, then the parameters.
void WriteRecord(ByteWriter& writer, WmfFunction function, std::initializer_list<u16> parameters) {
    writer.U32(static_cast<u32>(3 + parameters.size())).U16(static_cast<u16>(function));
    for (const u16 parameter : parameters) writer.U16(parameter);
}

Bytes Metafile(u32 largestRecordWords, auto&& records) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.Write(WmfHeader{});
    WriteRecord(writer, WmfFunction::kSetWindowOrg, {0, 0});
    records(writer);
    WriteRecord(writer, WmfFunction::kEof, {});
    writer.Patch(0,
                 WmfHeader{.sizeWords = static_cast<u32>(bytes.size() / 2), .largestRecordWords = largestRecordWords});
    return bytes;
}

}  // namespace

Bytes MakeRectangleWmf(u16 width, u16 height) {
    return Metafile(7, [&](ByteWriter& writer) {
        WriteRecord(writer, WmfFunction::kSetWindowExt, {height, width});
        WriteRecord(writer, WmfFunction::kRectangle, {height, width, 0, 0});
    });
}

Bytes MakeFilledWmf(u16 width, u16 height, Colorref color) {
    return Metafile(11, [&](ByteWriter& writer) {
        WriteRecord(writer, WmfFunction::kSetWindowExt, {height, width});
        WriteRecord(writer, WmfFunction::kSetBkColor, {static_cast<u16>(color), static_cast<u16>(color >> 16)});
        WriteRecord(writer, WmfFunction::kExtTextOut, {0, 0, 0, kExtTextOutOpaque, 0, 0, width, height});
    });
}

}  // namespace pvword
