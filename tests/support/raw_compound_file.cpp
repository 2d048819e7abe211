#include "support/raw_compound_file.h"

#include "platform/base/byte_writer.h"

namespace pvword::test {

using namespace cfb;

RawCompoundFile::RawCompoundFile(u16 version) : m_header(NewHeader(version)) {
    m_sectorSize = u32{1} << m_header.sectorShift;
    m_header.fatSectorCount = 1;
    m_header.firstDirectorySector = 1;
    m_header.difat[0] = 0;
    m_fat = {kFatSector, kEndOfChain};
    m_sectors = {Bytes(m_sectorSize), Bytes(m_sectorSize)};
    AddEntry(u"Root Entry", EntryType::kRoot);
}

u32 RawCompoundFile::AddSector(ByteSpan content) {
    Bytes sector(m_sectorSize);
    CopyBytes(sector, content);
    m_sectors.push_back(std::move(sector));
    m_fat.push_back(kEndOfChain);
    return static_cast<u32>(m_sectors.size() - 1);
}

u32 RawCompoundFile::AddChain(ByteSpan data, bool scattered) {
    const auto sectorAt = [&](size_t at) { return data.subspan(at, std::min<size_t>(m_sectorSize, data.size() - at)); };
    const u32 first = AddSector(sectorAt(0));
    u32 previous = first;
    for (size_t at = m_sectorSize; at < data.size(); at += m_sectorSize) {
        if (scattered) AddSector(Bytes(m_sectorSize, 0xEE));
        const u32 sector = AddSector(sectorAt(at));
        Chain(previous, sector);
        previous = sector;
    }
    return first;
}

u32 RawCompoundFile::AddEntry(WStringView name, EntryType type, u32 startSector, u64 size) {
    DirectoryEntry entry{};
    for (size_t i = 0; i < name.size(); ++i) entry.name[i] = name[i];
    entry.nameLength = static_cast<u16>(2 * name.size() + 2);
    entry.objectType = static_cast<u8>(type);
    entry.color = static_cast<u8>(Color::kBlack);
    entry.leftSibling = entry.rightSibling = entry.child = kNoStream;
    entry.startSector = startSector;
    entry.streamSize = size;
    m_entries.push_back(entry);
    return static_cast<u32>(m_entries.size() - 1);
}

Bytes RawCompoundFile::Build() const {
    Bytes file;
    ByteWriter out(file);
    out.Write(m_header).Zeros(m_sectorSize - kHeaderSize);
    for (size_t i = 0; i < m_fat.size() && i < m_sectorSize / 4; ++i) out.U32(m_fat[i]);
    out.PadTo(m_sectorSize);
    for (size_t i = 0; i < m_sectorSize / kDirectoryEntrySize; ++i) {
        DirectoryEntry unused{};
        unused.leftSibling = unused.rightSibling = unused.child = kNoStream;
        out.Write(i < m_entries.size() ? m_entries[i] : unused);
    }
    for (size_t i = 2; i < m_sectors.size(); ++i) out.Append(m_sectors[i]);
    return file;
}

}  // namespace pvword::test
