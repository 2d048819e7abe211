#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// Prefixes that the writer puts before drawing-object names and that the reader takes away again: one marks a shape
// that the writer added for its own layout, the other ("_pv_id_7_") keeps names unique in the written document.
namespace pvword {

bool IsIgnoredShapeName(WStringView name);
bool HasShapeIdPrefix(WStringView name);

// Removes the id prefix up to and including the '_' after its number (or the prefix alone when no '_' follows);
// false, leaving the name, when it has no id prefix.
bool StripShapeIdPrefix(WString& name);

void AddShapeIgnorePrefix(WString& name);
void AddShapeIdPrefix(WString& name, u32 id);

}  // namespace pvword
