/*
 * Turns one BLIP record into picture bytes and a kind in a CFBlipEntry. DecodeBlip checks the
 * record header, works out how much precedes the picture data and sends the rest down the metafile
 * or the bitmap path. Metafiles are inflated when compressed, and a WMF then also gets its extents
 * and placeable bounds from the metafile header. Data, kind and name are set only once the checks
 * on the path have passed, so a picture that fails to decode leaves the entry as it was.
 */
#include "reader/content/blip_decode.h"

#include <optional>
#include <utility>

#include "common/desktop.h"
#include "common/inflate.h"
#include "platform/base/arithmetic.h"
#include "reader/content/png_picture.h"

namespace pvword {
namespace {

constexpr u32 kUidSize = 16;
constexpr u32 kTagSize = 1;
constexpr i32 kEmuPerHundredthMm = 360;
constexpr i32 kHundredthsMmPerInch = 2540;
// A picture of unknown size is shown 100 screen pixels wide.
constexpr i32 kFallbackPixels = 100;

// [MS-ODRAW] each BLIP type has two instances: the second one carries a second UID.
struct BlipForm {
    u16 type;
    // The instance with one UID; the form with two is exactly one higher, so a JPEG with 0x46B
    // carries two. Any other value is read as one UID.
    u16 singleUid;
    bool metafile;  // an OfficeArtMetafileHeader follows the UIDs; else a tag byte
};
constexpr BlipForm kBlipForms[] = {
    {kArtBlipEmf, 0x3D4, true},   {kArtBlipWmf, 0x216, true},  {kArtBlipPict, 0x542, true},
    {kArtBlipJpeg, 0x46A, false}, {kArtBlipPng, 0x6E0, false}, {kArtBlipDib, 0x7A8, false},
};

const BlipForm* FormOf(u16 type) {
    for (const BlipForm& form : kBlipForms) {
        if (form.type == type) return &form;
    }
    return nullptr;
}

// The zlib header ([RFC 1950]) of a compressed metafile: deflate, without a preset dictionary.
bool IsPlainZlibHeader(ByteSpan header) {
    // Reads two bytes, so the caller must check the size first. For example 0x78 0x9C passes: the
    // low four bits of 0x78 are 8, and bit 0x20 of 0x9C is clear.
    constexpr u8 kMethodMask = 0x0F, kDeflate = 8, kPresetDictionary = 0x20;
    return (header[0] & kMethodMask) == kDeflate && (header[1] & kPresetDictionary) == 0;
}

// The metafile's bytes, inflated when they are compressed; none when they cannot be read.
std::optional<Bytes> MetafileBytes(const ArtMetafileHeader& header, ByteSpan stored, u32 shortest,
                                   CFThreadRecord* threadRecord) {
    if (header.compression == ArtMetafileHeader::kNone) return Bytes(stored.begin(), stored.end());
    if (header.compression != ArtMetafileHeader::kDeflate || header.filter != ArtMetafileHeader::kNone) return {};
    if (stored.size() < shortest || !IsPlainZlibHeader(stored)) return {};
    // The two zlib header bytes have been checked and are left out of both the source and the
    // length, so that inflating starts at the deflate data.
    SpanInflateSource source(stored.subspan(2));
    CFInflate inflate(source, stored.size() - 2, header.cbSize, threadRecord);
    if (!inflate.Inflate()) return {};
    return inflate.TakeOutput();
}

// Fills an extent in hundredths of a millimetre, rounded to nearest, and keeps one that is already
// set. The EMU size comes first, then the goal in twips, then the fallback width: 914400 EMU or
// 1440 twips both give 2540, and at 96 dpi the fallback is 1500 twips, which gives 2646.
void SizeAxis(i32 emu, i32 goal, u32 dpi, le16& extent) {
    i32 twips = 0;
    if (emu >= 1) {
        if (extent == 0) extent = Saturate<u16>((i64{emu} + 180) / kEmuPerHundredthMm);
        return;
    }
    twips = goal >= 1 ? goal : MulDiv(1440, kFallbackPixels, static_cast<i32>(dpi));
    if (extent == 0) extent = Saturate<u16>((i64{twips} * 254 + 72) / 144);
}

// The compressed forms of EMF and PICT hold at least three bytes, those of WMF two.
void DecodeMetafile(CFBlipEntry& entry, PictureKind kind, const ArtMetafileHeader& header, ByteSpan stored,
                    CFThreadRecord* threadRecord) {
    const u32 shortest = kind == PictureKind::kWmf ? 2 : 3;
    std::optional<Bytes> bytes = MetafileBytes(header, stored, shortest, threadRecord);
    if (!bytes || bytes->empty()) return;
    entry.data = std::move(*bytes);
    entry.kind = kind;
    entry.name.clear();
    if (kind == PictureKind::kWmf) SizeWmfFromHeader(entry, header);
}

// [MS-WMF] a DIB: BITMAPINFOHEADER, colour table, bits.
void DecodeDib(CFBlipEntry& entry, ByteSpan dib) {
    constexpr u32 kInfoHeaderSize = 40, kFileHeaderSize = 14;
    if (dib.size() < kInfoHeaderSize) return;
    ByteReader header(dib);
    if (header.U32() != kInfoHeaderSize) return;
    // Passes over width, height and planes to the bit count at offset 14; the skip of 16 after it
    // leads to the count of used colours at offset 32.
    header.Skip(10);
    const u16 bitCount = header.U16();
    header.Skip(16);
    const u32 used = header.U32();
    u32 colours = 0;
    // Only depths of 1 to 8 bits count a colour table here, of four bytes a colour. With 8 bits
    // and 16 used colours the bits start at 14 + 40 + 64 = 118; with a used count of 0 the table
    // is full, and they start at 1078.
    if (bitCount >= 1 && bitCount <= 8) {
        colours = 1u << bitCount;
        if (used != 0 && used < colours) colours = used;
    }
    entry.data.assign(dib.begin(), dib.end());
    entry.kind = PictureKind::kDib;
    entry.bitmapHeaderSize = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    entry.name.clear();
}

void DecodeMetafileBlip(CFBlipEntry& entry, u16 type, ByteReader body, CFThreadRecord* threadRecord) {
    const ArtMetafileHeader header = body.Read<ArtMetafileHeader>();
    // The stored length comes from the file, so it must fit the body before Take uses it.
    if (!body.Has(1) || !body.Has(header.cbSave)) return;
    const PictureKind kind = type == kArtBlipEmf   ? PictureKind::kEmf
                             : type == kArtBlipWmf ? PictureKind::kWmf
                                                   : PictureKind::kPict;
    DecodeMetafile(entry, kind, header, body.Take(header.cbSave), threadRecord);
}

void DecodeBitmapBlip(CFBlipEntry& entry, u16 type, ByteSpan data) {
    if (data.empty()) return;
    if (type == kArtBlipDib) return DecodeDib(entry, data);
    if (type == kArtBlipPng && !ReadPng(data, false).headerFirst) return;
    entry.data.assign(data.begin(), data.end());
    entry.kind = type == kArtBlipPng ? PictureKind::kPng : PictureKind::kJpeg;
    entry.name.clear();
}

}  // namespace

void SizeWmfFromHeader(CFBlipEntry& entry, const ArtMetafileHeader& header) {
    const ScreenDpi dpi = GetScreenDpi();
    Picf& picf = entry.picf;
    // The extents must be settled first, because the resolution below is derived from xExt.
    SizeAxis(header.sizeX, picf.dxaGoal, dpi.x, picf.xExt);
    SizeAxis(header.sizeY, picf.dyaGoal, dpi.y, picf.yExt);
    const i32 left = header.boundsLeft, top = header.boundsTop, right = header.boundsRight,
              bottom = header.boundsBottom;
    // Widened to 64 bits, since the difference of two 32-bit bounds can overflow.
    const i64 width = i64{right} - left;
    if (width > 0) {
        // Units per inch are the width in metafile units over the width in inches: 1000 units
        // across an extent of 5080 give 500. An extent of 0 counts as one inch.
        const i32 extent = picf.xExt > 0 ? i32{picf.xExt} : kHundredthsMmPerInch;
        // Bounds wider than 32 bits can hold measure nothing: the metafile's extent stands in for them.
        const i32 unitsPerInch =
            std::in_range<i32>(width) ? MulDiv(static_cast<i32>(width), kHundredthsMmPerInch, extent) : 0;
        entry.SetBounds(left, top, right, bottom, unitsPerInch > 0 ? static_cast<u32>(unitsPerInch) : 0);
    }
    // Runs in either case: a resolution of 0 set above makes the bounds unsound, so this replaces
    // them with the extents.
    entry.SetDefaultBounds();
}

bool DecodeBlip(CFBlipEntry& entry, ByteReader& records, CFThreadRecord* threadRecord) {
    if (!records.Has(sizeof(ArtRecordHeader))) return false;
    const ArtRecordHeader head = records.Read<ArtRecordHeader>();
    if (head.type < kArtBlipFirst || head.type >= kArtBlipEnd || !records.Has(head.length)) return false;
    ByteReader body = records.Sub(head.length);
    const BlipForm* form = FormOf(head.type);
    if (form == nullptr) return false;
    const size_t uids = head.Instance() == form->singleUid + 1u ? 2 : 1;
    const size_t prefix = uids * kUidSize + (form->metafile ? sizeof(ArtMetafileHeader) : kTagSize);
    // Checked before the skips, so that they stay inside the body. A bitmap with one UID has a
    // prefix of 16 + 1 = 17 bytes and needs a length of at least 18 to hold any picture data.
    if (prefix >= head.length) return true;
    body.Skip(uids * kUidSize);
    if (form->metafile) {
        DecodeMetafileBlip(entry, head.type, body, threadRecord);
    } else {
        body.Skip(kTagSize);
        DecodeBitmapBlip(entry, head.type, body.Rest());
    }
    return true;
}

}  // namespace pvword
