#pragma once

#include "platform/base/types.h"
#include "reader/format/state.h"

// Tab stop changes of a paragraph ([MS-DOC] PChgTabsPapxOperand and PChgTabsOperand).
namespace pvword {

enum class TabChange : u8 {
    kExact,      // sprmPChgTabsPapx: a deletion names a stop's position
    kTolerance,  // sprmPChgTabs: each deletion comes with a close tolerance
};

// Deletes, then adds tab stops in place. Counts that reach past the operand are cut to what it holds.
void ChangeTabs(CWTabs& tabs, ByteSpan operand, TabChange kind);

}  // namespace pvword
