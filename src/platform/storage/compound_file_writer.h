#pragma once

#include <memory>
#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/class_id.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_stream.h"

// Building a compound file ([MS-CFB] version 3) in memory and writing it out whole.
namespace pvword {

struct WriterTree;

// A storage of a file being written. It keeps the file's tree alive.
class WriterStorage {
public:
    WriterStorage(std::shared_ptr<WriterTree> tree, u32 node) : m_tree(std::move(tree)), m_node(node) {}

    void SetClassId(const ClassId& id);
    ClassId GetClassId() const;

    // A new empty element in place of any of that name (names compare without regard to case). None when the name
    // cannot be stored: empty, longer than 31 characters, or holding '/', '\', ':' or '!'.
    std::optional<WriterStorage> CreateStorage(WStringView name);
    StreamHandle CreateStream(WStringView name);

    // An element that exists; none when there is no such element.
    std::optional<WriterStorage> OpenStorage(WStringView name) const;
    StreamHandle OpenStream(WStringView name) const;

    // Everything that `source` holds, storages within storages, with its class id and state bits, merged into this
    // storage: an element of the same name is replaced, a storage of the same name is merged into. A damaged stream
    // of the source raises kRead.
    void CopyFrom(const Storage& source);

private:
    std::shared_ptr<WriterTree> m_tree;
    u32 m_node;
};

class CompoundFileWriter {
public:
    CompoundFileWriter();

    WriterStorage Root();

    // The file as it stands now. Streams of 4096 bytes or more get sectors of their own, smaller ones share the mini
    // stream; each storage's elements form a red-black tree in [MS-CFB] name order.
    u64 SerialisedSize() const;
    void SerialiseInto(MutableByteSpan file) const;  // exactly SerialisedSize() bytes
    Bytes Serialise() const;

private:
    std::shared_ptr<WriterTree> m_tree;
};

}  // namespace pvword
