#pragma once

#include "platform/base/record.h"

// The frame of a HostTextBlock, one story part as exchanged with the host. In this order, packed:
//   u32 length word: the character count N in its low half, kUtf16Text in its high half for UTF-16, else 8-bit text;
//   N characters and a terminator of the same width;
//   HostTextBlockHeader;
//   the fixed tables: character runs, character formats, paragraph runs and paragraph formats by their heads,
//     object items (20-byte heads), tables, cell formats by their 28-byte bases, part records;
//   the optional tables that the header's flag word selects, in the order of its bits.
namespace pvword {

constexpr BitField kTextLength{0, 16};
constexpr BitField kTextWidth{16, 16};
constexpr u32 kUtf16Text = 2;

struct HostTextBlockHeader {
    le32 size;  // the bytes of the block after this field
    le16 charRunCount;
    le16 charFormatCount;
    le16 paraRunCount;
    le16 paraFormatCount;
    le16 objectCount;
    le16 tableCount;
    le16 cellFormatCount;
    le16 partRecordCount;
    le16 flags;

    // The optional tables, in the order in which they follow the fixed ones.
    static constexpr u16 kCharFormatTails = 0x001;   // one per character format
    static constexpr u16 kDocumentRecord = 0x002;    // a HostTextDocumentRecord
    static constexpr u16 kParaFormatTails = 0x004;   // one per paragraph format
    static constexpr u16 kCharRunTails = 0x008;      // one per character run
    static constexpr u16 kParaRunTails = 0x010;      // one per paragraph run
    static constexpr u16 kNestedTables = 0x020;      // u16 count, HostTables inside cells
    static constexpr u16 kFloatingObjects = 0x040;   // u16 count, HostFloatingItems with their payloads
    static constexpr u16 kSectionRuns = 0x080;       // u16 count, FI_SECTIONRUNs
    static constexpr u16 kNames = 0x100;             // u16 count, terminated UTF-16 names in id order
    static constexpr u16 kObjectExtensions = 0x200;  // one HostObjectExtension per object item
    static constexpr u16 kCellFormatTails = 0x400;   // one per cell format
    static constexpr u16 kTableList = 0x800;         // u16 count, HostTables: where the reader puts its tables
    static constexpr u16 kKnownFlags = 0xFFF;
};
static_assert(sizeof(HostTextBlockHeader) == 22);

// Carries the code page of an 8-bit block's text; nothing else in it has a meaning.
struct HostTextDocumentRecord {
    Reserved<16> reserved0;
    le32 codePage;
};
static_assert(sizeof(HostTextDocumentRecord) == 20);

}  // namespace pvword
