/*
 * Turns an editable text block into its stored bytes and rebuilds the editable form from a parsed
 * view. The two size functions and WriteTo walk the same tables under the same flag bits, so a
 * table added or changed in one must change in the other. Records with a head and a tail are
 * written in two passes: the heads go among the fixed tables, the tails after them when their flag
 * is set. Lengths stored inside the block are computed while writing, not taken from the caller's
 * heads.
 */
#include "hostblock/host_text_block.h"

#include "platform/base/arithmetic.h"

namespace pvword {

namespace {

using H = HostTextBlockHeader;

// Positions, counts and lengths of a block are 16 or 32 bits wide; a builder that exceeds them is at fault.
u16 Narrow16(size_t value) { return Narrow<u16>(static_cast<i64>(value)); }
u32 Narrow32(size_t value) { return Narrow<u32>(static_cast<i64>(value)); }

template <Record T>
void WriteHeads(ByteWriter& out, const Vector<T>& records, size_t headSize) {
    for (const T& record : records) out.Append(BytesOf(record).first(headSize));
}

// Completes what WriteHeads began, so both need the same headSize and the same record order. A
// character run is 38 bytes: 20 go out as its head and the other 18 here.
template <Record T>
void WriteTails(ByteWriter& out, const Vector<T>& records, size_t headSize) {
    for (const T& record : records) out.Append(BytesOf(record).subspan(headSize));
}

void WriteGrids(ByteWriter& out, const Vector<HostTableGrid>& grids) {
    for (const HostTableGrid& grid : grids) {
        // The cells carry no count of their own in the bytes, so a reader can only find the next
        // grid through rows times columns. Widening rows to size_t first keeps the product out of
        // int, which 65535 x 65535 would overflow.
        Require(grid.cells.size() == size_t{grid.rows} * grid.columns, ErrorCode::kInternal);
        out.Write(HostTable{grid.rows, grid.columns, {}}).WriteArray(grid.cells);
    }
}

// The inverse of WriteGrids: the cells are copied out of the view's bytes, so the grids do not
// depend on the parsed block afterwards.
Vector<HostTableGrid> GridsOf(const Vector<HostTableView>& views) {
    Vector<HostTableGrid> grids;
    for (const HostTableView& view : views) {
        HostTableGrid& grid = grids.emplace_back(HostTableGrid{view.head.rows, view.head.columns, {}});
        grid.cells = ByteReader(view.cells).ReadArray<HostCell>(view.CellCount());
    }
    return grids;
}

Bytes Copy(ByteSpan bytes) { return Bytes(bytes.begin(), bytes.end()); }

size_t GridsSize(const Vector<HostTableGrid>& grids) {
    size_t size = 0;
    for (const HostTableGrid& grid : grids) size += sizeof(HostTable) + grid.cells.size() * sizeof(HostCell);
    return size;
}

// Serves both objects and floating objects, which differ only in the size of their heads. An
// object's extension is not counted here, because it lies in an optional table of its own.
template <class Item>
size_t ItemsSize(const Vector<Item>& items, size_t headSize) {
    size_t size = 0;
    for (const Item& item : items) size += headSize + item.payload.size();
    return size;
}

// Must count exactly what WriteTo emits between the block header and the first optional table.
// Only heads are counted for the split records; their tails belong to OptionalTablesSize.
size_t FixedTablesSize(const HostTextBlock& block) {
    size_t size = kCharRunHeadSize * block.charRuns.size() + kCharFormatHeadSize * block.charFormats.size() +
                  kParaRunHeadSize * block.paraRuns.size() + kParaFormatHeadSize * block.paraFormats.size() +
                  ItemsSize(block.objects, sizeof(HostObjectItem)) + GridsSize(block.tables) +
                  kCellFormatBaseSize * block.cellFormats.size();
    for (const HostPart& record : block.partRecords) size += sizeof(HostPartRecord) + record.data.size();
    return size;
}

// The tables with a leading 2 store their own u16 count, which is there even when the list is
// empty. The others store none, since their length follows from a count already in the block
// header.
size_t OptionalTablesSize(const HostTextBlock& block) {
    const u16 flags = block.flags;
    size_t size = 0;
    if (flags & H::kCharFormatTails) size += (sizeof(FI_CHARFORMAT) - kCharFormatHeadSize) * block.charFormats.size();
    if (flags & H::kDocumentRecord) size += sizeof(HostTextDocumentRecord);
    if (flags & H::kParaFormatTails) size += (sizeof(FI_PARAFORMAT) - kParaFormatHeadSize) * block.paraFormats.size();
    if (flags & H::kCharRunTails) size += (sizeof(FI_CHARRUN) - kCharRunHeadSize) * block.charRuns.size();
    if (flags & H::kParaRunTails) size += (sizeof(FI_PARARUN) - kParaRunHeadSize) * block.paraRuns.size();
    if (flags & H::kNestedTables) size += 2 + GridsSize(block.nestedTables);
    if (flags & H::kFloatingObjects) size += 2 + ItemsSize(block.floatingObjects, sizeof(HostFloatingItem));
    if (flags & H::kSectionRuns) size += 2 + sizeof(FI_SECTIONRUN) * block.sectionRuns.size();
    if (flags & H::kNames) {
        size += 2;
        // Each name costs its UTF-16 units and a terminator: five characters take 2 * 5 + 2 = 12
        // bytes, and an empty name still takes 2.
        for (const WString& name : block.names) size += 2 * name.size() + 2;
    }
    if (flags & H::kObjectExtensions) size += sizeof(HostObjectExtension) * block.objects.size();
    if (flags & H::kCellFormatTails) size += kCellFormatTailSize * block.cellFormats.size();
    if (flags & H::kTableList) size += 2 + GridsSize(block.tableList);
    return size;
}

}  // namespace

// The 4 is the leading text word, and the + 1 is the terminator that the text itself leaves out.
size_t HostTextBlock::SerializedSize() const {
    return 4 + 2 * (text.size() + 1) + sizeof(H) + FixedTablesSize(*this) + OptionalTablesSize(*this);
}

Bytes HostTextBlock::Serialize() const {
    Bytes bytes;
    bytes.reserve(SerializedSize());
    ByteWriter out(bytes);
    WriteTo(out);
    return bytes;
}

// Appends at the writer's current position, so several blocks can follow one another in one
// buffer. The order of the statements is the stored format, and the optional tables must keep this
// order whatever flags are set.
void HostTextBlock::WriteTo(ByteWriter& out) const {
    // One word holds both the character width and the length. The length leaves out the terminator
    // that is written after the text.
    out.U32(kTextWidth.Holding(kUtf16Text) | Narrow16(text.size())).Utf16(text).U16(0);
    const size_t sizeAt = out.Position();
    // The leading 0 holds the place of the block's length, which is known only at the end and is
    // patched in then.
    out.Write(H{0, Narrow16(charRuns.size()), Narrow16(charFormats.size()), Narrow16(paraRuns.size()),
                Narrow16(paraFormats.size()), Narrow16(objects.size()), Narrow16(tables.size()),
                Narrow16(cellFormats.size()), Narrow16(partRecords.size()), flags});
    WriteHeads(out, charRuns, kCharRunHeadSize);
    WriteHeads(out, charFormats, kCharFormatHeadSize);
    WriteHeads(out, paraRuns, kParaRunHeadSize);
    WriteHeads(out, paraFormats, kParaFormatHeadSize);
    for (const HostItem& item : objects) {
        // A copy of the head takes the real payload size, so whatever length the caller left in it
        // does not matter and the block stays unchanged.
        HostObjectItem head = item.head;
        head.payloadLength = Narrow32(item.payload.size());
        out.Write(head).Append(item.payload);
    }
    WriteGrids(out, tables);
    WriteHeads(out, cellFormats, kCellFormatBaseSize);
    for (const HostPart& record : partRecords) {
        HostPartRecord head = record.head;
        head.dataLength = Narrow32(record.data.size());
        out.Write(head).Append(record.data);
    }
    if (flags & H::kCharFormatTails) WriteTails(out, charFormats, kCharFormatHeadSize);
    if (flags & H::kDocumentRecord) out.Write(HostTextDocumentRecord{{}, codePage});
    if (flags & H::kParaFormatTails) WriteTails(out, paraFormats, kParaFormatHeadSize);
    if (flags & H::kCharRunTails) WriteTails(out, charRuns, kCharRunHeadSize);
    if (flags & H::kParaRunTails) WriteTails(out, paraRuns, kParaRunHeadSize);
    // The count is written before WriteGrids runs, because U16 returns the writer that is passed
    // on.
    if (flags & H::kNestedTables) WriteGrids(out.U16(Narrow16(nestedTables.size())), nestedTables);
    if (flags & H::kFloatingObjects) {
        out.U16(Narrow16(floatingObjects.size()));
        for (const HostFloatingObject& item : floatingObjects) {
            HostFloatingItem head = item.head;
            head.payloadLength = Narrow32(item.payload.size());
            out.Write(head).Append(item.payload);
        }
    }
    if (flags & H::kSectionRuns) out.U16(Narrow16(sectionRuns.size())).WriteArray(sectionRuns);
    if (flags & H::kNames) {
        out.U16(Narrow16(names.size()));
        for (const WString& name : names) out.TerminatedUtf16(name);
    }
    // One extension for each object, in the same order as the objects. They are matched by index
    // alone.
    if (flags & H::kObjectExtensions)
        for (const HostItem& item : objects) out.Write(item.extension);
    if (flags & H::kCellFormatTails) WriteTails(out, cellFormats, kCellFormatBaseSize);
    if (flags & H::kTableList) WriteGrids(out.U16(Narrow16(tableList.size())), tableList);
    // The stored length covers everything after its own four bytes. With a five-character text at
    // the start of the buffer, sizeAt is 4 + 12 = 16, so a block ending at position 500 stores
    // 480.
    out.Patch(sizeAt, le32(Narrow32(out.Position() - sizeAt - 4)));
}

// Everything is copied, payloads included, so the result can be edited after the view is gone.
// Heads and payloads are taken over as they stand; their lengths are set again by WriteTo.
HostTextBlock HostTextBlock::FromView(const CFTextBlock& view) {
    HostTextBlock block;
    block.text = WString(view.Text());
    for (u32 i = 0; i < view.Count(BlockTable::kCharRuns); ++i) block.charRuns.push_back(view.CharRun(i));
    for (u32 i = 0; i < view.Count(BlockTable::kCharFormats); ++i) block.charFormats.push_back(view.CharFormat(i));
    for (u32 i = 0; i < view.Count(BlockTable::kParaRuns); ++i) block.paraRuns.push_back(view.ParaRun(i));
    for (u32 i = 0; i < view.Count(BlockTable::kParaFormats); ++i) block.paraFormats.push_back(view.ParaFormat(i));
    for (u32 i = 0; i < view.Objects().size(); ++i) {
        const HostItemView& item = view.Objects()[i];
        block.objects.push_back({item.head, Copy(item.payload), view.ObjectExtension(i)});
    }
    block.tables = GridsOf(view.Tables());
    for (u32 i = 0; i < view.Count(BlockTable::kCellFormats); ++i) block.cellFormats.push_back(view.CellFormat(i));
    for (const HostPartRecordView& record : view.PartRecords())
        block.partRecords.push_back({record.head, Copy(record.data)});
    // 0 stands for a block that stores no code page.
    block.codePage = view.StoredCodePage().value_or(0);
    block.nestedTables = GridsOf(view.NestedTables());
    for (const HostFloatingView& item : view.FloatingObjects())
        block.floatingObjects.push_back({item.head, Copy(item.payload)});
    for (u32 i = 0; i < view.Count(BlockTable::kSectionRuns); ++i) block.sectionRuns.push_back(view.SectionRun(i));
    // A view whose names were not collected would otherwise lose them silently, and the block
    // would be written with a name count of 0.
    Require(view.Names().size() == view.Count(BlockTable::kNames), ErrorCode::kInternal);
    block.names = view.Names();
    block.tableList = GridsOf(view.TableList());
    // Bits outside kKnownFlags are dropped, so the written header does not announce tables that
    // were not carried over.
    block.flags = view.Flags() & H::kKnownFlags;
    return block;
}

// Writes no terminator and leaves the rest of the field alone, so the field must already be zeroed
// and longer than the text.
template <size_t kSize>
void Fill(std::array<char, kSize>& field, std::string_view text) {
    std::ranges::copy(text, field.begin());
}

// Each char becomes one UTF-16 unit, which is right for ASCII text only.
template <size_t kSize>
void Fill(std::array<le16, kSize>& field, std::string_view text) {
    std::ranges::copy(text, field.begin());
}

// The text stays empty, yet the run and the paragraph both cover position 1, which is where the
// terminator stands. Both name format 1, the first entry of their format tables.
HostTextBlock EmptyStoryBlock() {
    constexpr std::string_view kFace = "Arial";
    constexpr u16 kTabInterval = 1134;
    HostTextBlock block;
    FI_CHARFORMAT& format = block.charFormats.emplace_back();
    // Ten points at 20 twips each, negative as the field requires.
    format.height = -200;
    format.weight = FI_CHARFORMAT::kNormal;
    format.quality = FI_CHARFORMAT::kDefaultQuality;
    format.pitchAndFamily = 0x12;  // variable pitch, roman family: the host's own template
    Fill(format.faceName8, kFace);
    Fill(format.faceName, kFace);
    block.charRuns.push_back(
        {.format = 1, .first = 1, .count = 1, .color = FI_CHARRUN::kAutomaticColor, .shading = FI_CHARRUN::kNoShading});
    block.paraRuns.push_back({.format = 1, .first = 1, .last = 1});
    FI_PARAFORMAT& paragraph = block.paraFormats.emplace_back();
    paragraph.lineSpacing = 100;
    // Stops at every multiple of the interval: 1134, 2268 and so on up to 14 * 1134 = 15876, which
    // fits the 16-bit position.
    for (size_t i = 0; i < paragraph.tabs.size(); ++i)
        paragraph.tabs[i] = {TabStop::kLeft, static_cast<u16>(kTabInterval * (i + 1))};
    // The UTF-16 face name lies in the tail of the character format, so it is written only with
    // this bit set. The paragraph format's numbering tail is left out.
    block.flags = HostTextBlockHeader::kCharFormatTails;
    return block;
}

}  // namespace pvword
