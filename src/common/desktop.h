#pragma once

#include "common/msdoc/colour.h"
#include "platform/base/types.h"

// What the filter takes the desktop to be where a Windows filter would ask the system: a screen of 96 dots per inch,
// black text on white windows, no installed fonts, and the Western ANSI code page (platform/os/code_page.h).
namespace pvword {

struct ScreenDpi {
    u32 x = 96;
    u32 y = 96;
};

constexpr ScreenDpi GetScreenDpi() { return {}; }

constexpr Colorref kWindowColor = 0xFFFFFF;
constexpr Colorref kWindowTextColor = 0x000000;

}  // namespace pvword
