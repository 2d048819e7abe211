#include "reader/content/picture_reader.h"

#include <algorithm>
#include <array>

#include "common/code_page.h"
#include "common/metafile.h"
#include "common/shape_name.h"
#include "platform/base/arithmetic.h"
#include "reader/content/blip_decode.h"

namespace pvword {
namespace {

constexpr u32 kWhite = 0xFFFFFF;
constexpr u32 kRectangleShape = 1;  // msosptRectangle
constexpr u16 kUnitScale = 1000;
constexpr i32 kDefaultGoal = 720;  // twips, for a picture that tells no size

// Word writes two comments after the header of the metafiles that it makes itself; the second one ends with the
// length of the picture proper, which may be followed by other data.
constexpr size_t kMetafileHeaderSize = 18;
constexpr std::array<u8, 60> kWordMetafileComments = {
    0x14, 0x00, 0x00, 0x00, 0x26, 0x06, 0x0F, 0x00, 0x1E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x04,
    0x00, 0x14, 0x00, 0x00, 0x00, 'W',  'o',  'r',  'd',  0x0E, 0x00, 'M',  'i',  'c',  'r',
    'o',  's',  'o',  'f',  't',  ' ',  'W',  'o',  'r',  'd',  0x0E, 0x00, 0x00, 0x00, 0x26,
    0x06, 0x0F, 0x00, 0x12, 0x00, 'W',  'o',  'r',  'd',  0xFF, 0xFF, 0x08, 0x00, 0x00, 0x00};
constexpr size_t kSignedPrefix = kMetafileHeaderSize + kWordMetafileComments.size() + 8;

// [MS-ODRAW] properties that concern a picture.
enum BlipProperty : u32 {
    kPibName = 0x0105,
    kFillType = 0x0180,
    kFillColor = 0x0181,
    kFillBooleans = 0x01BF,
    kWzName = 0x0380,
};
constexpr u32 kUseFilled = 1u << 20, kFilledBit = 1u << 4;

// An ANSI name after its length byte, as linked pictures and shape files store it.
WString CountedAnsiName(ByteReader& data) {
    const u8 length = data.U8();
    const ByteSpan text = data.TakeAtMost(length);
    WString name;
    MultiByteToWString(name, text, kCodePageAnsi);
    return name;
}

WString ComplexName(ByteSpan value) {
    WString name = Utf16UpToNul(value.first(value.size() & ~size_t{1}));
    return name;
}

void ApplyBlipProperty(CFBlipEntry& entry, const ArtProperty& property, ByteSpan complex) {
    switch (property.Number()) {
        case kPibName:
            if (!complex.empty()) {
                entry.name = ComplexName(complex);
                entry.flags &= ~CFBlipEntry::kNameFromShapeFile;
            }
            break;
        case kFillType: entry.fillType = property.value; break;
        case kFillColor: entry.fillColor = property.value; break;
        case kFillBooleans:
            if (property.value & kUseFilled) {
                entry.flags = (property.value & kFilledBit) ? entry.flags | CFBlipEntry::kFilled
                                                            : entry.flags & ~CFBlipEntry::kFilled;
            }
            break;
        case kWzName: {
            if (complex.empty()) break;
            WString name = ComplexName(complex);
            if (IsIgnoredShapeName(name)) {
                entry.flags |= CFBlipEntry::kDrop;
                break;
            }
            StripShapeIdPrefix(name);
            entry.objectName = std::move(name);
            break;
        }
        default: break;
    }
}

}  // namespace

EmbeddedObject EmbeddedObjectAt(const FI_FIELD* field, const CWChp& chp) {
    if (field != nullptr && field->objectKind != 0) {
        constexpr u8 kEmbedField = 58;
        return {static_cast<ObjectKind>(field->objectKind), field->objectPosition, field->flt == kEmbedField};
    }
    if (chp.fObj) return {chp.fOle2 ? ObjectKind::kOle2 : ObjectKind::kOle1, chp.fcPic, false};
    return {};
}

Picf ReadPictureHeader(const ByteReader& stream, PictureHeaderForm form) {
    if (form == PictureHeaderForm::kWord97) return stream.Peek<Picf>();
    const OldPicf old = form == PictureHeaderForm::kWord6
                            ? stream.Peek<OldPicf>()
                            : ByteReader(stream).ReadPrefix<OldPicf>(OldPicf::kWinWord1Size);
    Picf picf{};
    CopyBytes(MutableBytesOf(picf).first(old.head.size()), old.head);
    if (form == PictureHeaderForm::kWinWord1) return picf;
    for (size_t side = 0; side < old.borders.size(); ++side) {
        picf.borders[side] = ConvertBrc6ToBrc80(old.borders[side]);
    }
    picf.dxaOrigin = old.dxaOrigin;
    picf.dyaOrigin = old.dyaOrigin;
    return picf;
}

void ReadBlipOpt(CFBlipEntry& entry, ByteReader table, u32 count) {
    const u32 fitting = static_cast<u32>(std::min<size_t>(count, table.Remaining() / sizeof(ArtProperty)));
    const Vector<ArtProperty> properties = table.ReadArray<ArtProperty>(fitting);
    for (const ArtProperty& property : properties) {
        ByteSpan complex;
        if (property.Complex()) {
            if (property.value > table.Remaining()) return;  // the last one may fill the record exactly
            complex = table.Take(property.value);
        }
        ApplyBlipProperty(entry, property, complex);
    }
}

std::optional<HostItem> CFPictureReader::ReadItem(u32 fcPic, const EmbeddedObject& object,
                                                  const PictureContext& context, WString* name) const {
    const bool isObject = object.kind != ObjectKind::kNone && (object.inEmbedField || object.position == fcPic);
    if (!isObject) {
        const std::optional<CFBlipEntry> entry = ReadPicture(fcPic, context);
        if (entry && name != nullptr) *name = entry->objectName;
        return entry ? MakeItem(*entry) : std::nullopt;
    }
    // An object whose character points at the object itself has no picture header: its picture is its own.
    std::optional<CFBlipEntry> entry;
    if (object.position == fcPic) {
        entry.emplace();
        if (m_settings.objects != nullptr) {
            m_settings.objects->ReadObjectPictureStreams(*entry, object.kind, object.position,
                                                         m_settings.objectsAsPictures);
        }
    } else {
        entry = ReadPicture(fcPic, context, true);
        if (!entry) return std::nullopt;
    }
    if (m_settings.objects != nullptr && !m_settings.objectsAsPictures) {
        std::optional<HostItem> item = m_settings.objects->MakeItem(*entry, object.kind, object.position);
        if (item) return item;
    }
    // Shown as its picture, or as a frame where it has none.
    if (!entry->HasData() && entry->name.empty()) entry->NormalizeScale(true);
    return MakeItem(*entry);
}

std::optional<HostItem> CFPictureReader::MakeObjectItem(const CFBlipEntry& picture, ObjectKind kind,
                                                        u32 position) const {
    if (m_settings.objects == nullptr || m_settings.objectsAsPictures) return std::nullopt;
    return m_settings.objects->MakeItem(picture, kind, position);
}

std::optional<CFBlipEntry> CFPictureReader::ReadPicture(u32 fcPic, const PictureContext& context, bool object) const {
    ByteReader stream(m_settings.data, ErrorCode::kRead);
    stream.Seek(fcPic);
    CFBlipEntry entry;
    entry.picf = ReadPictureHeader(stream, m_settings.headerForm);
    if (context.scale) {
        entry.picf.mx = context.scale->mx;
        entry.picf.my = context.scale->my;
    }
    const Picf& picf = entry.picf;
    if (picf.lcb <= picf.cbHeader) return std::nullopt;
    if (picf.flags & (Picf::kEmptyFrame | Picf::kErrorPicture)) entry.picf.mm = kNoPicture;
    stream.Skip(picf.cbHeader);
    ReadData(entry, stream.Sub(std::min<u64>(picf.lcb - picf.cbHeader, stream.Remaining())), object,
             object ? context.shape : nullptr);
    if (entry.flags & CFBlipEntry::kDrop) return std::nullopt;
    // An object is never a link, a placeholder name or a drawn rule: what it shows without a picture is decided
    // with the object.
    if (object) {
        entry.name.clear();
        return entry;
    }
    Finish(entry);
    if (entry.flags & CFBlipEntry::kDrop) return std::nullopt;
    ResolveLink(entry);
    return entry;
}

void CFPictureReader::ReadData(CFBlipEntry& entry, ByteReader data, bool object,
                               const ShapePictureSource* shape) const {
    const u16 mm = entry.picf.mm;
    if (mm == kNoPicture) return entry.NormalizeScale(false);
    if (mm == kObjectPicture) {
        if (shape != nullptr) ReadShapeBlip(entry, *shape);
        return;
    }
    if (mm >= 1 && mm <= kLastMetafileMapping) return ReadMetafile(entry, data, !object);
    switch (mm) {
        case kLinkedFile:
        case kLinkedFileOld: return ReadLinkName(entry, data);
        case kBitmap: return ReadBitmap(entry, data);
        case kShape: return ReadShapeRecords(entry, data);
        case kShapeFile: return ReadShapeFile(entry, data);
        default: break;
    }
}

// An object's picture that its shape holds. A size that the header leaves open comes from the metafile's bounds,
// else half an inch.
void CFPictureReader::ReadShapeBlip(CFBlipEntry& entry, const ShapePictureSource& shape) {
    shape.ReadShapePicture(entry);
    Picf& picf = entry.picf;
    if (picf.mx == 0) picf.mx = kUnitScale;
    if (picf.my == 0) picf.my = kUnitScale;
    const PlaceableHeader& bounds = entry.placeable;
    const bool measured = entry.kind == PictureKind::kWmf && bounds.unitsPerInch != 0;
    const auto goal = [&](i32 low, i32 high) {
        const i32 twips = measured && high > low ? MulDiv(high - low, 1440, bounds.unitsPerInch) : 0;
        return Saturate<i16>(twips > 0 ? twips : kDefaultGoal);
    };
    if (picf.dxaGoal == 0) picf.dxaGoal = goal(bounds.left, bounds.right);
    if (picf.dyaGoal == 0) picf.dyaGoal = goal(bounds.top, bounds.bottom);
}

// Only a picture's metafile is cut to the length that Word's signature names; an object's is its presentation.
void CFPictureReader::ReadMetafile(CFBlipEntry& entry, ByteReader data, bool mayBeCut) const {
    ByteSpan bytes = data.Rest();
    if (mayBeCut && bytes.size() > kSignedPrefix &&
        std::ranges::equal(bytes.subspan(kMetafileHeaderSize, 60), kWordMetafileComments)) {
        ByteReader lengths = data.At(kMetafileHeaderSize + kWordMetafileComments.size());
        const u64 picture = lengths.U32(), rest = lengths.U32();
        if (picture + rest <= bytes.size()) bytes = bytes.first(picture);
    }
    entry.data.assign(bytes.begin(), bytes.end());
    entry.kind = PictureKind::kWmf;
}

void CFPictureReader::ReadLinkName(CFBlipEntry& entry, ByteReader data) const {
    if (data.Has(1)) entry.name = CountedAnsiName(data);
}

// A bitmap stored with the 16-bit BITMAP of its header: the rows as the device had them.
void CFPictureReader::ReadBitmap(CFBlipEntry& entry, ByteReader data) const {
    const Picf& picf = entry.picf;
    const u32 width = picf.bmWidth, height = picf.bmHeight, rowBytes = picf.bmWidthBytes;
    const u32 bits = picf.bmBitsPixel > 8 ? 24 : picf.bmBitsPixel;
    if (width < 1 || height < 1 || rowBytes < 1 || picf.bmPlanes != 1 || bits == 0) return;
    if (u64{rowBytes} * height > data.Remaining()) return;
    const u64 stride = (u64{width} * bits + 31) / 32 * 4;
    // A row must hold its pixels: else the padded rows would be far larger than the bytes that are there.
    if (stride < rowBytes || (u64{width} * bits + 7) / 8 > rowBytes) return;
    const ByteSpan rows = data.Take(u64{rowBytes} * height);
    entry.data.assign(rows.begin(), rows.end());
    entry.kind = PictureKind::kDib;
    entry.picfBitmap = true;
    entry.rowStride = static_cast<u32>(stride);
    entry.picf.bmBitsPixel = static_cast<u8>(bits);
    entry.bitmapHeaderSize = 54 + (bits <= 8 ? 4u << bits : 0);
}

void CFPictureReader::ReadShapeFile(CFBlipEntry& entry, ByteReader data) const {
    if (data.Remaining() <= 1) return;
    entry.name = CountedAnsiName(data);
    entry.flags |= CFBlipEntry::kNameFromShapeFile;
    if (data.Has(sizeof(ArtRecordHeader))) ReadShapeRecords(entry, data);
}

// The drawing records of a picture stored as a shape: its shape, properties and BLIP.
void CFPictureReader::ReadShapeRecords(CFBlipEntry& entry, ByteReader records) const {
    while (records.Has(sizeof(ArtRecordHeader))) {
        const ArtRecordHeader head = records.Read<ArtRecordHeader>();
        if (!records.Has(head.length)) return;
        switch (head.type) {
            case kArtBStoreContainer:
            case kArtSpContainer: continue;  // their children come next
            case kArtFsp: entry.shapeType = head.Instance(); break;
            case kArtFbse:
                if (ReadFbse(entry, records.At(records.Position()).Sub(head.length))) return;
                if (head.length < sizeof(ArtFbse)) return;
                break;
            case kArtOpt:
            case kArtTertiaryOpt:
                ReadBlipOpt(entry, records.At(records.Position()).Sub(head.length), head.Instance());
                break;
            default: break;
        }
        records.Skip(head.length);
    }
}

// True when the walk ends here: a BLIP was taken, or the record is damaged.
bool CFPictureReader::ReadFbse(CFBlipEntry& entry, ByteReader body) const {
    constexpr size_t kShortestWithBlip = sizeof(ArtFbse) + 9;
    if (!body.Has(sizeof(ArtFbse))) return true;
    const ArtFbse fbse = body.Read<ArtFbse>();
    if (fbse.cbName == 0) {
        if (body.Remaining() + sizeof(ArtFbse) < kShortestWithBlip) return true;
        return DecodeBlip(entry, body, m_settings.threadRecord);
    }
    if (!body.AtEnd()) entry.name = Utf16UpToNul(body.Rest().first(body.Remaining() & ~size_t{1}));
    return false;
}

// What becomes of a picture without data of its own: a name, a placeholder, or a drawn rectangle.
void CFPictureReader::Finish(CFBlipEntry& entry) const {
    if (entry.HasData()) return entry.name.clear();
    entry.data.clear();
    entry.kind = PictureKind::kNone;
    if (!entry.name.empty()) {
        if (entry.name == CFBlipEntry::kUnknownFormatName) entry.flags |= CFBlipEntry::kUnknownFormat;
        return;
    }
    if (entry.shapeType != kRectangleShape) return entry.MarkUnknownFormat();
    Picf& picf = entry.picf;
    if (picf.mx != kUnitScale) picf.dxaGoal = Saturate<i16>(MulDiv(picf.dxaGoal, picf.mx, kUnitScale));
    if (picf.my != kUnitScale) picf.dyaGoal = Saturate<i16>(MulDiv(picf.dyaGoal, picf.my, kUnitScale));
    picf.mx = picf.my = kUnitScale;
    if (picf.dxaGoal < 1 || picf.dyaGoal < 1) {
        entry.flags |= CFBlipEntry::kDrop;
        return;
    }
    const bool filled = (entry.flags & CFBlipEntry::kFilled) != 0;
    const u32 color = !filled || entry.fillColor == CFBlipEntry::kNoFill ? kWhite : entry.fillColor;
    const u16 width = static_cast<u16>(picf.dxaGoal), height = static_cast<u16>(picf.dyaGoal);
    entry.data = MakeFilledWmf(width, height, Colorref{color});
    entry.kind = PictureKind::kWmf;
    entry.SetBounds(0, 0, width, height, 1440);
}

// A name that is no placeholder is the file that the picture links to, resolved like a hyperlink's target against
// the document's base; one that resolves to nothing leaves the placeholder.
void CFPictureReader::ResolveLink(CFBlipEntry& entry) const {
    if (entry.name.empty() || (entry.flags & CFBlipEntry::kUnknownFormat) || m_settings.links == nullptr) return;
    constexpr u32 kAsStored = 0;  // not made canonical
    if (m_settings.links->ResolveHyperlink(entry.name, kAsStored) == 0) entry.MarkUnknownFormat();
}

}  // namespace pvword
