#pragma once

#include "platform/base/containers.h"
#include "platform/storage/class_id.h"

namespace pvword {

// [MS-CFB] 2.6.1 object types.
enum class EntryType : u8 { kEmpty = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// What a storage says of one of its elements.
struct StorageElement {
    WString name;
    EntryType type = EntryType::kEmpty;
    ClassId classId;
    u64 size = 0;   // a stream's size as its directory entry gives it; 0 for a storage
    u32 entry = 0;  // where the file's directory holds it
};

}  // namespace pvword
