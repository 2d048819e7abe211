#include "platform/storage/compound_file_image.h"

#include "platform/base/byte_reader.h"

namespace pvword {

using namespace cfb;

namespace {

bool IsSectorNumber(u32 sector) { return sector <= kMaxRegularSector; }

u64 DivideRoundingUp(u64 value, u64 divisor) { return value / divisor + (value % divisor != 0); }

// A chain that visits a sector twice runs in a loop.
bool HasRepeats(Vector<u32> sectors) {
    std::ranges::sort(sectors);
    return std::ranges::adjacent_find(sectors) != sectors.end();
}

}  // namespace

std::shared_ptr<const CompoundFileImage> CompoundFileImage::Open(ByteSpan bytes, Bytes owned, ErrorCode failure) {
    return MakeShared<CompoundFileImage>(bytes, std::move(owned), failure);
}

CompoundFileImage::CompoundFileImage(ByteSpan bytes, Bytes owned, ErrorCode failure)
    : m_file(bytes), m_owned(std::move(owned)), m_failure(failure) {
    if (!m_owned.empty()) m_file = m_owned;
    const Header header = ReadHeader();
    ReadFatSectorList(header);
    ReadDirectory(header.firstDirectorySector);
    ReadMiniStream(header.firstMiniFatSector);
    LinkElements();
}

// [MS-CFB] 2.2. Fields that a reader has no use for (the minor version, the byte order mark, the reserved bytes, the
// transaction signature) are left as they come: real files carry junk there.
Header CompoundFileImage::ReadHeader() {
    const auto header = ByteReader(m_file, m_failure).Read<Header>();
    Require(header.signature == kSignature, m_failure);
    m_version = header.majorVersion;
    Require(m_version == kVersion3 || m_version == kVersion4, m_failure);
    Require(header.sectorShift == kSectorShift3 || header.sectorShift == kSectorShift4, m_failure);
    m_sectorSize = u32{1} << header.sectorShift;
    return header;
}

// The FAT sectors are listed by the header's 109 slots and then by the chain of DIFAT sectors, each of which ends
// with the number of the next one ([MS-CFB] 2.5).
void CompoundFileImage::ReadFatSectorList(const Header& header) {
    const u64 wanted = std::min<u64>(header.fatSectorCount, SectorCount());
    for (const le32 sector : header.difat) {
        if (m_fatSectors.size() == wanted || !IsSectorNumber(sector)) break;
        m_fatSectors.push_back(sector);
    }
    if (m_fatSectors.size() < wanted) ReadDifatSectors(header.firstDifatSector, wanted);
}

// A chain of DIFAT sectors that comes back on itself is a loop.
void CompoundFileImage::ReadDifatSectors(u32 first, u64 wanted) {
    const u32 perSector = m_sectorSize / 4 - 1;
    Vector<u32> difatSectors;
    for (u32 difat = first; IsSectorNumber(difat) && m_fatSectors.size() < wanted;) {
        difatSectors.push_back(difat);
        Require(difatSectors.size() <= SectorCount(), m_failure);
        ByteReader slots = ByteReader(m_file, m_failure).At(SectorOffset(difat)).Sub(m_sectorSize);
        for (u32 i = 0; i < perSector && m_fatSectors.size() < wanted; ++i) {
            const u32 sector = slots.U32();
            if (IsSectorNumber(sector)) m_fatSectors.push_back(sector);
        }
        difat = slots.At(u64{4} * perSector).U32();
    }
    Require(!HasRepeats(difatSectors), m_failure);
}

// A directory whose chain goes on past the end of the file has lost the entries of the sectors that are missing. Real
// files that were cut short there still open: LinkElements notes whether the tree names an entry that is missing.
void CompoundFileImage::ReadDirectory(u32 firstSector) {
    const Chain chain = SectorChain(firstSector, SectorCount() * m_sectorSize, m_failure);
    Require(!chain.extents.empty(), m_failure);
    m_directoryCut = IsSectorNumber(FatEntry(LastSectorOf(chain)));
    const Bytes bytes = ReadChain(chain);
    ByteReader entries(bytes, m_failure);
    m_entries = entries.ReadArray<DirectoryEntry>(bytes.size() / kDirectoryEntrySize);
    Require(!m_entries.empty(), m_failure);
    const auto rootType = static_cast<EntryType>(m_entries[0].objectType);
    Require(rootType == EntryType::kRoot || rootType == EntryType::kStorage, m_failure);
}

// The mini stream is the root's stream; the mini FAT chains its 64-byte sectors.
void CompoundFileImage::ReadMiniStream(u32 firstMiniFatSector) {
    m_miniFat = SectorChain(firstMiniFatSector, SectorCount() * m_sectorSize, m_failure);
    m_miniStream = SectorChain(m_entries[0].startSector, DeclaredSize(0), m_failure);
}

// Every entry belongs to at most one storage; an entry that is reached twice, from its own tree or from another's,
// makes the directory a loop.
void CompoundFileImage::LinkElements() {
    m_elementSpan.assign(m_entries.size(), {0, 0});
    m_storageOf.assign(m_entries.size(), kNoStream);
    Vector<bool> visited(m_entries.size(), false);
    visited[0] = true;
    Vector<u32> storages{0};
    while (!storages.empty()) {
        const u32 storage = storages.back();
        storages.pop_back();
        WalkSiblings(storage, visited, storages);
    }
}

// An in-order walk of the storage's tree, kept on a stack of our own: a damaged tree may be as deep as it is long.
void CompoundFileImage::WalkSiblings(u32 storage, Vector<bool>& visited, Vector<u32>& storages) {
    const auto valid = [&](u32 index) {
        if (m_directoryCut && index != kNoStream && index >= m_entries.size()) m_entriesLost = true;
        return index < m_entries.size();
    };
    m_elementSpan[storage].first = static_cast<u32>(m_elements.size());
    Vector<u32> path;
    u32 node = m_entries[storage].child;
    while (valid(node) || !path.empty()) {
        for (; valid(node); node = m_entries[node].leftSibling) {
            Require(!visited[node], m_failure);
            visited[node] = true;
            path.push_back(node);
        }
        node = path.back();
        path.pop_back();
        const EntryType type = TypeOf(node);
        if (type == EntryType::kStorage || type == EntryType::kStream) {
            m_elements.push_back(node);
            m_storageOf[node] = storage;
        }
        if (type == EntryType::kStorage) storages.push_back(node);
        node = m_entries[node].rightSibling;
    }
    m_elementSpan[storage].second = static_cast<u32>(m_elements.size()) - m_elementSpan[storage].first;
}

std::span<const u32> CompoundFileImage::ElementsOf(u32 storage) const {
    const auto [first, count] = m_elementSpan[storage];
    return std::span<const u32>(m_elements).subspan(first, count);
}

WString CompoundFileImage::NameOf(u32 index) const {
    const auto& field = m_entries[index].name;
    WString name = Utf16UpToNul(BytesOf(field));
    const size_t stated = m_entries[index].nameLength / 2;
    if (stated > 0 && stated <= name.size()) name.resize(stated - 1);
    if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
    return name;
}

u64 CompoundFileImage::DeclaredSize(u32 index) const {
    const u64 size = m_entries[index].streamSize;
    return m_version == kVersion3 ? size & 0xFFFFFFFF : size;
}

StreamHandle CompoundFileImage::OpenStream(u32 index) const {
    const u64 size = DeclaredSize(index);
    const u32 first = m_entries[index].startSector;
    const Chain chain =
        size < kMiniStreamCutoff ? MiniSectorChain(first, size) : SectorChain(first, size, ErrorCode::kRead);
    return MakeShared<StorageStream>(shared_from_this(), m_file, chain.extents, size);
}

// The sectors after the header; a last sector that the file cuts short counts.
u64 CompoundFileImage::SectorCount() const {
    return m_file.size() <= m_sectorSize ? 0 : DivideRoundingUp(m_file.size() - m_sectorSize, m_sectorSize);
}

u32 CompoundFileImage::LastSectorOf(const Chain& chain) const {
    const FileExtent& last = chain.extents.back();
    return static_cast<u32>((last.offset + last.length - 1) / m_sectorSize - 1);
}

u32 CompoundFileImage::FatEntry(u32 sector) const {
    const u32 perSector = m_sectorSize / 4;
    if (sector / perSector >= m_fatSectors.size()) return kEndOfChain;
    const u64 offset = SectorOffset(m_fatSectors[sector / perSector]) + 4 * u64{sector % perSector};
    const ByteReader fat(m_file, m_failure);
    return fat.Has(offset + 4) ? fat.At(offset).U32() : kEndOfChain;
}

u32 CompoundFileImage::MiniFatEntry(u32 miniSector) const {
    u64 offset = 4 * u64{miniSector};
    for (const FileExtent& extent : m_miniFat.extents) {
        if (offset + 4 <= extent.length) return ByteReader(m_file, m_failure).At(extent.offset + offset).U32();
        if (offset < extent.length) break;
        offset -= extent.length;
    }
    return kEndOfChain;
}

// The sectors of a chain, up to `limit` of them. A chain ends at its end mark or at the first number that names no
// sector of the file; one that comes back to a sector it has visited raises `loop`.
Vector<u32> CompoundFileImage::WalkChain(u32 first, u64 limit, NextSector next, u64 sectorCount, ErrorCode loop) const {
    Vector<u32> sectors;
    for (u32 sector = first; sectors.size() < limit && IsSectorNumber(sector) && sector < sectorCount;
         sector = (this->*next)(sector)) {
        sectors.push_back(sector);
        Require(sectors.size() <= sectorCount, loop);
    }
    Require(!HasRepeats(sectors), loop);
    return sectors;
}

// The file extents of `length` bytes held by the chain from `first`, or of fewer where the chain or the file ends
// early.
CompoundFileImage::Chain CompoundFileImage::SectorChain(u32 first, u64 length, ErrorCode loop) const {
    const u64 count = std::min(DivideRoundingUp(length, m_sectorSize), SectorCount());
    Chain chain;
    for (const u32 sector : WalkChain(first, count, &CompoundFileImage::FatEntry, SectorCount(), loop)) {
        const u64 offset = SectorOffset(sector);
        const u64 available = std::min<u64>({m_sectorSize, m_file.size() - offset, length - chain.length});
        if (!chain.extents.empty() && chain.extents.back().offset + chain.extents.back().length == offset) {
            chain.extents.back().length += available;
        } else {
            chain.extents.push_back({offset, available});
        }
        chain.length += available;
        if (available < m_sectorSize) break;
    }
    return chain;
}

CompoundFileImage::Chain CompoundFileImage::MiniSectorChain(u32 first, u64 length) const {
    const u64 miniSectors = m_miniStream.length / kMiniSectorSize;
    const u64 count = DivideRoundingUp(length, kMiniSectorSize);
    Chain chain;
    for (const u32 miniSector :
         WalkChain(first, count, &CompoundFileImage::MiniFatEntry, miniSectors, ErrorCode::kRead)) {
        u64 offset = u64{miniSector} * kMiniSectorSize;
        auto extent = m_miniStream.extents.begin();
        for (; offset >= extent->length; ++extent) offset -= extent->length;
        const u64 at = extent->offset + offset;
        const u64 available = std::min<u64>(kMiniSectorSize, length - chain.length);
        if (!chain.extents.empty() && chain.extents.back().offset + chain.extents.back().length == at) {
            chain.extents.back().length += available;
        } else {
            chain.extents.push_back({at, available});
        }
        chain.length += available;
    }
    return chain;
}

Bytes CompoundFileImage::ReadChain(const Chain& chain) const {
    Bytes bytes;
    bytes.reserve(chain.length);
    for (const FileExtent& extent : chain.extents) {
        const ByteSpan part = ByteReader(m_file, m_failure).At(extent.offset).Take(extent.length);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

}  // namespace pvword
