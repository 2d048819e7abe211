#pragma once

#include "platform/base/containers.h"
#include "platform/storage/cfb_format.h"

namespace pvword::test {

// A compound file laid out by hand, for the cases that the writer never makes: version 4, sloppy fields, damage.
// Sector 0 holds the FAT, sector 1 the directory, and the data sectors follow from sector 2 on; the caller chains
// them.
class RawCompoundFile {
public:
    explicit RawCompoundFile(u16 version = cfb::kVersion3);

    u32 SectorSize() const { return m_sectorSize; }
    // Appends a data sector (zero-padded) and returns its number; its FAT entry is the end of a chain until set.
    u32 AddSector(ByteSpan content);
    void Chain(u32 sector, u32 next) { m_fat[sector] = next; }
    // The data in sectors of its own, chained in order; returns the first. Scattered, each of them is followed by a
    // sector of no stream, so that the data lies in as many pieces of the file as it takes sectors.
    u32 AddChain(ByteSpan data, bool scattered = false);

    // Entry 0 is the root. Returns the new entry's index.
    u32 AddEntry(WStringView name, EntryType type, u32 startSector = cfb::kEndOfChain, u64 size = 0);
    cfb::DirectoryEntry& Entry(u32 index) { return m_entries[index]; }
    cfb::Header& Header() { return m_header; }

    Bytes Build() const;

private:
    cfb::Header m_header;
    u32 m_sectorSize;
    Vector<u32> m_fat;
    Vector<Bytes> m_sectors;
    Vector<cfb::DirectoryEntry> m_entries;
};

}  // namespace pvword::test
