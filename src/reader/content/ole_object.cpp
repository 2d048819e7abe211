/*
 * Wraps an embedded object for the host as one payload: a header, a serialised compound file and a
 * trailer with the size in pixels. MakeItem fills a new compound file from the object's storage or
 * from its converted OLE 1 stream, puts a metafile into its presentation cache, and serialises it
 * once nothing more is to be added. ReadObjectPictureStreams works beside this: it fills a picture
 * entry from the object's own streams, and that entry can then be the picture given to MakeItem.
 * The serial number is the only state that one call leaves for the next.
 */
#include "reader/content/ole_object.h"

#include <algorithm>
#include <string>

#include "common/desktop.h"
#include "common/metafile.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/graphics/emf_to_wmf.h"
#include "platform/ole/ole1_conversion.h"
#include "platform/ole/presentation_cache.h"
#include "reader/content/png_picture.h"

namespace pvword {
namespace {

constexpr u16 kOleMarker = 0xFFFF, kOleVersion = 0x0100;
constexpr i32 kTwipsPerInch = 1440;
constexpr i32 kHundredthsMmPerInch = 2540;
constexpr i16 kDefaultGoal = 720;  // twips, where the object says nothing of its size
constexpr u16 kUnitScale = 1000;
constexpr u64 kPicSize = 76;

// The first bytes of a stream of the object, as many as there are up to the count.
Bytes StreamPrefix(const Storage& object, WStringView name, u64 count) {
    const StreamHandle stream = object.OpenStream(name);
    // A missing stream gives no bytes, so a caller that checks the length handles it like one that
    // is too short.
    if (!stream) return {};
    Bytes bytes(std::min(stream->Size(), count));
    stream->Read(bytes);
    return bytes;
}

// The bytes of an OLE 1 stream, handed to the converter as it asks for them.
class SpanPort final : public OleStreamPort {
public:
    explicit SpanPort(ByteSpan bytes) : m_reader(bytes) {}
    u32 Get(MutableByteSpan into) override {
        // A request beyond the end gets what is left, and the count returned tells the converter
        // how much that was.
        const ByteSpan bytes = m_reader.TakeAtMost(into.size());
        CopyBytes(into.first(bytes.size()), bytes);
        return static_cast<u32>(bytes.size());
    }
    u32 Put(ByteSpan) override { return 0; }

private:
    ByteReader m_reader;
};

// A size in hundredths of a millimetre, from the picture's own or from its size in twips.
u32 Extent(u16 own, i16 goal) {
    if (own != 0) return own;
    // A goal of 720 twips gives 720 * 2540 / 1440 = 1270, or 12.7 mm. A negative goal becomes 0
    // here, before the cast could turn it into a huge extent.
    return static_cast<u32>(std::max(MulDiv(goal, kHundredthsMmPerInch, kTwipsPerInch), 0));
}

u32 ScreenPixels(i16 twips, u32 dpi) {
    // At 96 dpi, 720 twips are 48 pixels.
    return static_cast<u32>(std::max(MulDiv(twips, static_cast<i32>(dpi), kTwipsPerInch), 0));
}

HostOleHeader OleHeader(u32 storageSize, u32 serial) {
    HostOleHeader header{};
    // The count leaves out four bytes of the header and takes in the storage and the trailer, so
    // it is the payload's length less 4.
    header.following = static_cast<u32>(sizeof(HostOleHeader) - 4 + storageSize + sizeof(HostOleTrailer));
    header.marker = kOleMarker;
    header.classNameLength = static_cast<u16>(HostOleHeader::kClassName.size());
    std::ranges::copy(HostOleHeader::kClassName, header.className.begin());
    header.version = kOleVersion;
    header.serial = serial;
    header.one28 = 1;
    header.one34 = 1;
    header.storageSize = storageSize;
    return header;
}

}  // namespace

std::optional<Bytes> PresentationMetafile(const CFBlipEntry& picture) {
    switch (picture.kind) {
        case PictureKind::kWmf: return picture.data;
        case PictureKind::kEmf: return EmfToWmf(picture.data);
        case PictureKind::kDib: {
            // Such a picture holds bare rows without an info header, so it is no complete DIB to
            // convert.
            if (picture.picfBitmap) return std::nullopt;
            Bytes wmf = DibToWmf(picture.data);
            // An empty result must become none: MakeItem would otherwise store it as the
            // presentation instead of falling back to the object's own.
            return wmf.empty() ? std::nullopt : std::optional<Bytes>(std::move(wmf));
        }
        case PictureKind::kPng: {
            const std::optional<PngImage> image = ReadPng(picture.data, true).image;
            if (!image) return std::nullopt;
            Bytes wmf = DibToWmf(image->dib);
            return wmf.empty() ? std::nullopt : std::optional<Bytes>(std::move(wmf));
        }
        default: return std::nullopt;
    }
}

std::optional<Storage> CFObjectReader::ObjectStorage(u32 position) const {
    if (m_sources.root == nullptr) return std::nullopt;
    const std::optional<Storage> pool = m_sources.root->OpenStorage(u"ObjectPool");
    if (!pool) return std::nullopt;
    // The storage is named by the decimal position: 1234 is looked up as "_1234".
    const std::string name = "_" + std::to_string(position);
    return pool->OpenStorage(WString(name.begin(), name.end()));
}

// [MS-DOC] an OLE 1 object in the "Data" stream: u32 lcb and u16 cbHeader, then the OLE 1 stream.
std::optional<Bytes> CFObjectReader::ConvertOle1(u32 position, WriterStorage& root) const {
    ByteReader data(m_sources.data, ErrorCode::kRead);
    data.Seek(position);
    const u32 lcb = data.U32();
    const u16 cbHeader = data.U16();
    // Both lengths count from the start of lcb. The lower bound keeps the skip below from
    // wrapping, the upper one leaves at least one byte for the object.
    Require(cbHeader >= 8 && cbHeader < lcb, ErrorCode::kDamaged);
    // Six bytes of the header are already read. With lcb 100 and cbHeader 8, two more are skipped
    // and up to 92 go to the converter.
    data.Skip(cbHeader - 6u);
    SpanPort port(data.TakeAtMost(lcb - cbHeader));
    const Ole1Conversion conversion = ConvertOle1ToStorage(port, root);
    // A failed conversion throws; none is returned only for an object that was converted but
    // brought no metafile.
    if (conversion.result != StorageResult::kOk) ThrowHResult(conversion.result, ErrorCode::kRead);
    const std::optional<Ole1Presentation>& presentation = conversion.presentation;
    if (!presentation || presentation->kind != Ole1Presentation::Kind::kMetafile) return std::nullopt;
    return presentation->data;
}

// Every kind but kOle2 takes the OLE 1 path, so callers must rule out kNone first.
std::optional<HostItem> CFObjectReader::MakeItem(const CFBlipEntry& picture, ObjectKind kind, u32 position) {
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    std::optional<Bytes> metafile = PresentationMetafile(picture);
    PresentationCache cache;
    if (kind == ObjectKind::kOle2) {
        const std::optional<Storage> object = ObjectStorage(position);
        if (!object) return std::nullopt;
        root.CopyFrom(*object);
        // The cache is loaded only when a picture will be set in it; otherwise the copied storage
        // stays as it is.
        if (metafile) cache = PresentationCache::Load(*object);
    } else {
        // The conversion must run even when its metafile is not needed, because it also fills the
        // root. The document's picture takes precedence.
        std::optional<Bytes> own = ConvertOle1(position, root);
        if (!metafile) metafile = std::move(own);
    }
    if (metafile) {
        // The document's picture becomes the object's cached picture, as the host shows it.
        Presentation presentation;
        presentation.width = Extent(picture.picf.xExt, picture.picf.dxaGoal);
        presentation.height = Extent(picture.picf.yExt, picture.picf.dyaGoal);
        presentation.data = std::move(*metafile);
        cache.Set(std::move(presentation));
        cache.Save(root);
    }
    const u64 size = file.SerialisedSize();
    // The size is checked in 64 bits before the cast, since the header keeps it in 32 bits and
    // adds the bytes around it.
    Require(size != 0 && size <= u64{0xFFFFFFFF} - 58, ErrorCode::kInternal);
    HostItem item{};
    ByteWriter out(item.payload);
    out.Write(OleHeader(static_cast<u32>(size), ++m_serial));
    file.SerialiseInto(out.Claim(size));
    HostOleTrailer trailer{};
    const ScreenDpi dpi = GetScreenDpi();
    trailer.width = ScreenPixels(picture.picf.dxaGoal, dpi.x);
    trailer.height = ScreenPixels(picture.picf.dyaGoal, dpi.y);
    out.Write(trailer);
    item.head.type = HostItemType::kOleObject;
    item.head.flags = HostObjectItem::kOleFlag;
    // Per mille rounded to percent: 1000 gives 100, and 0 is raised to 1.
    item.head.scaleX = static_cast<u16>(std::max(1, (picture.picf.mx + 5) / 10));
    item.head.scaleY = static_cast<u16>(std::max(1, (picture.picf.my + 5) / 10));
    item.head.width = static_cast<u16>(std::max<i16>(picture.picf.dxaGoal, 0));
    item.head.height = static_cast<u16>(std::max<i16>(picture.picf.dyaGoal, 0));
    item.head.payloadLength = static_cast<u32>(item.payload.size());
    return item;
}

bool CFObjectReader::ReadObjectPictureStreams(CFBlipEntry& entry, ObjectKind kind, u32 position, bool asPicture) const {
    // These defaults come before any return, because ReadItem uses the entry without looking at
    // the result.
    entry.picf.dxaGoal = entry.picf.dyaGoal = kDefaultGoal;
    entry.picf.mx = entry.picf.my = kUnitScale;
    if (kind != ObjectKind::kOle2) return false;
    const std::optional<Storage> object = ObjectStorage(position);
    if (!object) return false;
    ReadPictureSize(entry, *object);
    // The metafile goes first, as PresentationMetafile cannot convert a PICT. The result says that
    // the storage exists, not that a picture was found.
    if (!ReadMetafileStream(entry, *object) && asPicture) ReadPictStream(entry, *object);
    return true;
}

// "\3PIC": the size of the object's picture, in the words of a picture header.
void CFObjectReader::ReadPictureSize(CFBlipEntry& entry, const Storage& object) {
    const Bytes bytes = StreamPrefix(object, u"\3PIC", kPicSize);
    if (bytes.size() < kPicSize) return;
    ByteReader pic(bytes);
    // A short stream or a smaller stated length leaves the caller's default size and scale in
    // place.
    if (pic.U32() < kPicSize) return;
    pic.Seek(12);
    // The stream keeps each value in 32 bits, the picture header in 16, so the upper halves are
    // dropped.
    entry.picf.xExt = static_cast<u16>(pic.U32());
    entry.picf.yExt = static_cast<u16>(pic.U32());
    entry.picf.dxaGoal = static_cast<i16>(pic.U32());
    entry.picf.dyaGoal = static_cast<i16>(pic.U32());
    pic.Seek(44);
    entry.picf.mx = static_cast<u16>(pic.U32());
    entry.picf.my = static_cast<u16>(pic.U32());
}

// "\3META": a METAFILEPICT's mapping mode and extent, then the metafile's bytes.
bool CFObjectReader::ReadMetafileStream(CFBlipEntry& entry, const Storage& object) {
    const StreamHandle stream = object.OpenStream(u"\3META");
    constexpr u64 kMetaHeaderSize = 8;
    constexpr u16 kAnisotropic = 8;
    if (!stream || stream->Size() < kMetaHeaderSize) return false;
    const Bytes bytes = stream->CopyAll();
    ByteReader meta(bytes);
    // Another mapping mode returns before the entry is touched, leaving the way open for the PICT
    // stream.
    if (meta.U16() != kAnisotropic) return false;
    // These extents replace the ones from "\3PIC", which was read earlier.
    entry.picf.xExt = meta.U16();
    entry.picf.yExt = meta.U16();
    meta.Skip(2);
    const ByteSpan metafile = meta.Rest();
    entry.data.assign(metafile.begin(), metafile.end());
    entry.kind = PictureKind::kWmf;
    return true;
}

void CFObjectReader::ReadPictStream(CFBlipEntry& entry, const Storage& object) {
    const StreamHandle stream = object.OpenStream(u"\3PICT");
    constexpr u64 kShortestPict = 12;
    if (!stream || stream->Size() < kShortestPict) return;
    // The stream is taken whole; the picture item's writer puts the 512-byte file header before
    // it.
    entry.data = stream->CopyAll();
    entry.kind = PictureKind::kPict;
}

}  // namespace pvword
