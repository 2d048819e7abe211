/*
 * Settles the page size, margins and colour from three sources in falling rank: the caller, the
 * document record and built-in defaults. TakeCallerPage overwrites the fields without looking, so
 * it has to run before TakeRecordPage, which fills only what is still open. SettlePage comes last,
 * as it turns open fields into defaults.
 */
#include "writer/host/document_settings.h"

#include <algorithm>

#include "hostblock/format_records.h"

namespace pvword::fltexp {
namespace {

constexpr u32 kAutomaticPageColor = 0xFF000000;
constexpr u32 kRgbMask = 0x00FFFFFF;

u32 SettledColor(u32 color) {
    constexpr std::array kNone{FI_CHARRUN::kAutomaticColor, FI_CHARRUN::kNoShading, HostObjectRecord::kNoPageColor,
                               kAutomaticPageColor};
    // The comparison comes before the mask, which would turn 0xFF000000 into 0, plain black.
    if (std::ranges::find(kNone, color) != kNone.end()) return HostObjectRecord::kNoPageColor;
    return color & kRgbMask;
}

// Both margins of a direction go when they leave the text no room.
void DropMarginsWithoutRoom(u32 extent, u32& first, u32& second) {
    // Signed 64-bit arithmetic lets the result fall below zero: an extent of 3000 with margins of
    // 1800 and 1800 gives -600, and both become 0.
    if (i64{extent} - first - second < 1) first = second = 0;
}

}  // namespace

void TakeCallerPage(const FilterParams& params, DocumentSettings& settings) {
    settings.pageWidth = params.pageWidth;
    settings.pageHeight = params.pageHeight;
    // Margins are stored unsigned; from 0x8000 up they read as negative, which leaves them to the document.
    const std::array<u16, 4> given{params.leftMargin, params.topMargin, params.rightMargin, params.bottomMargin};
    std::ranges::transform(given, settings.margins.begin(), [](u16 margin) { return static_cast<i16>(margin); });
    settings.pageColor = params.pageColor;
    settings.options = params.options;
}

void TakeRecordPage(const HostObjectRecord& record, DocumentSettings& settings) {
    if (settings.pageWidth == 0) settings.pageWidth = record.pageWidth;
    if (settings.pageHeight == 0) settings.pageHeight = record.pageHeight;
    const std::array<u16, 4> given{record.leftMargin, record.topMargin, record.rightMargin, record.bottomMargin};
    for (size_t side = 0; side < given.size(); ++side) {
        // A margin of 0 from the caller is a real value and stays. A record margin from 0x8000 up
        // is still negative here, so SettlePage keeps its default.
        if (settings.margins[side] < 0) settings.margins[side] = static_cast<i16>(given[side]);
    }
    // Only kNoPageColor counts as open; any other colour of the caller's keeps the record's out.
    if (settings.pageColor == HostObjectRecord::kNoPageColor) settings.pageColor = record.pageColor;
}

PageBlock SettlePage(DocumentSettings& settings) {
    PageBlock page;
    if (settings.pageWidth != 0) page.width = settings.pageWidth;
    if (settings.pageHeight != 0) page.height = settings.pageHeight;
    for (size_t side = 0; side < page.margins.size(); ++side) {
        if (settings.margins[side] >= 0) page.margins[side] = static_cast<u32>(settings.margins[side]);
    }
    DropMarginsWithoutRoom(page.width, page.margins[kLeftMargin], page.margins[kRightMargin]);
    DropMarginsWithoutRoom(page.height, page.margins[kTopMargin], page.margins[kBottomMargin]);
    settings.pageColor = SettledColor(settings.pageColor);
    return page;
}

}  // namespace pvword::fltexp
