/*
 * Builds small Windows metafiles in memory, either a plain shape or a bitmap redrawn as a
 * metafile. The two shape builders start from the same window, whose units make the given width
 * and height span the whole picture, then add their drawing records and finish the writer.
 */
#include "common/metafile.h"

#include "platform/graphics/dib_metafile.h"
#include "platform/graphics/wmf_writer.h"

namespace pvword {
namespace {

constexpr u16 kExtTextOutOpaque = 0x0002;  // ETO_OPAQUE: the rectangle is filled with the background colour

// A window of the extent, from the origin.
WmfWriter Window(u16 width, u16 height) {
    WmfWriter metafile;
    metafile.Record(WmfFunction::kSetWindowOrg, {0, 0});
    metafile.Record(WmfFunction::kSetWindowExt, {height, width});
    return metafile;
}

}  // namespace

Bytes MakeRectangleWmf(u16 width, u16 height) {
    WmfWriter metafile = Window(width, height);
    // The parameters run backwards, as in the metafile record: bottom, right, top, left.
    metafile.Record(WmfFunction::kRectangle, {height, width, 0, 0});
    return metafile.Finish();
}

Bytes MakeFilledWmf(u16 width, u16 height, Colorref color) {
    WmfWriter metafile = Window(width, height);
    // The colour goes in as two words, low one first: 0x00FF8040 becomes 0x8040, 0x00FF.
    metafile.Record(WmfFunction::kSetBkColor, {static_cast<u16>(color), static_cast<u16>(color >> 16)});
    // The text has length 0, so nothing but the opaque rectangle is painted, in the background
    // colour set just before. Unlike the rectangle record, this one takes left, top, right,
    // bottom.
    metafile.Record(WmfFunction::kExtTextOut, {0, 0, 0, kExtTextOutOpaque, 0, 0, width, height});
    return metafile.Finish();
}

Bytes DibToWmf(ByteSpan dib) {
    const auto bitmap = ParseDib(dib);
    if (!bitmap) return {};
    auto metafile = DrawDibToWmf(*bitmap);
    return metafile ? std::move(*metafile) : Bytes();
}

}  // namespace pvword
