#pragma once

#include <memory>

#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/storage/cfb_format.h"
#include "platform/storage/storage_stream.h"

namespace pvword {

// A compound file as the reader sees it once it is opened: the sector tables, where the mini stream lies, and the
// directory with each storage's elements in tree order. Stream bytes stay in the file until they are read.
class CompoundFileImage : public std::enable_shared_from_this<CompoundFileImage> {
public:
    static std::shared_ptr<const CompoundFileImage> Open(ByteSpan bytes, Bytes owned, ErrorCode failure);

    // Public for MakeShared; Open is the way to one.
    CompoundFileImage(ByteSpan bytes, Bytes owned, ErrorCode failure);

    u32 EntryCount() const { return static_cast<u32>(m_entries.size()); }
    const cfb::DirectoryEntry& Entry(u32 index) const { return m_entries[index]; }
    std::span<const u32> ElementsOf(u32 storage) const;
    // The storage whose tree holds the entry; none for the root, for entries of no tree and for other numbers.
    u32 StorageOf(u32 index) const { return index < m_storageOf.size() ? m_storageOf[index] : cfb::kNoStream; }
    WString NameOf(u32 index) const;
    EntryType TypeOf(u32 index) const { return static_cast<EntryType>(m_entries[index].objectType); }
    u64 DeclaredSize(u32 index) const;
    // The file was cut off inside its directory, and entries that the storages' trees name are missing with it.
    bool EntriesLost() const { return m_entriesLost; }

    // A stream entry opened for reading; a loop in its chain raises kRead. It has the size that its entry gives, and
    // what its chain or the file lacks of that size cannot be read.
    StreamHandle OpenStream(u32 index) const;

private:
    struct Chain {
        Vector<FileExtent> extents;
        u64 length = 0;
    };
    using NextSector = u32 (CompoundFileImage::*)(u32) const;

    cfb::Header ReadHeader();
    void ReadFatSectorList(const cfb::Header& header);
    void ReadDifatSectors(u32 first, u64 wanted);
    void ReadDirectory(u32 firstSector);
    void ReadMiniStream(u32 firstMiniFatSector);
    void LinkElements();
    void WalkSiblings(u32 storage, Vector<bool>& visited, Vector<u32>& storages);

    u64 SectorCount() const;
    u64 SectorOffset(u32 sector) const { return (u64{sector} + 1) * m_sectorSize; }
    u32 FatEntry(u32 sector) const;
    u32 LastSectorOf(const Chain& chain) const;
    u32 MiniFatEntry(u32 miniSector) const;
    Vector<u32> WalkChain(u32 first, u64 limit, NextSector next, u64 sectorCount, ErrorCode loop) const;
    Chain SectorChain(u32 first, u64 length, ErrorCode loop) const;
    Chain MiniSectorChain(u32 first, u64 length) const;
    Bytes ReadChain(const Chain& chain) const;

    ByteSpan m_file;
    Bytes m_owned;
    ErrorCode m_failure;
    u16 m_version = 0;
    u32 m_sectorSize = 0;
    Vector<u32> m_fatSectors;
    Chain m_miniFat;
    Chain m_miniStream;
    Vector<cfb::DirectoryEntry> m_entries;
    bool m_directoryCut = false;                // its chain goes on past the end of the file
    bool m_entriesLost = false;                 // and a storage's tree names an entry of the sectors that are missing
    Vector<u32> m_elements;                     // each storage's elements, storage after storage
    Vector<std::pair<u32, u32>> m_elementSpan;  // per entry: first index into m_elements, count
    Vector<u32> m_storageOf;
};

}  // namespace pvword
