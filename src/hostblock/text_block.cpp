/*
 * Parses a text block in one pass and then hands out its records on demand. Parse reads the text,
 * the header, the fixed tables and the optional tables in stored order, and for each table records
 * its bytes, its entry count and whether it is present. The accessors copy single records out of
 * those spans, joining a head with its tail where a record is stored in two tables. Items of
 * varying length are also collected in vectors during the pass, since their places can't be
 * computed from an index.
 */
#include "hostblock/text_block.h"

namespace pvword {

namespace {

constexpr ErrorCode kInconsistent = ErrorCode::kInternal;

// A record stored as a head in one table and a tail in another.
template <Record T>
T Join(ByteSpan heads, size_t headSize, ByteSpan tails, u32 index) {
    // Zeroed first, so a missing tail table leaves the tail fields 0. For entry 2 of the cell
    // formats the head is bytes 56 to 83 of one table and the tail bytes 104 to 155 of the other.
    // The index isn't checked here.
    T record{};
    const MutableByteSpan bytes = MutableBytesOf(record);
    CopyBytes(bytes.first(headSize), heads.subspan(index * headSize, headSize));
    const size_t tailSize = sizeof(T) - headSize;
    if (!tails.empty()) CopyBytes(bytes.subspan(headSize), tails.subspan(index * tailSize, tailSize));
    return record;
}

template <Record T>
T Entry(ByteSpan table, u32 index) {
    // The offset is computed in 64 bits so that a large index can't wrap round to an earlier
    // entry.
    return ByteReader(table, kInconsistent).Seek(u64{index} * sizeof(T)).Read<T>();
}

}  // namespace

// Cells are stored row by row: in a table of 3 columns, row 1, column 2 (from 0) is index 5.
HostCell HostTableView::Cell(u32 index) const { return Entry<HostCell>(cells, index); }

FI_CHARRUN UnpackCharRun(ByteSpan runs, ByteSpan tails, u32 index) {
    return Join<FI_CHARRUN>(runs, kCharRunHeadSize, tails, index);
}

FI_CHARFORMAT UnpackCharFormat(ByteSpan formats, ByteSpan tails, u32 index) {
    return Join<FI_CHARFORMAT>(formats, kCharFormatHeadSize, tails, index);
}

FI_CHARRUN CFTextBlock::CharRun(u32 index) const {
    // Join relies on this check. It covers the tails too, because a tail table is either empty or
    // has the header's count of entries, the same as the heads.
    Require(index < Count(BlockTable::kCharRuns), kInconsistent);
    return UnpackCharRun(Table(BlockTable::kCharRuns), Table(BlockTable::kCharRunTails), index);
}

FI_CHARFORMAT CFTextBlock::CharFormat(u32 index) const {
    Require(index < Count(BlockTable::kCharFormats), kInconsistent);
    return UnpackCharFormat(Table(BlockTable::kCharFormats), Table(BlockTable::kCharFormatTails), index);
}

FI_PARARUN CFTextBlock::ParaRun(u32 index) const {
    Require(index < Count(BlockTable::kParaRuns), kInconsistent);
    return Join<FI_PARARUN>(Table(BlockTable::kParaRuns), kParaRunHeadSize, Table(BlockTable::kParaRunTails), index);
}

FI_PARAFORMAT CFTextBlock::ParaFormat(u32 index) const {
    Require(index < Count(BlockTable::kParaFormats), kInconsistent);
    return Join<FI_PARAFORMAT>(Table(BlockTable::kParaFormats), kParaFormatHeadSize,
                               Table(BlockTable::kParaFormatTails), index);
}

HostCellFormat CFTextBlock::CellFormat(u32 index) const {
    Require(index < Count(BlockTable::kCellFormats), kInconsistent);
    return Join<HostCellFormat>(Table(BlockTable::kCellFormats), kCellFormatBaseSize,
                                Table(BlockTable::kCellFormatTails), index);
}

HostObjectExtension CFTextBlock::ObjectExtension(u32 index) const {
    // Without the table every object gets a zeroed extension, whose nameId 0 means no name.
    if (!Has(BlockTable::kObjectExtensions)) return {};
    return Entry<HostObjectExtension>(Table(BlockTable::kObjectExtensions), index);
}

FI_SECTIONRUN CFTextBlock::SectionRun(u32 index) const {
    return Entry<FI_SECTIONRUN>(Table(BlockTable::kSectionRuns), index);
}

// Drops the cached text and the item vectors as well; the parse appends to those vectors, so items
// of an earlier block would otherwise remain.
void CFTextBlock::Reset() { *this = CFTextBlock(); }

void CFTextBlock::Parse(ByteSpan from, u32 options) {
    // `from` is a span held by value, so ParseNext can pass m_rest although Reset clears it.
    Reset();
    ByteReader reader(from, kInconsistent);
    ReadText(reader);
    m_header = reader.Peek<HostTextBlockHeader>();
    // The size leaves out the header's first four bytes. They are skipped before the body is cut
    // off, and the rest of the header is skipped inside it.
    ByteReader body = reader.Skip(4).Sub(m_header.size);
    body.Skip(sizeof(HostTextBlockHeader) - 4);
    Require(m_header.charRunCount != 0 && m_header.charFormatCount != 0 && m_header.paraRunCount != 0 &&
                m_header.paraFormatCount != 0,
            ErrorCode::kNotADocument);
    ReadFixedTables(body);
    ReadOptionalTables(body, options);
    // The tables must fill the stated size exactly; bytes left over are an error too.
    Require(body.AtEnd(), kInconsistent);
    m_block = from.first(reader.Position());
    m_rest = from.subspan(reader.Position());
    // Widening has to wait until here, because the code page is in the document record, one of the
    // optional tables.
    if (m_charWidth == 1) WidenText(StoredCodePage());
    CheckReferences();
}

std::optional<u32> CFTextBlock::StoredCodePage() const {
    if (!Has(BlockTable::kDocumentRecord)) return std::nullopt;
    return Entry<HostTextDocumentRecord>(Table(BlockTable::kDocumentRecord), 0).codePage.get();
}

void CFTextBlock::ReadText(ByteReader& reader) {
    const u32 lengthWord = reader.U32();
    m_charCount = kTextLength.Of(lengthWord);
    m_charWidth = kTextWidth.Of(lengthWord) == kUtf16Text ? 2 : 1;
    // The count leaves out the terminator, which is stored even for empty text. Five UTF-16
    // characters take 12 bytes, of which m_textBytes keeps 10; five 8-bit ones take 6 and keep 5.
    m_textBytes = reader.Take(u64{m_charCount + 1} * m_charWidth);
    const ByteSpan terminator = m_textBytes.last(m_charWidth);
    Require(std::ranges::all_of(terminator, [](u8 byte) { return byte == 0; }), kInconsistent);
    m_textBytes = m_textBytes.first(m_textBytes.size() - m_charWidth);
}

WStringView CFTextBlock::Text() const {
    // The first call for UTF-16 text fills mutable members, so it counts as a write where threads
    // share a view. The result points into m_text and ends with the next Parse.
    if (m_charWidth == 2 && !m_textRead) {
        m_text = ByteReader(m_textBytes).Utf16(m_charCount);
        m_textRead = true;
    }
    return m_text;
}

void CFTextBlock::Place(BlockTable table, ByteSpan bytes, u32 count, bool present) {
    m_tables[Index(table)] = bytes;
    m_counts[Index(table)] = count;
    m_present[Index(table)] = present;
}

void CFTextBlock::TakeFixed(ByteReader& body, BlockTable table, u32 count, size_t entrySize) {
    Place(table, body.Take(u64{count} * entrySize), count, count != 0);
}

void CFTextBlock::TakeTail(ByteReader& body, BlockTable table, u16 flag, u32 count, size_t entrySize) {
    // The flag alone isn't enough: with a count of 0 the table is absent. An absent table still
    // gets an empty span at the current position, which Offset needs.
    const bool present = (m_header.flags & flag) != 0 && count != 0;
    Place(table, body.Take(present ? u64{count} * entrySize : 0), present ? count : 0, present);
}

void CFTextBlock::ReadFixedTables(ByteReader& body) {
    TakeFixed(body, BlockTable::kCharRuns, m_header.charRunCount, kCharRunHeadSize);
    TakeFixed(body, BlockTable::kCharFormats, m_header.charFormatCount, kCharFormatHeadSize);
    TakeFixed(body, BlockTable::kParaRuns, m_header.paraRunCount, kParaRunHeadSize);
    TakeFixed(body, BlockTable::kParaFormats, m_header.paraFormatCount, kParaFormatHeadSize);

    // Payload lengths vary, so the items are walked first and the table's span is then taken again
    // from its start.
    const size_t objectsStart = body.Position();
    for (u32 i = 0; i < m_header.objectCount; ++i) {
        const auto head = body.Read<HostObjectItem>();
        m_objects.push_back({head, body.Take(head.payloadLength)});
    }
    Place(BlockTable::kObjects, body.At(objectsStart).Take(body.Position() - objectsStart), m_header.objectCount,
          m_header.objectCount != 0);

    const size_t tablesStart = body.Position();
    for (u32 i = 0; i < m_header.tableCount; ++i) {
        const auto head = body.Read<HostTable>();
        // A table of 2 rows and 3 columns takes 12 + 6 * 18 = 120 bytes.
        m_mainTables.push_back({head, body.Take(u64{head.rows} * head.columns * sizeof(HostCell))});
    }
    Place(BlockTable::kTables, body.At(tablesStart).Take(body.Position() - tablesStart), m_header.tableCount,
          m_header.tableCount != 0);

    // Just the 28-byte base of each format stands here; the 52-byte tails come among the optional
    // tables.
    TakeFixed(body, BlockTable::kCellFormats, m_header.cellFormatCount, kCellFormatBaseSize);

    const size_t recordsStart = body.Position();
    for (u32 i = 0; i < m_header.partRecordCount; ++i) {
        const auto head = body.Read<HostPartRecord>();
        m_partRecords.push_back({head, body.Take(head.dataLength)});
    }
    Place(BlockTable::kPartRecords, body.At(recordsStart).Take(body.Position() - recordsStart),
          m_header.partRecordCount, m_header.partRecordCount != 0);
}

u16 CFTextBlock::TakeListCount(ByteReader& body, BlockTable table, u16 flag) {
    // The count word exists only when the flag is set. A set flag with a count of 0 uses up two
    // bytes, yet Has gives false. The span placed here is empty; the caller replaces it once it
    // has found the list's end.
    const u16 count = (m_header.flags & flag) != 0 ? body.U16() : 0;
    Place(table, body.Rest().first(0), count, count != 0);
    return count;
}

void CFTextBlock::ReadTableList(ByteReader& body, BlockTable table, Vector<HostTableView>& into) {
    const u16 flag =
        table == BlockTable::kNestedTables ? HostTextBlockHeader::kNestedTables : HostTextBlockHeader::kTableList;
    const u16 count = TakeListCount(body, table, flag);
    const size_t start = body.Position();
    for (u32 i = 0; i < count; ++i) {
        const auto head = body.Read<HostTable>();
        into.push_back({head, body.Take(u64{head.rows} * head.columns * sizeof(HostCell))});
    }
    m_tables[Index(table)] = body.At(start).Take(body.Position() - start);
}

void CFTextBlock::ReadOptionalTables(ByteReader& body, u32 options) {
    using H = HostTextBlockHeader;
    // The calls follow the stored order, which the flag word doesn't give. Moving one would make
    // it and the tables after it read the wrong bytes.
    TakeTail(body, BlockTable::kCharFormatTails, H::kCharFormatTails, m_header.charFormatCount,
             sizeof(FI_CHARFORMAT) - kCharFormatHeadSize);
    // A single record, so it is taken as a table with one entry.
    TakeTail(body, BlockTable::kDocumentRecord, H::kDocumentRecord, 1, sizeof(HostTextDocumentRecord));
    TakeTail(body, BlockTable::kParaFormatTails, H::kParaFormatTails, m_header.paraFormatCount,
             sizeof(FI_PARAFORMAT) - kParaFormatHeadSize);
    TakeTail(body, BlockTable::kCharRunTails, H::kCharRunTails, m_header.charRunCount,
             sizeof(FI_CHARRUN) - kCharRunHeadSize);
    TakeTail(body, BlockTable::kParaRunTails, H::kParaRunTails, m_header.paraRunCount,
             sizeof(FI_PARARUN) - kParaRunHeadSize);
    ReadTableList(body, BlockTable::kNestedTables, m_nestedTables);

    const u16 floating = TakeListCount(body, BlockTable::kFloatingObjects, H::kFloatingObjects);
    const size_t floatingStart = body.Position();
    for (u32 i = 0; i < floating; ++i) {
        const auto head = body.Read<HostFloatingItem>();
        m_floating.push_back({head, body.Take(head.payloadLength)});
    }
    m_tables[Index(BlockTable::kFloatingObjects)] = body.At(floatingStart).Take(body.Position() - floatingStart);

    const u16 breaks = TakeListCount(body, BlockTable::kSectionRuns, H::kSectionRuns);
    // Section runs have a fixed size, so the span follows from the count without a walk.
    m_tables[Index(BlockTable::kSectionRuns)] = body.Take(u64{breaks} * sizeof(FI_SECTIONRUN));
    ReadNames(body, options);
    TakeTail(body, BlockTable::kObjectExtensions, H::kObjectExtensions, m_header.objectCount,
             sizeof(HostObjectExtension));
    TakeTail(body, BlockTable::kCellFormatTails, H::kCellFormatTails, m_header.cellFormatCount, kCellFormatTailSize);
    ReadTableList(body, BlockTable::kTableList, m_tableList);
}

void CFTextBlock::ReadNames(ByteReader& body, u32 options) {
    const u16 count = TakeListCount(body, BlockTable::kNames, HostTextBlockHeader::kNames);
    const size_t start = body.Position();
    for (u32 i = 0; i < count; ++i) {
        // Each name has to be read to find where the next begins, even when names aren't
        // collected. Count and Table are therefore set either way, while Names stays empty without
        // kCollectNames.
        WString name = body.TerminatedUtf16();
        if (options & kCollectNames) m_names.push_back(std::move(name));
    }
    m_tables[Index(BlockTable::kNames)] = body.At(start).Take(body.Position() - start);
}

}  // namespace pvword
