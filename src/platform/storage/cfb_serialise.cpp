#include "platform/base/byte_writer.h"
#include "platform/storage/compound_file_writer.h"
#include "platform/storage/writer_tree.h"

// Writing a compound file of version 3: the header, then the sectors of the large streams, the mini stream, the mini
// FAT, the directory, the FAT and the DIFAT, each run of sectors contiguous.
namespace pvword {

using namespace cfb;

namespace {

constexpr u32 kSectorSize = 512;
constexpr u32 kFatEntriesPerSector = kSectorSize / 4;
constexpr u32 kDifatEntriesPerSector = kFatEntriesPerSector - 1;

u32 CountOf(u64 bytes, u32 unit) { return static_cast<u32>((bytes + unit - 1) / unit); }

struct Run {
    u32 first = kEndOfChain;
    u32 count = 0;
};

struct Layout {
    Vector<u32> nodeOf;  // the tree node of each directory entry
    Vector<DirectoryEntry> entries;
    Vector<u32> largeStreams;  // directory entries, in the order of their sectors
    Vector<u32> smallStreams;
    Run miniStream, miniFat, directory, fat, difat;
    u32 miniSectors = 0;
    u32 sectorCount = 0;
};

class LayoutBuilder {
public:
    explicit LayoutBuilder(const WriterTree& tree) : m_tree(tree) {}

    Layout Build() {
        NumberEntries();
        for (u32 entry = 0; entry < m_layout.nodeOf.size(); ++entry) FillEntry(entry);
        PlaceSectors();
        return std::move(m_layout);
    }

private:
    // The root is entry 0, then storage after storage, each storage's elements in name order.
    void NumberEntries() {
        m_layout.nodeOf.push_back(0);
        for (size_t next = 0; next < m_layout.nodeOf.size(); ++next) {
            Vector<u32> elements = m_tree.nodes[m_layout.nodeOf[next]].elements;
            std::ranges::sort(
                elements, [&](u32 a, u32 b) { return CompareNames(m_tree.nodes[a].name, m_tree.nodes[b].name) < 0; });
            m_layout.nodeOf.insert(m_layout.nodeOf.end(), elements.begin(), elements.end());
        }
        m_layout.entries.resize(m_layout.nodeOf.size());
        u32 first = 1;
        for (u32 entry = 0; entry < m_layout.nodeOf.size(); ++entry) {
            const u32 count = static_cast<u32>(m_tree.nodes[m_layout.nodeOf[entry]].elements.size());
            m_layout.entries[entry].child = LinkTree(first, first + count, 0, RedDepth(count));
            first += count;
        }
    }

    // A tree of `count` nodes split at the middle has its leaves on its two deepest levels. When the deepest level
    // is not full, its nodes are red and every path from the top to a leaf passes the same number of black nodes.
    static u32 RedDepth(u32 count) {
        const u32 deepest = count == 0 ? 0 : std::bit_width(count) - 1;
        return deepest == 0 || std::has_single_bit(count + 1) ? kNoStream : deepest;
    }

    // A balanced tree over the sorted entries [first, end): the middle one at the top, halves on either side.
    u32 LinkTree(u32 first, u32 end, u32 depth, u32 redDepth) {
        if (first == end) return kNoStream;
        const u32 middle = first + (end - first) / 2;
        DirectoryEntry& entry = m_layout.entries[middle];
        entry.color = static_cast<u8>(depth == redDepth ? Color::kRed : Color::kBlack);
        entry.leftSibling = LinkTree(first, middle, depth + 1, redDepth);
        entry.rightSibling = LinkTree(middle + 1, end, depth + 1, redDepth);
        return middle;
    }

    void FillEntry(u32 index) {
        const WriterTree::Node& node = m_tree.nodes[m_layout.nodeOf[index]];
        DirectoryEntry& entry = m_layout.entries[index];
        for (size_t i = 0; i < node.name.size(); ++i) entry.name[i] = node.name[i];
        entry.nameLength = static_cast<u16>(2 * node.name.size() + 2);
        entry.objectType = static_cast<u8>(node.type);
        if (index == 0) {
            entry.color = static_cast<u8>(Color::kBlack);
            entry.leftSibling = entry.rightSibling = kNoStream;
        }
        entry.classId = node.classId;
        entry.stateBits = node.stateBits;
        entry.startSector = node.type == EntryType::kStream ? kEndOfChain : 0;
        if (node.type != EntryType::kStream || node.stream->empty()) return;
        entry.streamSize = node.stream->size();
        (node.stream->size() < kMiniStreamCutoff ? m_layout.smallStreams : m_layout.largeStreams).push_back(index);
    }

    Run Take(u32 count) {
        if (count == 0) return {};
        const Run run{m_next, count};
        m_next += count;
        return run;
    }

    void PlaceSectors() {
        for (const u32 entry : m_layout.largeStreams) {
            m_layout.entries[entry].startSector = Take(CountOf(m_layout.entries[entry].streamSize, kSectorSize)).first;
        }
        for (const u32 entry : m_layout.smallStreams) {
            m_layout.entries[entry].startSector = m_layout.miniSectors;
            m_layout.miniSectors += CountOf(m_layout.entries[entry].streamSize, kMiniSectorSize);
        }
        m_layout.miniStream = Take(CountOf(u64{m_layout.miniSectors} * kMiniSectorSize, kSectorSize));
        m_layout.entries[0].startSector = m_layout.miniStream.first;
        m_layout.entries[0].streamSize = u64{m_layout.miniSectors} * kMiniSectorSize;
        m_layout.miniFat = Take(CountOf(u64{m_layout.miniSectors} * 4, kSectorSize));
        m_layout.directory = Take(CountOf(u64{m_layout.entries.size()} * kDirectoryEntrySize, kSectorSize));
        PlaceTables();
    }

    // The FAT covers every sector, its own and the DIFAT's among them, so their numbers are found together.
    void PlaceTables() {
        u32 fat = 0;
        u32 difat = 0;
        for (;;) {
            const u32 neededFat = CountOf(u64{m_next} + fat + difat, kFatEntriesPerSector);
            const u32 neededDifat =
                neededFat > kHeaderDifatEntries ? CountOf(neededFat - kHeaderDifatEntries, kDifatEntriesPerSector) : 0;
            if (neededFat == fat && neededDifat == difat) break;
            fat = neededFat;
            difat = neededDifat;
        }
        m_layout.fat = Take(fat);
        m_layout.difat = Take(difat);
        m_layout.sectorCount = m_next;
    }

    const WriterTree& m_tree;
    Layout m_layout;
    u32 m_next = 0;
};

class FileWriter {
public:
    FileWriter(const WriterTree& tree, const Layout& layout, MutableByteSpan file)
        : m_tree(tree), m_layout(layout), m_out(file) {}

    void Write() {
        WriteHeader();
        for (const u32 entry : m_layout.largeStreams) WriteStream(entry, kSectorSize);
        for (const u32 entry : m_layout.smallStreams) WriteStream(entry, kMiniSectorSize);
        m_out.PadTo(kSectorSize);
        WriteMiniFat();
        WriteDirectory();
        WriteFat();
        WriteDifat();
    }

private:
    void WriteHeader() {
        Header header = NewHeader(kVersion3);
        header.fatSectorCount = m_layout.fat.count;
        header.firstDirectorySector = m_layout.directory.first;
        header.firstMiniFatSector = m_layout.miniFat.first;
        header.miniFatSectorCount = m_layout.miniFat.count;
        header.firstDifatSector = m_layout.difat.first;
        header.difatSectorCount = m_layout.difat.count;
        for (u32 i = 0; i < kHeaderDifatEntries && i < m_layout.fat.count; ++i)
            header.difat[i] = m_layout.fat.first + i;
        m_out.Write(header);
    }

    void WriteStream(u32 entry, u32 unit) { m_out.Append(*m_tree.nodes[m_layout.nodeOf[entry]].stream).PadTo(unit); }

    // Consecutive units chained one to the next.
    static void Chain(Vector<u32>& table, u32 first, u32 count) {
        for (u32 unit = first; unit < first + count; ++unit)
            table[unit] = unit + 1 == first + count ? kEndOfChain : unit + 1;
    }

    void WriteTable(const Vector<u32>& table) {
        for (const u32 value : table) m_out.U32(value);
    }

    void WriteMiniFat() {
        Vector<u32> table(u64{m_layout.miniFat.count} * kFatEntriesPerSector, kFreeSector);
        for (const u32 entry : m_layout.smallStreams) {
            const DirectoryEntry& stream = m_layout.entries[entry];
            Chain(table, stream.startSector, CountOf(stream.streamSize, kMiniSectorSize));
        }
        WriteTable(table);
    }

    void WriteDirectory() {
        for (const DirectoryEntry& entry : m_layout.entries) m_out.Write(entry);
        DirectoryEntry unused{};
        unused.leftSibling = unused.rightSibling = unused.child = kNoStream;
        while (m_out.Position() % kSectorSize != 0) m_out.Write(unused);
    }

    void WriteFat() {
        Vector<u32> table(u64{m_layout.fat.count} * kFatEntriesPerSector, kFreeSector);
        for (const u32 entry : m_layout.largeStreams) {
            const DirectoryEntry& stream = m_layout.entries[entry];
            Chain(table, stream.startSector, CountOf(stream.streamSize, kSectorSize));
        }
        for (const Run& run : {m_layout.miniStream, m_layout.miniFat, m_layout.directory}) {
            if (run.count != 0) Chain(table, run.first, run.count);
        }
        std::fill_n(table.begin() + m_layout.fat.first, m_layout.fat.count, kFatSector);
        if (m_layout.difat.count != 0)
            std::fill_n(table.begin() + m_layout.difat.first, m_layout.difat.count, kDifatSector);
        WriteTable(table);
    }

    // The FAT sectors beyond the header's 109, each DIFAT sector ending with the number of the next.
    void WriteDifat() {
        for (u32 sector = 0; sector < m_layout.difat.count; ++sector) {
            for (u32 slot = 0; slot < kDifatEntriesPerSector; ++slot) {
                const u64 fatIndex = kHeaderDifatEntries + u64{sector} * kDifatEntriesPerSector + slot;
                m_out.U32(fatIndex < m_layout.fat.count ? m_layout.fat.first + static_cast<u32>(fatIndex)
                                                        : kFreeSector);
            }
            m_out.U32(sector + 1 == m_layout.difat.count ? kEndOfChain : m_layout.difat.first + sector + 1);
        }
    }

    const WriterTree& m_tree;
    const Layout& m_layout;
    ByteWriter m_out;
};

}  // namespace

u64 CompoundFileWriter::SerialisedSize() const {
    const Layout layout = LayoutBuilder(*m_tree).Build();
    return kHeaderSize + u64{layout.sectorCount} * kSectorSize;
}

void CompoundFileWriter::SerialiseInto(MutableByteSpan file) const {
    const Layout layout = LayoutBuilder(*m_tree).Build();
    Require(file.size() == kHeaderSize + u64{layout.sectorCount} * kSectorSize, ErrorCode::kInternal);
    FileWriter(*m_tree, layout, file).Write();
}

Bytes CompoundFileWriter::Serialise() const {
    Bytes file(SerialisedSize());
    SerialiseInto(file);
    return file;
}

}  // namespace pvword
