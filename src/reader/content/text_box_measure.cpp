/*
 * Finds how many twips a text box must gain in width and height, and enlarges its record by that
 * much. Each axis starts from the box's extent less its margins and an allowance for the line; a
 * shortfall becomes growth at once. With a window and a nested block, the host is then asked for
 * its least content size, and any further need adds to the same growth.
 */
#include "reader/content/text_box_measure.h"

#include <algorithm>

#include "common/desktop.h"
#include "hostblock/document_records.h"
#include "platform/base/arithmetic.h"

namespace pvword {
namespace {

constexpr i32 kTwipsPerInch = 1440;
constexpr u16 kMeasureFormat = 10;

// The free room for the text along one axis, and the growth that a negative room asks for.
struct Room {
    i32 free = 0;
    i32 growth = 0;
};

Room RoomOf(i32 extent, u32 before, u32 after, i32 allowance) {
    const i64 free = i64{extent} - before - after - allowance;
    if (free < 0) return {0, Saturate<i32>(-free)};
    return {Saturate<i32>(free), 0};
}

// What the host needs beyond the room, from its least size in pixels.
i32 HostGrowth(i32 pixels, u32 dpi, i32 free) {
    const i32 least = pixels >= 1 ? MulDiv(pixels + 1, kTwipsPerInch, static_cast<i32>(dpi)) : 0;
    // The growth leaves one twip to spare: 99 pixels at 96 dpi make 100 * 1440 / 96 = 1500 twips,
    // so a room of 1500 still grows by 1.
    return free <= least ? least - free + 1 : 0;
}

}  // namespace

TextBoxGrowth MeasureTextBox(const FI_SHAPE& shape, ByteSpan nested, HWND window) {
    const ScreenDpi dpi = GetScreenDpi();
    const i32 line = shape.Has(FI_SHAPE::kHasLine) ? static_cast<i32>(2 * std::min<u32>(shape.lineWidth, 0xFFFF)) : 0;
    // Two pixels in twips, 30 at 96 dpi, or twice the line width if that is more.
    const i32 allowance = std::max(static_cast<i32>(2880 / std::max<u32>(dpi.x, 1)), line);
    Room x = RoomOf(shape.Outer().Width(), shape.textMargins[0], shape.textMargins[2], allowance);
    Room y = RoomOf(shape.Outer().Height(), shape.textMargins[1], shape.textMargins[3], allowance);
    if (window != nullptr && !nested.empty()) {
        PV_MeasureRequest request{};
        request.version = kHostInterfaceVersion;
        request.file = PV_NO_FILE;
        request.block = nested.data();
        request.format = kMeasureFormat;
        if (SendMessageA(window, PV_MESSAGE_MEASURE, 0, reinterpret_cast<intptr_t>(&request)) != 0) {
            MINMAXINFO limits{};
            SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&limits));
            x.growth += HostGrowth(limits.ptMinTrackSize.x, dpi.x, x.free);
            y.growth += HostGrowth(limits.ptMinTrackSize.y, dpi.y, y.free);
        }
    }
    return {x.growth, y.growth};
}

void GrowTextBox(HostFloatingItem& head, TextBoxGrowth growth) {
    if (growth.x > 0) {
        head.width = head.width + static_cast<u32>(growth.x);
        // Stops at zero because the field is unsigned: 100 less a growth of 150 would wrap round.
        head.wrapRight = static_cast<u16>(std::max<i32>(head.wrapRight - growth.x, 0));
    }
    if (growth.y > 0) {
        head.height = head.height + static_cast<u32>(growth.y);
        head.wrapBottom = static_cast<u16>(std::max<i32>(head.wrapBottom - growth.y, 0));
    }
}

}  // namespace pvword
