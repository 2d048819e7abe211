/*
 * Turns Word character properties into the host's character format and run values. DescribeRun
 * starts from the given font, overrides what the properties decide, then has the helpers work out
 * baseline and shading. No state is kept here between calls.
 */
#include "reader/text/run_formatter.h"

#include <algorithm>

#include "common/msdoc/colour.h"
#include "common/msdoc/shading.h"
#include "reader/format/code_pages.h"

namespace pvword {
namespace {

constexpr u32 kWhite = 0xFFFFFF;
constexpr i32 kBaselineLimit = 960;

// [MS-DOC] Kul to the host's underline: dotted, dashed and wavy lines are single, double lines double.
constexpr u8 kUnderlineByKul[] = {FI_CHARFORMAT::kNoUnderline, FI_CHARFORMAT::kSingle,      FI_CHARFORMAT::kWordsOnly,
                                  FI_CHARFORMAT::kDouble,      FI_CHARFORMAT::kNoUnderline, FI_CHARFORMAT::kNoUnderline,
                                  FI_CHARFORMAT::kSingle,      FI_CHARFORMAT::kNoUnderline};

bool IsAutomatic(u32 color) { return color == kAutoColor; }

// A highlight wins over the shading, and its index 0 gives the automatic colour. Automatic
// shading, by contrast, becomes no shading at all.
u32 ShadingColor(const CWChp& chp, const RunSettings& settings) {
    if (chp.fHighlight) {
        return chp.icoHighlight == 0 ? FI_CHARRUN::kAutomaticColor : ColorOfIco(chp.icoHighlight);
    }
    const u32 color = ShadingColour(chp.shd, settings.windowTextColor);
    return IsAutomatic(color) ? FI_CHARRUN::kNoShading : color;
}

i16 Baseline(const CWChp& chp) {
    if (chp.iss == 0 && chp.hpsPos == 0) return 0;
    // hps 24 with iss 1 gives 10 * 0 + 5 * 24 / 2 = 60, with iss 2 it gives -60; an hpsPos of 6
    // adds 60 to either. The clamp keeps the sum within i16 for the cast.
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
    // Comes after the fallback, so that a Mac charset taken from the selection is replaced too.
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
    // Reads run.shading, so it must follow that assignment; a colour that is not automatic stays
    // as it is.
    if (run.color == FI_CHARRUN::kAutomaticColor && settings.whiteOnDark && IsDarkColour(run.shading))
        run.color = kWhite;
    run.styleId = styleId;
    return look;
}

}  // namespace pvword
