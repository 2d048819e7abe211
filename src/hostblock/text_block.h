#pragma once

#include <optional>

#include "hostblock/format_records.h"
#include "hostblock/object_records.h"
#include "hostblock/table_records.h"
#include "hostblock/text_block_records.h"
#include "platform/base/byte_reader.h"

// Reading a HostTextBlock (text_block_records.h) in place.
namespace pvword {

// The tables of a block, in the order in which they follow each other.
enum class BlockTable : u8 {
    kCharRuns,
    kCharFormats,
    kParaRuns,
    kParaFormats,
    kObjects,
    kTables,
    kCellFormats,
    kPartRecords,
    kCharFormatTails,
    kDocumentRecord,
    kParaFormatTails,
    kCharRunTails,
    kParaRunTails,
    kNestedTables,
    kFloatingObjects,
    kSectionRuns,
    kNames,
    kObjectExtensions,
    kCellFormatTails,
    kTableList,
};
constexpr size_t kBlockTableCount = 20;

struct HostItemView {
    HostObjectItem head;
    ByteSpan payload;
};

struct HostFloatingView {
    HostFloatingItem head;
    ByteSpan payload;
};

struct HostPartRecordView {
    HostPartRecord head;
    ByteSpan data;
};

struct HostTableView {
    HostTable head;
    ByteSpan cells;

    u32 CellCount() const { return static_cast<u32>(cells.size() / sizeof(HostCell)); }
    HostCell Cell(u32 index) const;
};

// The parsed view of one block. Its spans point into the memory that was parsed, which must outlive the view; the
// text is always held as UTF-16 by the view itself.
class CFTextBlock {
public:
    static constexpr u32 kCollectNames = 0x1;

    // Parses the block at the start of `from`, which runs to the end of the memory that holds the block. A block that
    // contradicts itself or that memory is error 9; one without runs or formats is error 1.
    void Parse(ByteSpan from, u32 options = 0);
    // Parses the block that follows the last one parsed.
    void ParseNext(u32 options = 0) { Parse(m_rest, options); }

    const HostTextBlockHeader& Header() const { return m_header; }
    u16 Flags() const { return m_header.flags; }
    u32 CharCount() const { return m_charCount; }
    u32 CharWidth() const { return m_charWidth; }
    u32 CodePage() const { return m_codePage; }  // of 8-bit text; 0 for UTF-16 text
    std::optional<u32> StoredCodePage() const;   // as the document record holds it
    // Without the terminator. Stored UTF-16 is copied out when it is first asked for: a host that only walks the
    // parts need not pay for it.
    WStringView Text() const;
    u32 TextLength() const { return m_charWidth == 2 ? m_charCount : static_cast<u32>(m_text.size()); }
    ByteSpan Bytes8() const { return m_charWidth == 1 ? m_textBytes : ByteSpan(); }

    ByteSpan Block() const { return m_block; }  // from the length word to the end of the last table
    ByteSpan Rest() const { return m_rest; }    // what follows the block, as its size word gives it

    // A table's bytes; for a counted list, those after the count. An absent table is empty and stands where it would.
    ByteSpan Table(BlockTable table) const { return m_tables[Index(table)]; }
    size_t Offset(BlockTable table) const { return static_cast<size_t>(Table(table).data() - m_block.data()); }
    bool Has(BlockTable table) const { return m_present[Index(table)]; }
    // Entries of a table: the header's count, or a list's own count.
    u32 Count(BlockTable table) const { return m_counts[Index(table)]; }

    // Entries by 0-based index, joined with their tails; a tail that the block lacks is zero.
    FI_CHARRUN CharRun(u32 index) const;
    FI_CHARFORMAT CharFormat(u32 index) const;
    FI_PARARUN ParaRun(u32 index) const;
    FI_PARAFORMAT ParaFormat(u32 index) const;
    HostCellFormat CellFormat(u32 index) const;
    HostObjectExtension ObjectExtension(u32 index) const;
    FI_SECTIONRUN SectionRun(u32 index) const;

    const Vector<HostItemView>& Objects() const { return m_objects; }
    const Vector<HostFloatingView>& FloatingObjects() const { return m_floating; }
    const Vector<HostPartRecordView>& PartRecords() const { return m_partRecords; }
    const Vector<HostTableView>& Tables() const { return m_mainTables; }
    const Vector<HostTableView>& NestedTables() const { return m_nestedTables; }
    const Vector<HostTableView>& TableList() const { return m_tableList; }
    // Filled with kCollectNames; the name with id k is entry k - 1.
    const Vector<WString>& Names() const { return m_names; }

private:
    static size_t Index(BlockTable table) { return static_cast<size_t>(table); }

    void Reset();
    void ReadText(ByteReader& reader);
    void ReadFixedTables(ByteReader& body);
    void ReadOptionalTables(ByteReader& body, u32 options);
    void ReadNames(ByteReader& body, u32 options);
    void ReadTableList(ByteReader& body, BlockTable table, Vector<HostTableView>& into);
    void Place(BlockTable table, ByteSpan bytes, u32 count, bool present);
    void TakeFixed(ByteReader& body, BlockTable table, u32 count, size_t entrySize);
    void TakeTail(ByteReader& body, BlockTable table, u16 flag, u32 count, size_t entrySize);
    u16 TakeListCount(ByteReader& body, BlockTable table, u16 flag);
    void WidenText(std::optional<u32> storedCodePage);
    void CheckReferences() const;

    ByteSpan m_block;
    ByteSpan m_rest;
    ByteSpan m_textBytes;
    HostTextBlockHeader m_header{};
    u32 m_charCount = 0;
    u32 m_charWidth = 2;
    u32 m_codePage = 0;
    std::array<ByteSpan, kBlockTableCount> m_tables{};
    std::array<u32, kBlockTableCount> m_counts{};
    std::array<bool, kBlockTableCount> m_present{};
    mutable WString m_text;
    mutable bool m_textRead = false;  // stored UTF-16 is in m_text
    Vector<HostItemView> m_objects;
    Vector<HostFloatingView> m_floating;
    Vector<HostPartRecordView> m_partRecords;
    Vector<HostTableView> m_mainTables;
    Vector<HostTableView> m_nestedTables;
    Vector<HostTableView> m_tableList;
    Vector<WString> m_names;
};

// Joins entry `index` of a table of heads with its tail, when there are tails; the caller has checked the index.
FI_CHARRUN UnpackCharRun(ByteSpan runs, ByteSpan tails, u32 index);
FI_CHARFORMAT UnpackCharFormat(ByteSpan formats, ByteSpan tails, u32 index);

}  // namespace pvword
