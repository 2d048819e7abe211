#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/class_id.h"
#include "platform/storage/compound_file.h"

// Names of OLE classes without a registry: a class is known by what its object's storage says of itself, or by a
// short table of well-known class ids.
namespace pvword {

// The ProgID of the object in the storage: the one its "\1CompObj" stream names, else the table's name for the
// storage's class id; empty when neither gives one.
WString ProgIdOf(const Storage& object);

// The table's ProgID of a class id, or its class id of a ProgID (compared without regard to case).
std::optional<WStringView> WellKnownProgId(const ClassId& id);
std::optional<ClassId> WellKnownClassId(std::string_view progId);

}  // namespace pvword
