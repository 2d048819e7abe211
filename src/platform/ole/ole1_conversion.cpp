#include "platform/ole/ole1_conversion.h"

#include "platform/base/byte_reader.h"
#include "platform/ole/comp_obj.h"
#include "platform/ole/ole_strings.h"
#include "platform/ole/prog_id.h"

namespace pvword {
namespace {

// [MS-OLEDS] 2.2.4 ObjectHeader FormatID.
constexpr u32 kLinkedObject = 1;
constexpr u32 kEmbeddedObject = 2;
// [MS-OLEDS] 2.2.3 PresentationObjectHeader FormatID of a standard presentation, named by its class; 0 means that
// none follows.
constexpr u32 kStandardPresentation = 5;

// [MS-OLEDS] 2.3.3 OLEStream of an embedded object: version, flags, update option, reserved, no moniker.
struct OleStreamRecord {
    le32 version = 0x02000001;
    le32 flags = 0;
    le32 linkUpdateOption = 0;
    le32 reserved1 = 0;
    le32 reservedMonikerSize = 0;
};
static_assert(sizeof(OleStreamRecord) == 20);

// The 16-bit METAFILEPICT in front of an OLE 1 metafile: mapping mode, extents and a handle, none of them used.
constexpr u32 kMetafilePictSize = 8;

// Reads the OLE 1 stream a field at a time. The converter on the other side tells how much it has; lengths from
// the stream are taken in slices, so memory grows only with bytes that have arrived.
class PortReader {
public:
    explicit PortReader(OleStreamPort& port) : m_port(port) {}

    std::optional<u32> U32() {
        u8 bytes[4];
        if (m_port.Get(bytes) != 4) return std::nullopt;
        return static_cast<u32>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | u32{bytes[3]} << 24);
    }

    std::optional<Bytes> Take(u32 count) {
        constexpr u32 kSlice = 64 * 1024;
        Bytes bytes;
        while (bytes.size() < count) {
            const size_t start = bytes.size();
            const size_t slice = std::min<size_t>(kSlice, count - start);
            bytes.resize(start + slice);
            if (m_port.Get(MutableByteSpan(bytes).subspan(start, slice)) != slice) return std::nullopt;
        }
        return bytes;
    }

    std::optional<String> Ansi() {
        const auto length = U32();
        const auto bytes = length ? Take(*length) : std::nullopt;
        if (!bytes) return std::nullopt;
        const ByteSpan text = BytesUpToNul(*bytes);
        return String(text.begin(), text.end());
    }

private:
    OleStreamPort& m_port;
};

struct ObjectHeader {
    u32 formatId;
    String className;
};

std::optional<ObjectHeader> ReadObjectHeader(PortReader& reader) {
    const auto version = reader.U32();
    const auto formatId = version ? reader.U32() : std::nullopt;
    auto className = formatId ? reader.Ansi() : std::nullopt;
    const auto topic = className ? reader.Ansi() : std::nullopt;
    const auto item = topic ? reader.Ansi() : std::nullopt;
    if (!item) return std::nullopt;
    return ObjectHeader{*formatId, std::move(*className)};
}

std::optional<Ole1Presentation::Kind> PresentationKind(std::string_view className) {
    if (className == "METAFILEPICT") return Ole1Presentation::Kind::kMetafile;
    if (className == "DIB") return Ole1Presentation::Kind::kDib;
    if (className == "BITMAP") return Ole1Presentation::Kind::kBitmap;
    return std::nullopt;
}

// [MS-OLEDS] 2.2.2: a standard presentation's width, height and data. Other presentations give none; only one that
// ends early is damage.
bool ReadPresentation(PortReader& reader, std::optional<Ole1Presentation>& presentation) {
    const auto version = reader.U32();
    const auto formatId = version ? reader.U32() : std::nullopt;
    if (!formatId) return false;
    if (*formatId != kStandardPresentation) return true;
    const auto className = reader.Ansi();
    const auto width = className ? reader.U32() : std::nullopt;
    const auto height = width ? reader.U32() : std::nullopt;
    const auto size = height ? reader.U32() : std::nullopt;
    auto data = size ? reader.Take(*size) : std::nullopt;
    if (!data) return false;
    const auto kind = PresentationKind(*className);
    if (!kind) return true;
    Ole1Presentation picture{.kind = *kind, .width = static_cast<i32>(*width), .height = static_cast<i32>(*height)};
    // The height is stored negated.
    if (picture.height < 0 && picture.height != INT32_MIN) picture.height = -picture.height;
    if (*kind == Ole1Presentation::Kind::kMetafile) {
        if (data->size() < kMetafilePictSize) return true;
        data->erase(data->begin(), data->begin() + kMetafilePictSize);
    }
    picture.data = std::move(*data);
    presentation = std::move(picture);
    return true;
}

bool WriteStream(WriterStorage& storage, WStringView name, ByteSpan bytes) {
    const StreamHandle stream = storage.CreateStream(name);
    return stream && stream->Write(bytes);
}

bool WriteEmbedded(WriterStorage& destination, ByteSpan native) {
    Bytes nativeStream;
    ByteWriter(nativeStream).U32(static_cast<u32>(native.size())).Append(native);
    return WriteStream(destination, u"\1Ole", BytesOf(OleStreamRecord{})) &&
           WriteStream(destination, u"\1Ole10Native", nativeStream);
}

// The class is named by the OLE 1 class name, which is what ProgIDs grew out of.
bool WriteClass(WriterStorage& destination, const ObjectHeader& header) {
    if (const auto id = WellKnownClassId(header.className)) destination.SetClassId(*id);
    const CompObj compObj{
        .userType = header.className, .clipboardFormat = header.className, .progId = header.className};
    return WriteStream(destination, u"\1CompObj", SerialiseCompObj(compObj));
}

}  // namespace

Ole1Conversion ConvertOle1ToStorage(OleStreamPort& source, WriterStorage& destination) {
    PortReader reader(source);
    const auto header = ReadObjectHeader(reader);
    if (!header || (header->formatId != kEmbeddedObject && header->formatId != kLinkedObject)) {
        return {.result = StorageResult::kDamaged};
    }
    std::optional<Bytes> native;
    if (header->formatId == kEmbeddedObject) {
        const auto size = reader.U32();
        native = size ? reader.Take(*size) : std::nullopt;
    } else {
        // The linked file's network name, a reserved word and the update option; the link itself is not kept.
        const auto networkName = reader.Ansi();
        const auto reserved = networkName ? reader.U32() : std::nullopt;
        const auto option = reserved ? reader.U32() : std::nullopt;
        if (option) native.emplace();
    }
    Ole1Conversion conversion;
    if (!native || !ReadPresentation(reader, conversion.presentation)) return {.result = StorageResult::kDamaged};
    const bool written = WriteClass(destination, *header) &&
                         (header->formatId != kEmbeddedObject || WriteEmbedded(destination, *native));
    if (!written) return {.result = StorageResult::kWriteFault};
    return conversion;
}

}  // namespace pvword
