#pragma once

#include "hostblock/text_block.h"
#include "platform/base/byte_writer.h"

// A HostTextBlock in the one form in which it is built and edited; Serialize gives its bytes. Nothing else writes
// the bytes of a block.
namespace pvword {

struct HostItem {
    HostObjectItem head;
    Bytes payload;
    HostObjectExtension extension;  // written when the block has kObjectExtensions
};

struct HostFloatingObject {
    HostFloatingItem head;
    Bytes payload;
};

struct HostTableGrid {
    u16 rows = 0;
    u16 columns = 0;
    Vector<HostCell> cells;  // rows x columns, row by row
};

struct HostPart {
    HostPartRecord head;
    Bytes data;
};

struct HostTextBlock {
    WString text;  // without the terminator; always written as UTF-16
    Vector<FI_CHARRUN> charRuns;
    Vector<FI_CHARFORMAT> charFormats;
    Vector<FI_PARARUN> paraRuns;
    Vector<FI_PARAFORMAT> paraFormats;
    Vector<HostItem> objects;  // in the order of the 0x01 characters of the text
    Vector<HostTableGrid> tables;
    Vector<HostCellFormat> cellFormats;
    Vector<HostPart> partRecords;
    u32 codePage = 0;  // written in the document record (kDocumentRecord)
    Vector<HostTableGrid> nestedTables;
    Vector<HostFloatingObject> floatingObjects;
    Vector<FI_SECTIONRUN> sectionRuns;
    Vector<WString> names;  // the name with id k is entry k - 1
    Vector<HostTableGrid> tableList;
    // Which optional tables are written; the counted lists are written, with their count, whenever their bit is
    // set, and the object extensions and cell-format tails only when there are objects or cell formats.
    u16 flags = 0;

    // The whole of a parsed block, as UTF-16; the view must have collected its names.
    static HostTextBlock FromView(const CFTextBlock& view);

    size_t SerializedSize() const;
    void WriteTo(ByteWriter& out) const;
    Bytes Serialize() const;
};

// A story with no text of its own: the host's default paragraph in 10-point Arial. It stands for a header or footer
// that must be there but that the document lacks.
HostTextBlock EmptyStoryBlock();

}  // namespace pvword
