#pragma once

#include <memory>
#include <optional>

#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/storage/class_id.h"
#include "platform/storage/storage_element.h"
#include "platform/storage/storage_stream.h"

// Reading compound files ([MS-CFB], versions 3 and 4) in place: streams take their bytes from the file's sectors.
namespace pvword {

class CompoundFileImage;

// A storage of a compound file being read. It and the streams opened from it keep the parsed file alive; the bytes
// the file was opened over must outlive them all unless the file owns them.
class Storage {
public:
    Storage(std::shared_ptr<const CompoundFileImage> file, u32 entry) : m_file(std::move(file)), m_entry(entry) {}

    WString Name() const;
    ClassId GetClassId() const;
    u32 StateBits() const;

    // The storage's streams and storages in the order of its tree, which for a sound file is [MS-CFB] name order.
    Vector<StorageElement> Elements() const;

    // Names are matched as [MS-CFB] compares them: without regard to case. None when no such element exists; kRead
    // when the file was cut off inside its directory and the element may have been among what is missing.
    std::optional<Storage> OpenStorage(WStringView name) const;
    StreamHandle OpenStream(WStringView name) const;
    // An element as Elements() gave it, found without a search; none when it is not of that kind.
    std::optional<Storage> OpenStorage(const StorageElement& element) const;
    StreamHandle OpenStream(const StorageElement& element) const;

private:
    std::optional<u32> Find(WStringView name, EntryType type) const;
    bool Holds(const StorageElement& element, EntryType type) const;

    std::shared_ptr<const CompoundFileImage> m_file;
    u32 m_entry;
};

// The root storage of the compound file in `bytes`, which must outlive it and every storage and stream opened from
// it. A file whose header, sector tables or directory cannot be read raises `failure`. A stream whose sectors run in
// a loop raises kRead when it is opened; one whose chain or file ends early is as long as the bytes that are there,
// so that reading what its entry promised beyond them runs short.
Storage OpenCompoundFile(ByteSpan bytes, ErrorCode failure = ErrorCode::kCompoundFile);
// Bytes that would be gone before the storage is: the file must own them.
Storage OpenCompoundFile(Bytes&& bytes, ErrorCode failure = ErrorCode::kCompoundFile) = delete;

// The same over bytes that the opened file keeps.
Storage OpenOwnedCompoundFile(Bytes bytes, ErrorCode failure = ErrorCode::kCompoundFile);

}  // namespace pvword
