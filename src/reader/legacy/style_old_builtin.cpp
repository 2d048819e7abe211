/*
 * Supplies the name and sti of a built-in style by using its code as a position in a constant
 * table, without searching.
 */
#include "reader/legacy/style_old_builtin.h"

#include <array>

namespace pvword {
namespace {

// Position is the key: row 0 is stc 223 and row 32 is stc 255, so inserting, dropping or
// reordering a row shifts the codes of those after it.
constexpr std::array<BuiltinStc, kStcCount - kFirstBuiltinStc> kBuiltinStyles{{
    {"annotation reference", 39, true},
    {"annotation text", 30, false},
    {"toc 8", 26, false},
    {"toc 7", 25, false},
    {"toc 6", 24, false},
    {"toc 5", 23, false},
    {"toc 4", 22, false},
    {"toc 3", 21, false},
    {"toc 2", 20, false},
    {"toc 1", 19, false},
    {"index 7", 16, false},
    {"index 6", 15, false},
    {"index 5", 14, false},
    {"index 4", 13, false},
    {"index 3", 12, false},
    {"index 2", 11, false},
    {"index 1", 10, false},
    {"line number", 40, true},
    {"index heading", 33, false},
    {"footer", 32, false},
    {"header", 31, false},
    {"footnote reference", 38, true},
    {"footnote text", 29, false},
    {"heading 9", 9, false},
    {"heading 8", 8, false},
    {"heading 7", 7, false},
    {"heading 6", 6, false},
    {"heading 5", 5, false},
    {"heading 4", 4, false},
    {"heading 3", 3, false},
    {"heading 2", 2, false},
    {"heading 1", 1, false},
    {"Normal indent", 28, false},
}};

}  // namespace

// The subscript is unchecked, so stc must be tested against kFirstBuiltinStc first; 254 gives row
// 31, "heading 1".
const BuiltinStc& BuiltinStyle(u8 stc) { return kBuiltinStyles[stc - kFirstBuiltinStc]; }

}  // namespace pvword
