#pragma once

#include "platform/base/record.h"
#include "platform/storage/class_id.h"
#include "platform/storage/storage_element.h"

// The records of [MS-CFB] that reader and writer share.
namespace pvword::cfb {

inline constexpr std::array<u8, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Sector numbers that are no sectors ([MS-CFB] 2.1).
inline constexpr u32 kMaxRegularSector = 0xFFFFFFFA;
inline constexpr u32 kDifatSector = 0xFFFFFFFC;
inline constexpr u32 kFatSector = 0xFFFFFFFD;
inline constexpr u32 kEndOfChain = 0xFFFFFFFE;
inline constexpr u32 kFreeSector = 0xFFFFFFFF;
// A directory entry that is not there.
inline constexpr u32 kNoStream = 0xFFFFFFFF;

inline constexpr u32 kHeaderSize = 512;
inline constexpr u32 kDirectoryEntrySize = 128;
inline constexpr u32 kMiniSectorSize = 64;
// Streams below this size live in the mini stream.
inline constexpr u32 kMiniStreamCutoff = 4096;
inline constexpr u32 kHeaderDifatEntries = 109;
inline constexpr u32 kMaxNameLength = 31;

inline constexpr u16 kVersion3 = 3;
inline constexpr u16 kVersion4 = 4;
inline constexpr u16 kSectorShift3 = 9;
inline constexpr u16 kSectorShift4 = 12;
inline constexpr u16 kMiniSectorShift = 6;
inline constexpr u16 kMinorVersion = 0x3E;
inline constexpr u16 kByteOrderMark = 0xFFFE;

enum class Color : u8 { kRed = 0, kBlack = 1 };

// [MS-CFB] 2.2: the first 512 bytes of the file.
struct Header {
    std::array<u8, 8> signature;
    ClassId classId;  // unused, zero
    le16 minorVersion;
    le16 majorVersion;
    le16 byteOrder;
    le16 sectorShift;
    le16 miniSectorShift;
    Reserved<6> reserved;
    le32 directorySectorCount;  // 0 in version 3
    le32 fatSectorCount;
    le32 firstDirectorySector;
    le32 transactionSignature;
    le32 miniStreamCutoff;
    le32 firstMiniFatSector;
    le32 miniFatSectorCount;
    le32 firstDifatSector;
    le32 difatSectorCount;
    std::array<le32, kHeaderDifatEntries> difat;
};
static_assert(sizeof(Header) == kHeaderSize);

// [MS-CFB] 2.6: one element of the directory.
struct DirectoryEntry {
    std::array<le16, 32> name;
    le16 nameLength;  // in bytes, with the terminator
    u8 objectType;    // EntryType
    u8 color;
    le32 leftSibling;
    le32 rightSibling;
    le32 child;
    ClassId classId;
    le32 stateBits;
    le64 creationTime;
    le64 modifiedTime;
    le32 startSector;
    le64 streamSize;  // version 3 files use only the low half, and may leave junk in the high one
};
static_assert(sizeof(DirectoryEntry) == kDirectoryEntrySize);

// A header with the fields that every file of the version has, naming no sectors yet.
Header NewHeader(u16 version);

// [MS-CFB] 2.6.4: shorter names come first; names of one length compare by their upper-case forms.
int CompareNames(WStringView a, WStringView b);
bool SameName(WStringView a, WStringView b);
// A name that a directory entry can hold: 1 to 31 characters, none of them '/', '\', ':' or '!'.
bool IsStorableName(WStringView name);

}  // namespace pvword::cfb
