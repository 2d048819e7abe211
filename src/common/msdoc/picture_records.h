#pragma once

#include <bit>

#include "common/msdoc/border.h"
#include "platform/base/record.h"

// The records in which Word 97-2003 stores its pictures: the picture header in the "Data" stream ([MS-DOC] PICF)
// and the OfficeArt records that follow it ([MS-ODRAW]).
namespace pvword {

// [MS-DOC] 2.9.191 PICF with its MFPF, and in place of its inner header the BITMAP of a bitmap picture.
struct Picf {
    le32 lcb;  // the whole picture: header and data
    le16 cbHeader = 68;
    le16 mm;    // how the data is stored: kMetafile, kShape, kShapeFile, or a bitmap's mapping
    le16 xExt;  // metafile size, hundredths of a millimetre
    le16 yExt;
    le16 hMF;
    // The 16-bit BITMAP of a bitmap picture (mm 99).
    le16 bmType;
    le16 bmWidth;
    le16 bmHeight;
    le16 bmWidthBytes;
    u8 bmPlanes;
    u8 bmBitsPixel;
    le32 bmBits;
    lei16 dxaGoal;  // twips
    lei16 dyaGoal;
    le16 mx;  // per mille
    le16 my;
    Reserved<8> reserved36;
    u8 flags;  // kEmptyFrame, kErrorPicture
    u8 bpp;
    std::array<Brc80, 4> borders;
    lei16 dxaOrigin;
    lei16 dyaOrigin;
    le16 cProps;

    static constexpr u8 kEmptyFrame = 0x10;
    static constexpr u8 kErrorPicture = 0x80;

    // The goal size as 16 bits of twips, which is how the host's items give it.
    void SetGoal(u16 width, u16 height) {
        dxaGoal = std::bit_cast<i16>(width);
        dyaGoal = std::bit_cast<i16>(height);
    }
    u16 GoalWidth() const { return std::bit_cast<u16>(static_cast<i16>(dxaGoal)); }
    u16 GoalHeight() const { return std::bit_cast<u16>(static_cast<i16>(dyaGoal)); }

    static constexpr u16 kMetafile = 8;     // MM_ANISOTROPIC: a Windows metafile follows
    static constexpr u16 kShape = 100;      // OfficeArt records follow
    static constexpr u16 kShapeFile = 102;  // a linked file's name, then OfficeArt records
};
static_assert(sizeof(Picf) == 68);

// The picture header of Word 6/95 and WinWord 2.0: the PICF's first 44 bytes and its flag word, then 16-bit Word 6
// borders and the origin. WinWord 1.x stores only the first 46 bytes.
struct OldPicf {
    std::array<u8, 46> head;  // as the PICF has them, up to and with its flag word
    std::array<le16, 4> borders;
    lei16 dxaOrigin;
    lei16 dyaOrigin;

    static constexpr size_t kWinWord1Size = 46;
};
static_assert(sizeof(OldPicf) == 58);

enum PictureMapping : u16 {
    kNoPicture = 0xFFFF,
    kObjectPicture = 0,
    kLastMetafileMapping = 8,  // 1 to 8: a Windows metafile in that mapping mode
    kLinkedFile = 94,
    kLinkedFileOld = 98,
    kBitmap = 99,
    kShape = 100,      // OfficeArt records follow
    kShapeFile = 102,  // a file name, then OfficeArt records
};

// [MS-ODRAW] 2.2.1 OfficeArtRecordHeader; its length counts the body that follows.
struct ArtRecordHeader {
    le16 versionAndInstance;
    le16 type;
    le32 length;

    static constexpr BitField kVersion{0, 4};
    static constexpr BitField kInstance{4, 12};
    u32 Instance() const { return kInstance.Of(versionAndInstance); }

    static ArtRecordHeader Of(u8 version, u16 instance, u16 type, u32 length) {
        return {static_cast<u16>(kVersion.Holding(version) | kInstance.Holding(instance)), type, length};
    }
};
static_assert(sizeof(ArtRecordHeader) == 8);

enum ArtRecordType : u16 {
    kArtDggContainer = 0xF000,
    kArtBStoreContainer = 0xF001,
    kArtDgContainer = 0xF002,
    kArtSpgrContainer = 0xF003,
    kArtSpContainer = 0xF004,
    kArtFbse = 0xF007,
    kArtFspgr = 0xF009,
    kArtFsp = 0xF00A,
    kArtOpt = 0xF00B,
    kArtChildAnchor = 0xF00F,
    kArtBlipFirst = 0xF018,
    kArtBlipEmf = 0xF01A,
    kArtBlipWmf = 0xF01B,
    kArtBlipPict = 0xF01C,
    kArtBlipJpeg = 0xF01D,
    kArtBlipPng = 0xF01E,
    kArtBlipDib = 0xF01F,
    kArtBlipEnd = 0xF118,
    kArtTertiaryOpt = 0xF122,
};

// [MS-ODRAW] 2.2.32 OfficeArtFBSE without its name and embedded BLIP.
struct ArtFbse {
    u8 btWin32;
    u8 btMacOS;
    std::array<u8, 16> rgbUid;
    le16 tag;
    le32 size;  // of the BLIP
    le32 cRef;
    le32 foDelay;  // of the BLIP in the "WordDocument" stream
    u8 usage;
    u8 cbName;
    u8 unused2;
    u8 unused3;
};
static_assert(sizeof(ArtFbse) == 36);

// [MS-ODRAW] 2.2.31 OfficeArtMetafileHeader.
struct ArtMetafileHeader {
    le32 cbSize;  // uncompressed
    lei32 boundsLeft;
    lei32 boundsTop;
    lei32 boundsRight;
    lei32 boundsBottom;
    lei32 sizeX;  // EMU
    lei32 sizeY;
    le32 cbSave;  // as stored
    u8 compression;
    u8 filter;

    static constexpr u8 kDeflate = 0;
    static constexpr u8 kNone = 0xFE;
};
static_assert(sizeof(ArtMetafileHeader) == 34);

// [MS-ODRAW] 2.2.7 OfficeArtFOPTE: one entry of a property table.
struct ArtProperty {
    le16 id;
    le32 value;

    static constexpr BitField kNumber{0, 14};
    static constexpr u16 kComplex = 0x8000;
    u32 Number() const { return kNumber.Of(id); }
    bool Complex() const { return (id & kComplex) != 0; }
};
static_assert(sizeof(ArtProperty) == 6);

}  // namespace pvword
