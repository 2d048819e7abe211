#pragma once

#include <memory>
#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/cfb_format.h"

namespace pvword {

// The elements of a compound file being written. Nodes live in one vector and name each other by index, so that no
// depth of nesting costs recursion; a replaced element stays behind, unreachable, until the tree goes.
struct WriterTree {
    struct Node {
        WString name;
        EntryType type = EntryType::kEmpty;
        ClassId classId;
        u32 stateBits = 0;
        Vector<u32> elements;           // of a storage
        std::shared_ptr<Bytes> stream;  // of a stream
    };

    Vector<Node> nodes;

    std::optional<u32> Find(u32 storage, WStringView name) const;
    // A new node of that name and type among the storage's elements, in place of any of that name.
    u32 Replace(u32 storage, WStringView name, EntryType type);
};

}  // namespace pvword
