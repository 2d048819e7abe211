#include "common/msdoc/shading.h"

#include <algorithm>

namespace pvword {

Shd ConvertShd80(u16 shading, bool nilIsClear) {
    if (shading == kShd80Nil) return nilIsClear ? Shd{} : Shd::Nil();
    if (shading == 0) return {};
    const u32 pattern = std::min(kShd80Pattern.Of(shading), kIpatCount - 1);
    return {ColorOfIco(kShd80Fore.Of(shading)), ColorOfIco(kShd80Back.Of(shading)), static_cast<u16>(pattern)};
}

ShadingOperands RgbToIco(Colorref color) {
    ShadingOperands operands;
    if (color > 0xFFFFFF) return operands;
    operands.shd80 = static_cast<u16>(kShd80Back.Holding(NearestIco(color)));
    operands.shd.cvBack = color;
    return operands;
}

}  // namespace pvword
