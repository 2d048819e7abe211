/*
 * Copies an embedded object's storage into the output and writes the picture that stands for it to
 * "Data". WriteOleObject checks the payload, opens the compound file inside it, has WritePicture
 * append a PICF with a metafile, then copies the storage under the object's number. The number and
 * the list of class names live in the writer, so one instance has to serve the whole document, or
 * numbers would start again at 1 and storage names would collide.
 */
#include "writer/content/ole_object_writer.h"

#include <algorithm>

#include "common/metafile.h"
#include "hostblock/object_records.h"
#include "platform/base/byte_writer.h"
#include "platform/ole/presentation_cache.h"
#include "platform/ole/prog_id.h"
#include "platform/storage/compound_file.h"
#include "writer/content/office_art_records.h"

namespace pvword::fltexp {
namespace {

u16 ClampU16(u64 value) { return static_cast<u16>(std::min<u64>(value, 0xFFFF)); }

// The digits are ASCII, so widening them one by one is exact: 12 gives "_12".
WString StorageName(u32 number) {
    WString name = u"_";
    for (const char digit : std::to_string(number)) name.push_back(static_cast<char16_t>(digit));
    return name;
}

// The object's own metafile of its content, else a metafile of its bitmap, else a rectangle of its size.
Bytes PresentationMetafile(const Storage& object, Picf& picf) {
    const PresentationCache cache = PresentationCache::Load(object);
    if (const Presentation* metafile = cache.Find(ClipboardFormat::kMetafilePicture);
        metafile && !metafile->data.empty()) {
        picf.xExt = ClampU16(metafile->width);
        picf.yExt = ClampU16(metafile->height);
        return metafile->data;
    }
    // Twips to hundredths of a millimetre: 1440 twips give 2540. Set before both fallbacks, since
    // the rectangle is drawn from these values and WritePicture hands them on.
    picf.xExt = ClampU16(u64{picf.GoalWidth()} * 254 / 144);
    picf.yExt = ClampU16(u64{picf.GoalHeight()} * 254 / 144);
    if (const Presentation* dib = cache.Find(ClipboardFormat::kDib)) {
        Bytes drawn = DibToWmf(dib->data);
        if (!drawn.empty()) return drawn;
    }
    return MakeRectangleWmf(picf.xExt, picf.yExt);
}

}  // namespace

std::optional<WrittenObject> CFOleObjectWriter::WriteOleObject(const HostItemView& item) {
    const u32 storageSize = m_check.CheckObjectItemHeader(item.payload);
    if (storageSize == 0) return std::nullopt;
    const ByteSpan storageBytes = item.payload.subspan(sizeof(HostOleHeader), storageSize);
    const Storage object = OpenCompoundFile(storageBytes, ErrorCode::kWrite);
    WrittenObject written;
    written.number = ++m_objectCount;
    const u32 progId = ProgIdIndex(ProgIdOf(object));
    if (progId != 0) written.progId = m_progIds[progId - 1];
    WritePicture(item, object, written);
    std::optional<WriterStorage> copy = m_file.ObjectPool().CreateStorage(StorageName(written.number));
    Require(copy.has_value(), ErrorCode::kWrite);
    copy->CopyFrom(object);
    return written;
}

// Objects of one class share one entry; 0 is none.
u32 CFOleObjectWriter::ProgIdIndex(WString progId) {
    if (progId.empty()) return 0;
    const auto found = std::ranges::find(m_progIds, progId);
    // Counted from one, so the caller subtracts one before indexing.
    if (found != m_progIds.end()) return static_cast<u32>(found - m_progIds.begin() + 1);
    m_progIds.push_back(std::move(progId));
    return static_cast<u32>(m_progIds.size());
}

void CFOleObjectWriter::WritePicture(const HostItemView& item, const Storage& object, WrittenObject& written) {
    Picf picf{};
    picf.mm = Picf::kMetafile;
    // The goal has to be set before PresentationMetafile runs, whose fallbacks work out the extent
    // from it.
    picf.SetGoal(item.head.width, item.head.height);
    // Percent to tenths of a percent: 100 becomes 1000, and 6554 or more saturates at 65535.
    picf.mx = ClampU16(u64{item.head.scaleX} * 10);
    picf.my = ClampU16(u64{item.head.scaleY} * 10);
    written.metafile = PresentationMetafile(object, picf);
    // Keeps lcb, which counts the PICF and the metafile together, within a signed 32-bit length.
    Require(written.metafile.size() <= 0x7FFFFFFF - sizeof(Picf), ErrorCode::kWrite);
    picf.lcb = static_cast<u32>(sizeof(Picf) + written.metafile.size());
    written.xExt = picf.xExt;
    written.yExt = picf.yExt;
    WordStream& data = m_file.Streams().data;
    data.Create();
    // Read before the append, so it is where this record's PICF begins.
    written.pictureOffset = data.End();
    data.Appender().Write(picf).Append(written.metafile);
}

}  // namespace pvword::fltexp
