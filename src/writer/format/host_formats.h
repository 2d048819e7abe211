#pragma once

#include "hostblock/format_records.h"
#include "writer/format/property_state.h"

// The host's paragraph and character formats as the writer's states hold them.
namespace pvword::fltexp {

// The host's paragraph format as the writer keeps it.
ParagraphFormat ParagraphFormatOf(const FI_PARAFORMAT& format);

// A run's character properties from its format and its own colours; font is the run's font-table index.
FE_CHP CharacterOf(const FI_CHARFORMAT& format, i16 baseline, u32 color, u32 shading, u32 font);

// A raised or lowered baseline in twips as half-points, the nearest either way: rounding towards zero or upwards
// would move a subscript a little higher with every save.
constexpr i32 HalfPointsOfBaseline(i32 twips) { return twips < 0 ? (twips - 5) / 10 : (twips + 5) / 10; }

// The host's font height, minus the size in twips, as half-points; 12 points when it gives none.
constexpr u32 HalfPointsOfHeight(i16 height) { return height < 0 ? static_cast<u32>((5 - height) / 10) : 24; }

}  // namespace pvword::fltexp
