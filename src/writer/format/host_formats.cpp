/*
 * Converts the host's paragraph and character records into the states that the writer works with.
 * Paragraph measures are copied without a change of unit, while font heights and baselines become
 * half-points and colours gain a colour index. Nothing is kept between calls: the caller passes in
 * a run's baseline, colours and font index.
 */
#include "writer/format/host_formats.h"

#include "common/msdoc/shading.h"

namespace pvword::fltexp {
namespace {

// The host's paragraph flags that Word has, and its three widow bits, which mean one thing together.
u16 KeptParagraphFlags(u16 flags) {
    u16 kept = flags & para_flag::kKept;
    // Any one of the widow bits sets them all, so formats that differ only in those bits end up
    // with equal flags.
    if (kept & para_flag::kWidowControl) kept |= para_flag::kWidowControl;
    return kept;
}

constexpr u8 kUnderlineBits = 0x7;

// A colour of the host with its nearest colour index; automatic and no colour stay automatic.
struct IndexedColour {
    u32 colour;
    u8 ico;
    u16 shd80;
};

IndexedColour IndexColour(u32 colour) {
    const ShadingOperands operands = RgbToIco(colour);
    // The colour is converted as a shading's background, so its value and its index are both read
    // back from the background fields.
    return {operands.shd.cvBack, static_cast<u8>(kShd80Back.Of(operands.shd80)), operands.shd80};
}

}  // namespace

ParagraphFormat ParagraphFormatOf(const FI_PARAFORMAT& format) {
    ParagraphFormat paragraph;
    paragraph.flags = KeptParagraphFlags(format.flags);
    // The 16 bits are read as signed, so that a negative indent survives: 0xFF38 becomes -200.
    paragraph.leftIndent = static_cast<i16>(u16{format.leftIndent});
    paragraph.rightIndent = static_cast<i16>(u16{format.rightIndent});
    paragraph.firstLineIndent = format.firstLineIndent;
    paragraph.spaceBefore = format.spaceBefore;
    paragraph.spaceAfter = format.spaceAfter;
    paragraph.lineSpacing = format.lineSpacing;
    paragraph.borderFlags = format.border;
    paragraph.borderWidth = format.borderWidth;
    paragraph.borderSpacing = format.borderDistance;
    for (size_t stop = 0; stop < paragraph.tabs.size(); ++stop) {
        paragraph.tabs[stop] = {format.tabs[stop].kind, format.tabs[stop].position};
    }
    return paragraph;
}

FE_CHP CharacterOf(const FI_CHARFORMAT& format, i16 baseline, u32 color, u32 shading, u32 font) {
    FE_CHP chp;
    chp.font = font;
    // Both conversions round to the nearest: a baseline of -36 twips gives -4, and a height of
    // -240 gives 24.
    chp.position = HalfPointsOfBaseline(baseline);
    chp.size = HalfPointsOfHeight(format.height);
    chp.bold = format.weight >= FI_CHARFORMAT::kBold;
    chp.italic = format.italic != 0;
    chp.strike = format.strikeOut != 0;
    // Higher bits are dropped, so 0x0B becomes 3.
    chp.underline = format.underline & kUnderlineBits;
    const IndexedColour text = IndexColour(color);
    chp.textColour = text.colour;
    chp.textIco = text.ico;
    const IndexedColour background = IndexColour(shading);
    chp.shading = {background.shd80, kAutomaticColour, background.colour};
    return chp;
}

}  // namespace pvword::fltexp
