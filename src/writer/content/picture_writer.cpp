/*
 * Writes inline pictures to "Data", each as a PICF with its content. WriteInlinePicture fills in
 * the goal size and scale, then tries the forms in turn: a shape linked to a file, a shape with a
 * BLIP, a plain metafile and last a rectangle as placeholder. Each form fills a Record, and Append
 * writes it out and returns its offset. Shape ids and object names are drawn from state shared
 * between calls, so they do not repeat from one picture to the next.
 */
#include "writer/content/picture_writer.h"

#include <algorithm>

#include "common/code_page.h"
#include "common/metafile.h"
#include "hostblock/object_records.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/graphics/wmf_records.h"
#include "writer/content/office_art_records.h"

namespace pvword::fltexp {
namespace {

constexpr u16 kFbseVersion = 2;
constexpr u16 kFspVersion = 2;
constexpr u16 kFoptVersion = 3;
constexpr u16 kFillColor = 0x0181;
constexpr u16 kFillBooleans = 0x01BF;
constexpr u32 kLinkedPictureFlags = 0x0E;  // the name is a file's, linked to and not saved with the document
constexpr u32 kScreenDotsPerInch = 96;

u16 ClampU16(u64 value) { return static_cast<u16>(std::min<u64>(value, 0xFFFF)); }

// Twips to hundredths of a millimetre.
u16 ToHimetric(u32 twips) { return ClampU16(u64{twips} * 254 / 144); }

// The UTF-16 bytes without a terminator; whoever writes them adds the two zero bytes.
ByteSpan NameBytes(WStringView name) { return {reinterpret_cast<const u8*>(name.data()), name.size() * 2}; }

void WriteHeader(ByteWriter& out, u8 version, u16 instance, u16 type, size_t length) {
    out.Write(ArtRecordHeader::Of(version, instance, type, static_cast<u32>(length)));
}

}  // namespace

// A record of "Data" being made: the PICF and what follows it.
struct CFPictureWriter::Record {
    // lcb stays unset until Append knows the final lengths.
    Picf picf{};
    Bytes body;
    ByteSpan raw;  // written after the body
};

// Builds a shape container followed by an FBSE with the BLIP's record. The BLIP's raw bytes are
// counted in the lengths but not appended, so the caller must write them directly after the
// result.
Bytes InlineShapeRecords(u32 shapeId, WStringView name, const Blip& blip, u32 foDelay) {
    namespace oa = office_art;
    // The terminator counts: "Pic" takes 8 bytes. An empty name takes none and drops its property
    // as well.
    const size_t nameBytes = name.empty() ? 0 : (name.size() + 1) * 2;
    const u16 propertyCount = name.empty() ? 2 : 3;
    const size_t fopt = propertyCount * sizeof(ArtProperty) + nameBytes;
    // Lengths come before contents, so they are worked out in advance. This covers the headers of
    // the FSP and the FOPT with their contents, and 12 bytes for the client anchor: an 8-byte
    // header and a 4-byte value. The container's own header and the FBSE after it are not part of
    // it.
    const size_t spContainer = 2 * sizeof(ArtRecordHeader) + sizeof(OfficeArtFsp) + fopt + 12;
    Bytes out;
    ByteWriter writer(out);
    WriteHeader(writer, oa::kContainerVersion, 0, oa::kSpContainer, spContainer);
    WriteHeader(writer, kFspVersion, oa::kPictureFrame, oa::kFsp, sizeof(OfficeArtFsp));
    writer.Write(OfficeArtFsp{shapeId, oa::kShapeFlags});
    WriteHeader(writer, kFoptVersion, propertyCount, oa::kFopt, fopt);
    // The picture index counts from one and means the single FBSE that follows the container.
    writer.Write(ArtProperty{oa::kPib, 1}).Write(ArtProperty{oa::kLineBooleans, oa::kNoLine});
    if (!name.empty()) {
        // For a string the entry holds only its length in bytes; the text follows after the last
        // entry.
        writer.Write(ArtProperty{oa::kShapeName, static_cast<u32>(nameBytes)});
        writer.Append(NameBytes(name)).Zeros(2);
    }
    WriteHeader(writer, 0, 0, oa::kClientAnchor, 4);
    writer.Write(le32{oa::kUnanchored});
    WriteHeader(writer, kFbseVersion, blip.type, oa::kFbse, sizeof(ArtFbse) + blip.Size());
    ArtFbse fbse{};
    fbse.btWin32 = fbse.btMacOS = blip.type;
    fbse.rgbUid = blip.uid;
    fbse.size = blip.Size();
    fbse.cRef = 1;
    fbse.foDelay = foDelay;
    writer.Write(fbse).Append(blip.record);
    return out;
}

u32 CFPictureWriter::WriteInlinePicture(const HostItemView& item, WStringView name) {
    Record record;
    // Set before any form is tried, because the shape, the link and the placeholder all take their
    // size from the goal.
    record.picf.SetGoal(item.head.width, item.head.height);
    record.picf.mx = ClampU16(u64{item.head.scaleX} * 10);
    record.picf.my = ClampU16(u64{item.head.scaleY} * 10);
    const std::optional<HostPicture> picture = ReadHostPicture(item.payload);
    // An empty kind marks a named picture. If its data is not a valid link, it falls through to
    // the placeholder, since `shown` needs a kind.
    if (picture && picture->kind.empty() && WriteLinkedShape(record, *picture, name)) return Append(record);
    const bool shown = picture && !picture->kind.empty() && item.payload.size() >= 27;
    if (!shown || !WriteShape(record, *picture, name)) {
        // Reached for a WMF when BuildBlip gave none, for example because the key of its placeable
        // header does not match. WritePlainWmf does not look at the key.
        if (shown && picture->kind == "wmf") {
            WritePlainWmf(record, *picture);
        } else {
            WritePlaceholder(record);
        }
    }
    return Append(record);
}

// On false the record is untouched and no shape id or name has been used up, so the caller can go
// on to another form.
bool CFPictureWriter::WriteShape(Record& record, const HostPicture& picture, WStringView name) {
    const std::optional<Blip> blip = BuildBlip(picture, {record.picf.GoalWidth(), record.picf.GoalHeight()});
    if (!blip) return false;
    record.picf.mm = Picf::kShape;
    record.body = InlineShapeRecords(m_nextShapeId++, UniqueName(name), *blip, m_data.End() + sizeof(Picf));
    // The span points into the item's payload, not into the local BLIP, so it is still valid when
    // Append runs.
    record.raw = blip->raw;
    return true;
}

// Gives none unless the data holds a link record and a name of at least one character.
std::optional<WString> LinkedFileName(const HostPicture& picture) {
    ByteReader reader(picture.data);
    if (!reader.Has(sizeof(HostPictureLink))) return std::nullopt;
    const auto link = reader.Read<HostPictureLink>();
    // nameLength is in bytes and includes the two of the terminator, so 4 is one character.
    if (link.one != 1 || link.nameLength < 4 || !reader.Has(link.nameLength)) return std::nullopt;
    // Leaves out the terminator: a length of 10 gives 8 bytes, or 4 characters. An odd byte at the
    // end is dropped by the division below.
    const ByteSpan bytes = reader.Take(link.nameLength - 2);
    WString name(bytes.size() / 2, u'\0');
    CopyBytes({reinterpret_cast<u8*>(name.data()), name.size() * 2}, bytes.first(name.size() * 2));
    // Cuts the name at its first zero, which may come before the stated length; a name that starts
    // with one ends up empty and is refused.
    name.resize(std::ranges::find(name, u'\0') - name.begin());
    if (name.empty()) return std::nullopt;
    return name;
}

namespace {

// A picture shape that names its file and has no BLIP, with its ClientAnchor.
void WriteLinkedShapeRecords(ByteWriter& out, u32 shapeId, WStringView file, WStringView name) {
    namespace oa = office_art;
    const size_t fileBytes = (file.size() + 1) * 2;
    const size_t nameBytes = name.empty() ? 0 : (name.size() + 1) * 2;
    // The count goes into the FOPT header and must match the entries written below; the sixth is
    // the shape's name.
    const u16 count = name.empty() ? 5 : 6;
    const size_t fopt = count * sizeof(ArtProperty) + fileBytes + nameBytes;
    const size_t container = 2 * sizeof(ArtRecordHeader) + sizeof(OfficeArtFsp) + fopt + 12;
    WriteHeader(out, oa::kContainerVersion, 0, oa::kSpContainer, container);
    WriteHeader(out, kFspVersion, oa::kPictureFrame, oa::kFsp, sizeof(OfficeArtFsp));
    out.Write(OfficeArtFsp{shapeId, oa::kShapeFlags});
    WriteHeader(out, kFoptVersion, count, oa::kFopt, fopt);
    out.Write(ArtProperty{oa::kPibName | oa::kBlipFlag, static_cast<u32>(fileBytes)});
    out.Write(ArtProperty{oa::kPibFlags, kLinkedPictureFlags});
    out.Write(ArtProperty{kFillColor, 0x10000011}).Write(ArtProperty{kFillBooleans, 0x00100000});
    out.Write(ArtProperty{oa::kLineBooleans, oa::kNoLine});
    if (!name.empty()) out.Write(ArtProperty{oa::kShapeName, static_cast<u32>(nameBytes)});
    // The texts follow in the order of their entries, the file before the shape's name, as a
    // reader assigns them by order and length.
    out.TerminatedUtf16(file);
    if (!name.empty()) out.TerminatedUtf16(name);
    WriteHeader(out, 0, 0, oa::kClientAnchor, 4);
    out.Write(le32{oa::kUnanchored});
}

}  // namespace

// A picture that is a link to a file: the file's name, then a shape that names it ([MS-DOC] PICFAndOfficeArtData
// with mm 102). The file is never opened.
bool CFPictureWriter::WriteLinkedShape(Record& record, const HostPicture& picture, WStringView name) {
    std::optional<WString> file = LinkedFileName(picture);
    if (!file) return false;
    // Done before the name is used, so that the ANSI copy and the one in the shape come from the
    // same text.
    m_links.MakeRelativeLink(*file, 0);
    String ansi;
    WStringToMultiByte(ansi, *file, ResolveCodePage(kCodePageAnsi));
    // The length in front of the name is a single byte, so a longer name is cut at 255 bytes.
    ansi.resize(std::min<size_t>(ansi.size(), 255));
    ByteWriter out(record.body);
    out.Write(static_cast<u8>(ansi.size())).Append({reinterpret_cast<const u8*>(ansi.data()), ansi.size()});
    WriteLinkedShapeRecords(out, m_nextShapeId++, *file, UniqueName(name));
    record.picf.mm = Picf::kShapeFile;
    // For a linked file the extent is in pixels, not hundredths of a millimetre: 1440 twips give
    // 96.
    record.picf.xExt = ClampU16(u64{record.picf.GoalWidth()} * kScreenDotsPerInch / 1440);
    record.picf.yExt = ClampU16(u64{record.picf.GoalHeight()} * kScreenDotsPerInch / 1440);
    return true;
}

// The name made unique among the document's drawing objects; empty stays empty.
WStringView CFPictureWriter::UniqueName(WStringView name) {
    // UniqueObjectName counts from one, hence the subtraction. The result is a view of the pool's
    // string, not a copy.
    return name.empty() ? name : WStringView(m_names.Pool().Strings()[m_names.UniqueObjectName(name) - 1]);
}

// A WMF whose BLIP cannot be made is still a metafile that Word shows as it stands.
void CFPictureWriter::WritePlainWmf(Record& record, const HostPicture& picture) {
    ByteReader reader(picture.data);
    if (!reader.Has(sizeof(WmfPlaceableHeader) + 1)) return WritePlaceholder(record);
    const auto placeable = reader.Read<WmfPlaceableHeader>();
    // The units are the divisor below, so a header without them gets the placeholder.
    if (placeable.unitsPerInch == 0) return WritePlaceholder(record);
    // Units to hundredths of a millimetre: 2000 at 1000 per inch give 5080. A negative length
    // counts as 0, and a large one saturates at 65535.
    const auto extent = [&](i32 length) { return ClampU16(u64(std::max(length, 0)) * 2540 / placeable.unitsPerInch); };
    record.picf.mm = Picf::kMetafile;
    record.picf.xExt = extent(i32{placeable.right} - placeable.left);
    record.picf.yExt = extent(i32{placeable.bottom} - placeable.top);
    // The placeable header has been read past, so only the metafile proper follows the PICF.
    record.raw = reader.Rest();
}

// A rectangle of the goal size keeps the picture's place in the text when its content cannot be
// used.
void CFPictureWriter::WritePlaceholder(Record& record) {
    record.picf.mm = Picf::kMetafile;
    record.picf.xExt = ToHimetric(record.picf.dxaGoal);
    record.picf.yExt = ToHimetric(record.picf.dyaGoal);
    record.body = MakeRectangleWmf(record.picf.xExt, record.picf.yExt);
    record.raw = {};
}

// The last step for every form; the record's body and raw bytes must be final, because lcb is
// worked out from them here.
u32 CFPictureWriter::Append(Record& record) {
    const u64 length = sizeof(Picf) + record.body.size() + record.raw.size();
    Require(length <= 0x7FFFFFFF, ErrorCode::kInternal);
    record.picf.lcb = static_cast<u32>(length);
    m_data.Create();
    ++m_count;
    // Taken before the append, so it is the offset of the PICF, which the caller gets back.
    const u32 offset = m_data.End();
    m_data.Appender().Write(record.picf).Append(record.body).Append(record.raw);
    return offset;
}

}  // namespace pvword::fltexp
