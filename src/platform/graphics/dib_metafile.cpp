/*
 * Wraps a parsed bitmap in a small metafile, with one logical unit per pixel. DrawDibToWmf sets up
 * the window, then StretchDib copies the packed bitmap unchanged into a record. With a palette,
 * the slot that CreatePalette returns ties the select and delete records to that object.
 */
#include "platform/graphics/dib_metafile.h"

#include "platform/base/arithmetic.h"
#include "platform/graphics/wmf_writer.h"

namespace pvword {
namespace {

// [MS-WMF] 2.2.1.3 Palette object: version 0x0300, the count, the entries.
u16 CreatePalette(WmfWriter& metafile, std::span<const PaletteEntry> palette) {
    Bytes parameters;
    ByteWriter writer(parameters);
    writer.U16(0x0300).U16(Narrow<u16>(palette.size(), ErrorCode::kUnsupported));
    for (const PaletteEntry& entry : palette) writer.Write(entry);
    return metafile.CreateObject(WmfFunction::kCreatePalette, parameters);
}

// [MS-WMF] 2.3.1.3.1 META_STRETCHDIB with the whole bitmap as source and destination.
void StretchDib(WmfWriter& metafile, const DibView& dib, u16 width, u16 height) {
    Bytes parameters;
    ByteWriter writer(parameters);
    writer.U32(kRopSourceCopy).U16(kDibRgbColors);
    writer.U16(height).U16(width).U16(0).U16(0);  // source: height, width, y, x
    writer.U16(height).U16(width).U16(0).U16(0);  // destination
    // The header goes in as it was, so a negative height still marks top-down rows while the
    // extents above stay positive. Records are counted in 16-bit words, hence the padding.
    writer.Append(dib.whole).PadTo(2);
    metafile.Record(WmfFunction::kStretchDib, parameters);
}

}  // namespace

std::optional<Bytes> DrawDibToWmf(const DibView& dib, std::span<const PaletteEntry> palette) {
    // Metafile coordinates are signed 16-bit numbers; past this check the casts below lose
    // nothing.
    if (dib.width > INT16_MAX || dib.height > INT16_MAX) return std::nullopt;
    const auto width = static_cast<u16>(dib.width);
    const auto height = static_cast<u16>(dib.height);
    WmfWriter metafile;
    metafile.Record(WmfFunction::kSetWindowOrg, {0, 0});
    // Parameters go in reverse order, y before x.
    metafile.Record(WmfFunction::kSetWindowExt, {height, width});
    metafile.Record(WmfFunction::kSetStretchBltMode, {kStretchColorOnColor});
    if (palette.empty()) {
        StretchDib(metafile, dib, width, height);
        return metafile.Finish();
    }
    const u16 slot = CreatePalette(metafile, palette);
    metafile.Record(WmfFunction::kSelectPalette, {slot});
    metafile.Record(WmfFunction::kRealizePalette, {});
    StretchDib(metafile, dib, width, height);
    // The bitmap record must come before this, since it draws with the selected palette.
    metafile.DeleteObject(slot);
    return metafile.Finish();
}

}  // namespace pvword
