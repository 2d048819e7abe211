#include "reader/text/run_formatter.h"

#include <algorithm>

#include "reader/format/code_pages.h"

namespace pvword {
namespace {

constexpr u32 kWhite = 0xFFFFFF;
constexpr i32 kBaselineLimit = 960;
// Automatic text on shading this dark or darker is shown white.
constexpr u32 kDarkLuminance = 60;

// [MS-DOC] Kul to the host's underline: dotted, dashed and wavy lines are single, double lines double.
constexpr u8 kUnderlineByKul[] = {FI_CHARFORMAT::kNoUnderline, FI_CHARFORMAT::kSingle,      FI_CHARFORMAT::kWordsOnly,
                                  FI_CHARFORMAT::kDouble,      FI_CHARFORMAT::kNoUnderline, FI_CHARFORMAT::kNoUnderline,
                                  FI_CHARFORMAT::kSingle,      FI_CHARFORMAT::kNoUnderline};

// [MS-DOC] Ico: Word's sixteen colours as COLORREF values.
constexpr u32 kIcoColors[] = {kAutoColor, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF,
                              0x0000FF,   0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000,
                              0x800080,   0x000080, 0x008080, 0x808080, 0xC0C0C0};

u32 IcoColor(u8 ico) { return ico < std::size(kIcoColors) ? kIcoColors[ico] : kAutoColor; }

// The share of the foreground colour in each [MS-DOC] Ipat, per mille; hatched patterns have none.
constexpr u16 kShadingShares[62] = {0,   1000, 50,  100, 200, 250, 300, 400, 500, 600, 700, 750, 800, 900, 0,   0,
                                    0,   0,    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                    0,   0,    0,   25,  75,  125, 150, 175, 225, 275, 325, 350, 375, 425, 450, 475,
                                    525, 550,  575, 625, 650, 675, 725, 775, 825, 850, 875, 925, 950, 975};

// The mixture of the two colours that a pattern shows; false for a pattern that has no share of the foreground.
bool MixShadingColor(u32& foreground, u32 background, u32 pattern) {
    if (pattern >= std::size(kShadingShares) || kShadingShares[pattern] == 0) return false;
    const u32 share = kShadingShares[pattern];
    u32 mixed = 0;
    for (u32 shift = 0; shift < 24; shift += 8) {
        const u32 back = (background >> shift) & 0xFF, fore = (foreground >> shift) & 0xFF;
        mixed |= ((back * (1000 - share) + fore * share) / 1000) << shift;
    }
    foreground = mixed;
    return true;
}

bool IsAutomatic(u32 color) { return color == kAutoColor; }

u32 Luminance(u32 color) {
    const u64 red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return static_cast<u32>((red * 5036060 + green * 9886846 + blue * 1920103) >> 24);
}

u32 ShadingColor(const CWChp& chp, const RunSettings& settings) {
    if (chp.fHighlight) {
        return chp.icoHighlight == 0 ? FI_CHARRUN::kAutomaticColor : IcoColor(chp.icoHighlight);
    }
    const CWShading& shading = chp.shd;
    const u32 fore = IsAutomatic(shading.cvFore) ? settings.windowTextColor : u32{shading.cvFore};
    u32 color = shading.cvBack;
    if (shading.ipat == 1) {
        color = fore;
    } else if (shading.ipat != 0) {
        u32 mixed = fore;
        const u32 back = IsAutomatic(shading.cvBack) ? kWhite : u32{shading.cvBack};
        color = MixShadingColor(mixed, back, shading.ipat) ? mixed : u32{shading.cvBack};
    }
    return IsAutomatic(color) ? FI_CHARRUN::kNoShading : color;
}

i16 Baseline(const CWChp& chp) {
    if (chp.iss == 0 && chp.hpsPos == 0) return 0;
    i32 offset = 10 * i32{chp.hpsPos};
    if (chp.iss == 1) offset += 5 * i32{chp.hps} / 2;
    if (chp.iss == 2) offset += -5 * i32{chp.hps} / 2;
    return static_cast<i16>(std::clamp(offset, -kBaselineLimit, kBaselineLimit));
}

}  // namespace

RunLook DescribeRun(const CWChp& chp, const FI_CHARFORMAT& font, u8 selectionCharset, u16 styleId,
                    const RunSettings& settings) {
    RunLook look;
    FI_CHARFORMAT& format = look.format;
    format = font;
    if (format.charset == 0 && selectionCharset != kNoCharset) format.charset = selectionCharset;
    if (format.charset == kMacCharset) format.charset = 0;
    const bool bidi = chp.fBiDi != 0;
    format.height = static_cast<i16>(-10 * i32{bidi ? chp.hpsBi : chp.hps});
    format.weight = (bidi ? chp.fBoldBi : chp.fBold) ? FI_CHARFORMAT::kBold : FI_CHARFORMAT::kNormal;
    format.italic = (bidi ? chp.fItalicBi : chp.fItalic) ? 1 : 0;
    format.underline = kUnderlineByKul[chp.kul & 7];
    format.strikeOut = chp.fStrike || chp.fDStrike ? 1 : 0;

    FI_CHARRUN& run = look.run;
    run.baseline = Baseline(chp);
    const u32 color = bidi ? chp.cvBi : chp.cv;
    run.color = IsAutomatic(color) ? FI_CHARRUN::kAutomaticColor : color;
    run.shading = ShadingColor(chp, settings);
    const bool darkShading = run.shading <= kWhite && Luminance(run.shading) <= kDarkLuminance;
    if (run.color == FI_CHARRUN::kAutomaticColor && settings.whiteOnDark && darkShading) run.color = kWhite;
    run.styleId = styleId;
    return look;
}

}  // namespace pvword
