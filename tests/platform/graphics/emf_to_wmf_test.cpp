/*
 * Builds small enhanced metafiles record by record, converts them and compares the words of the
 * resulting WMF records. EmfBuilder starts with a fixed header, appends records and closes with
 * the end record; Convert runs EmfToWmf and ParseWmf, and Words and All pick the results apart.
 * With this header one device pixel is 16 WMF units, so a coordinate of 10 is expected as 160.
 * Rectangles and extents come out with y before x, while polygon points keep x first.
 */
#include "platform/graphics/emf_to_wmf.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/emf_records.h"
#include "support/failed_allocations.h"
#include "wmf_walk.h"

namespace pvword {
namespace {

using testing::ParseWmf;
using testing::WmfRecordView;
using testing::WmfView;

// An EMF whose reference device has 10 pixels to the millimetre and whose frame is 10 x 5 mm: 100 x 50 pixels,
// which the WMF scales by 16.
class EmfBuilder {
public:
    EmfBuilder() {
        EmfHeaderRecord header{};
        header.bounds = {0, 0, 99, 49};
        header.frame = {0, 0, 1000, 500};
        header.signature = EmfHeaderRecord::kSignature;
        header.version = 0x10000;
        header.devicePixels = {1000, 1000};
        header.deviceMillimetres = {100, 100};
        Add(EmfType::kHeader, BytesOf(header));
    }
    // The size field counts the type and size fields too, hence the 8. The body gets no padding,
    // so callers pass multiples of four bytes to keep the next record aligned.
    EmfBuilder& Add(EmfType type, ByteSpan body) {
        ByteWriter writer(m_bytes);
        writer.U32(static_cast<u32>(type)).U32(static_cast<u32>(8 + body.size())).Append(body);
        return *this;
    }
    EmfBuilder& Add(EmfType type, std::initializer_list<i32> values) {
        Bytes body;
        ByteWriter writer(body);
        for (const i32 value : values) writer.I32(value);
        return Add(type, body);
    }
    Bytes End() {
        // The last value repeats the end record's own size: 8 bytes of head and three 4-byte
        // values are 20.
        Add(EmfType::kEof, {0, 0, 20});
        return m_bytes;
    }

private:
    Bytes m_bytes;
};

Vector<i16> Words(const WmfRecordView& record) {
    Vector<i16> words;
    for (size_t i = 0; i < record.parameters.size() / 2; ++i) words.push_back(static_cast<i16>(record.Word(i)));
    return words;
}

Vector<i16> Words(const WmfRecordView& record, size_t first, size_t count) {
    const Vector<i16> words = Words(record);
    return Vector<i16>(words.begin() + first, words.begin() + first + count);
}

// A failed conversion is recorded as a test failure and gives an empty view, in which Find returns
// null and All finds nothing.
WmfView Convert(const Bytes& emf) {
    const auto wmf = EmfToWmf(emf);
    EXPECT_TRUE(wmf);
    return wmf ? ParseWmf(*wmf) : WmfView{};
}

// The pointers lead into wmf.records in file order, so the view has to outlive them.
Vector<const WmfRecordView*> All(const WmfView& wmf, WmfFunction function) {
    Vector<const WmfRecordView*> found;
    for (const auto& record : wmf.records) {
        if (record.function == function) found.push_back(&record);
    }
    return found;
}

TEST(EmfToWmf, TheWindowIsTheFrameAndTheEmfRidesAlong) {
    // The zeros appended below lie after the end record, yet they must come back with the rest.
    // The size stays even, 132 + 9000 bytes, as the checksum loop reads pairs.
    Bytes emf = EmfBuilder().Add(EmfType::kRectangle, {10, 10, 20, 20}).End();
    // Enough bytes for two slices.
    emf.resize(emf.size() + 9000);
    const WmfView wmf = Convert(emf);
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kSetWindowOrg)), (Vector<i16>{0, 0}));
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kSetWindowExt)), (Vector<i16>{800, 1600}));
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kSetMapMode)), (Vector<i16>{8}));
    Bytes carried;
    u16 words = 0;
    for (const WmfRecordView* escape : All(wmf, WmfFunction::kEscape)) {
        ByteReader reader(escape->parameters);
        EXPECT_EQ(reader.U16(), 0x000F);  // MFCOMMENT
        const u16 byteCount = reader.U16();
        EXPECT_EQ(reader.U32(), 0x43464D57u);
        reader.Skip(8);
        const u16 checksum = reader.U16();
        reader.Skip(4);
        EXPECT_EQ(reader.U32(), 2u);  // records
        const u32 size = reader.U32();
        // The byte count covers the fields from the identifier up to the slice: eight of 4 bytes
        // and a 2-byte checksum make 34.
        EXPECT_EQ(byteCount, 34 + size);
        reader.Skip(4);
        EXPECT_EQ(reader.U32(), emf.size());
        const ByteSpan slice = reader.Take(size);
        carried.insert(carried.end(), slice.begin(), slice.end());
        // Each slice overwrites this, so the last slice's checksum is the one tested below.
        words = checksum;
    }
    EXPECT_EQ(carried, emf);
    for (size_t i = 0; i < emf.size(); i += 2) words ^= static_cast<u16>(emf[i] | emf[i + 1] << 8);
    // The XOR of the file's words and the checksum has all bits set, so the checksum is the
    // complement of the words' XOR: 0x1234 would be stored as 0xEDCB.
    EXPECT_EQ(words, 0xFFFF);
}

TEST(EmfToWmf, CoordinatesGoThroughTheWindowViewportAndWorldTransforms) {
    XForm shift{};
    shift.m11 = 1;
    shift.m22 = 1;
    shift.dx = 5;
    // For the rectangle, the window origin and the extents map x to (x - 100) * 100 / 1000 and y
    // to y * 50 / 1000. The second half goes back to one unit per pixel and resets the origin, so
    // that just the world shift of 5 acts on the ellipse.
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kSetMapMode, {8})
                          .Add(EmfType::kSetWindowExtEx, {1000, 1000})
                          .Add(EmfType::kSetViewportExtEx, {100, 50})
                          .Add(EmfType::kSetWindowOrgEx, {100, 0})
                          .Add(EmfType::kRectangle, {100, 0, 600, 1000})
                          .Add(EmfType::kSetWindowExtEx, {0, 0})  // ignored: no divisor of 0
                          .Add(EmfType::kSetMapMode, {1})
                          .Add(EmfType::kSetWindowOrgEx, {0, 0})
                          .Add(EmfType::kSetWorldTransform, BytesOf(shift))
                          .Add(EmfType::kEllipse, {0, 0, 10, 10})
                          .End();
    const WmfView wmf = Convert(emf);
    // (100, 0) and (600, 1000) land on pixels (0, 0) and (50, 50), 16 WMF units each.
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kRectangle)), (Vector<i16>{800, 800, 0, 0}));
    // x runs from (0 + 5) * 16 = 80 to (10 + 5) * 16 = 240, y from 0 to 160; the order is bottom,
    // right, top, left.
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kEllipse)), (Vector<i16>{160, 240, 0, 80}));
}

TEST(EmfToWmf, ObjectsTakeTheSlotsOfTheWmfAndStockObjectsAreMadeOnce) {
    EmfLogPen pen{.style = 0, .width = {2, 0}, .color = 0x0000FF};
    Bytes createPen;
    ByteWriter(createPen).U32(1).Write(pen);
    Bytes createBrush;
    ByteWriter(createBrush).U32(2).Write(EmfLogBrush{.style = 0, .color = 0x00FF00, .hatch = 0});
    // The high bit marks a stock object, which an EMF selects without creating. A WMF has no such
    // handles, so a real brush must be created for it.
    const i32 nullBrush = static_cast<i32>(0x80000005);
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kCreatePen, createPen)
                          .Add(EmfType::kCreateBrushIndirect, createBrush)
                          .Add(EmfType::kSelectObject, {2})
                          .Add(EmfType::kSelectObject, {nullBrush})
                          .Add(EmfType::kSelectObject, {nullBrush})
                          .Add(EmfType::kDeleteObject, {1})
                          .End();
    const WmfView wmf = Convert(emf);
    const auto pens = All(wmf, WmfFunction::kCreatePenIndirect);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(Words(*pens[0])[1], 32);  // the width, scaled with the coordinates
    // The green brush and one null brush: the second selection of the stock brush reuses slot 2.
    EXPECT_EQ(All(wmf, WmfFunction::kCreateBrushIndirect).size(), 2u);
    const auto selected = All(wmf, WmfFunction::kSelectObject);
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0]->Word(0), 1);
    EXPECT_EQ(selected[1]->Word(0), 2);
    EXPECT_EQ(selected[2]->Word(0), 2);
    // The pen is deleted where the EMF deletes it, the brush at the end.
    const auto deleted = All(wmf, WmfFunction::kDeleteObject);
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0]->Word(0), 0);
    EXPECT_EQ(deleted[1]->Word(0), 1);
    // Slots 0 to 2 held the pen, the brush and the stock brush; the last gets no delete record.
    EXPECT_EQ(wmf.header.objectCount, 3);
}

TEST(EmfToWmf, AFilledPathIsAPolygonWithoutOutline) {
    // Each point of the 16-bit Bezier is packed into one value with x in the low half: 0x00000014
    // is (20, 0) and 0x000A001E is (30, 10).
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kBeginPath, {})
                          .Add(EmfType::kMoveToEx, {0, 0})
                          .Add(EmfType::kLineTo, {10, 0})
                          .Add(EmfType::kLineTo, {10, 10})
                          .Add(EmfType::kCloseFigure, {})
                          .Add(EmfType::kEndPath, {})
                          .Add(EmfType::kFillPath, {0, 0, 10, 10})
                          .Add(EmfType::kPolyBezier16, {0, 0, 0, 0, 4, 0x00000000, 0x000A000A, 0x00000014, 0x000A001E})
                          .End();
    const WmfView wmf = Convert(emf);
    // Lines between the begin and the end of a path are collected, so no LineTo record may appear.
    EXPECT_FALSE(wmf.Find(WmfFunction::kLineTo));
    const auto* polygon = wmf.Find(WmfFunction::kPolyPolygon);
    ASSERT_TRUE(polygon);
    // One polygon of the three corners and the first again.
    EXPECT_EQ(Words(*polygon), (Vector<i16>{1, 4, 0, 0, 160, 0, 160, 160, 0, 0}));
    const auto pens = All(wmf, WmfFunction::kCreatePenIndirect);
    ASSERT_GE(pens.size(), 1u);
    // Filling a path draws no outline, so the first pen created is the null pen.
    EXPECT_EQ(pens[0]->Word(0), 5);  // PS_NULL
    // A Bezier becomes a polyline of its start and sixteen pieces, ending at its end point.
    const auto* curve = wmf.Find(WmfFunction::kPolyline);
    ASSERT_TRUE(curve);
    // The count is followed by x, y pairs, so the last of the 17 points has its x at word 1 + 2 *
    // 16 = 33.
    EXPECT_EQ(curve->Word(0), 17);
    EXPECT_EQ(static_cast<i16>(curve->Word(33)), 30 * 16);
    EXPECT_EQ(static_cast<i16>(curve->Word(34)), 10 * 16);
}

// The record body starts with handle 1, the number that the tests select later. A negative height
// gives the character height rather than the cell height.
Bytes CreateFont(u8 charSet) {
    EmfLogFont font{};
    font.height = -10;
    font.weight = 400;
    font.charSet = charSet;
    const char16_t face[] = u"Arial";
    for (size_t i = 0; i < 5; ++i) font.faceName[i] = face[i];
    Bytes createFont;
    ByteWriter(createFont).U32(1).Write(font);
    return createFont;
}

// Two Cyrillic letters at (5, 5), opaque, with their advances.
Bytes CyrillicText() {
    EmfTextRecord text{};
    text.exScale = 1;
    text.eyScale = 1;
    text.reference = {5, 5};
    text.chars = 2;
    // Offsets count from the start of the record, so the 8 bytes of type and size are included.
    text.stringOffset = 8 + sizeof(EmfTextRecord);
    text.options = 0x0002;  // opaque
    text.rectangle = {0, 0, 10, 10};
    // Two UTF-16 units take 4 bytes, so the advances follow at an aligned place with no padding.
    text.dxOffset = text.stringOffset + 4;
    Bytes textRecord;
    ByteWriter(textRecord).Write(text).U16(0x0414).U16(0x0430).U32(3).U32(4);
    return textRecord;
}

TEST(EmfToWmf, ARegionIsFilledWithItsBrushAndTheCurrentBrushComesBack) {
    Bytes fill;
    ByteWriter writer(fill);
    // After the bounds come the size of the region data, a 32-byte header plus two 16-byte
    // rectangles, and the brush handle 1. The region header then gives its own size, its type, the
    // rectangle count, 32 bytes of rectangles and the box around them.
    writer.Zeros(16).U32(32 + 2 * 16).U32(1);
    writer.U32(32).U32(1).U32(2).U32(32).I32(0).I32(0).I32(20).I32(10);
    writer.I32(0).I32(0).I32(10).I32(5).I32(10).I32(5).I32(20).I32(10);
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kCreateBrushIndirect, {1, 0, 0xFF, 0})
                          .Add(EmfType::kCreateBrushIndirect, {2, 0, 0xFF00, 0})
                          .Add(EmfType::kSelectObject, {2})
                          .Add(EmfType::kFillRgn, fill)
                          .End();
    const WmfView wmf = Convert(emf);
    const auto* boxes = wmf.Find(WmfFunction::kPolyPolygon);
    ASSERT_TRUE(boxes);
    EXPECT_EQ(Words(*boxes, 0, 3), (Vector<i16>{2, 4, 4}));
    const auto selected = All(wmf, WmfFunction::kSelectObject);
    ASSERT_GE(selected.size(), 3u);
    EXPECT_EQ(selected[1]->Word(0), 0);      // the region's brush
    EXPECT_EQ(selected.back()->Word(0), 1);  // the current one again
}

TEST(EmfToWmf, PolyDrawMovesDrawsLinesAndCurvesAndClosesFigures) {
    Bytes record;
    ByteWriter writer(record);
    writer.Zeros(16).U32(6);
    for (const auto& [x, y] : {std::pair{0, 0}, {10, 0}, {10, 5}, {10, 5}, {10, 10}, {0, 10}}) writer.I32(x).I32(y);
    // 0x06 moves, 0x02 draws a line, three 0x04 make one Bezier curve and bit 0x01 closes the
    // figure. Two zeros pad the six type bytes to a multiple of four.
    writer.U8(0x06).U8(0x02).U8(0x04).U8(0x04).U8(0x04).U8(0x02 | 0x01).Zeros(2);
    const WmfView wmf = Convert(EmfBuilder().Add(EmfType::kPolyDraw, record).End());
    const auto lines = All(wmf, WmfFunction::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    // The start, the line's end, sixteen pieces of the curve, the last line, and the start again.
    const Vector<i16> words = Words(*lines[0]);
    EXPECT_EQ(words[0], 1 + 1 + 16 + 1 + 1);
    EXPECT_EQ(Vector<i16>(words.end() - 4, words.end()), (Vector<i16>{0, 160, 0, 0}));
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kMoveTo)), (Vector<i16>{0, 0}));
}

TEST(EmfToWmf, TextIsEncodedForTheCharacterSetOfItsFont) {
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kExtCreateFontIndirectW, CreateFont(204))  // Cyrillic
                          .Add(EmfType::kSelectObject, {1})
                          .Add(EmfType::kExtTextOutW, CyrillicText())
                          .End();
    const WmfView wmf = Convert(emf);
    const auto* created = wmf.Find(WmfFunction::kCreateFontIndirect);
    ASSERT_TRUE(created);
    EXPECT_EQ(static_cast<i16>(created->Word(0)), -160);
    EXPECT_EQ(created->parameters[18], 'A');
    // 0x0414 and 0x0430 become the bytes C4 and E0, which read as one little-endian word 0xE0C4;
    // the advances 3 and 4 become 48 and 64.
    const auto* out = wmf.Find(WmfFunction::kExtTextOut);
    ASSERT_TRUE(out);
    // y, x, count, options, the rectangle, the two bytes of code page 1251 and the two advances.
    EXPECT_EQ(Words(*out), (Vector<i16>{80, 80, 2, 2, 0, 0, 160, 160, static_cast<i16>(0xE0C4), 48, 64}));
}

TEST(EmfToWmf, TextThatItsFontCannotEncodeIsDrawnInAFontOfACharacterSetThatCan) {
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kExtCreateFontIndirectW, CreateFont(0))  // ANSI
                          .Add(EmfType::kSelectObject, {1})
                          .Add(EmfType::kExtTextOutW, CyrillicText())
                          .End();
    const WmfView wmf = Convert(emf);
    const auto fonts = All(wmf, WmfFunction::kCreateFontIndirect);
    ASSERT_EQ(fonts.size(), 2u);
    // The character set is the byte after five words, italic, underline and strike-out: 10 + 3 =
    // 13.
    EXPECT_EQ(fonts[1]->parameters[13], 204);
    const auto selected = All(wmf, WmfFunction::kSelectObject);
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[1]->Word(0), 1);  // the stand-in, then the font again
    EXPECT_EQ(selected[2]->Word(0), 0);
    EXPECT_EQ(static_cast<u16>(Words(*wmf.Find(WmfFunction::kExtTextOut))[8]), 0xE0C4);
    EXPECT_EQ(All(wmf, WmfFunction::kDeleteObject)[0]->Word(0), 1);
}

TEST(EmfToWmf, ClockwiseArcsSwapTheirEndsAndBitmapsAreStretched) {
    Bytes dib;
    ByteWriter(dib).Write(BitmapInfoHeader{.width = 1, .height = 1, .bitCount = 24}).U32(0x00112233);
    EmfStretchDiBits bits{};
    bits.xDest = 10;
    bits.yDest = 20;
    bits.cxSrc = 1;
    bits.cySrc = 1;
    // Offset and size of the header, then of the pixel bytes, where one 24-bit pixel is padded to
    // a row of 4.
    bits.bitmap = {8 + sizeof(EmfStretchDiBits), 40, 8 + sizeof(EmfStretchDiBits) + 40, 4};
    bits.rop = 0x00CC0020;
    bits.cxDest = 4;
    bits.cyDest = 2;
    Bytes stretch;
    ByteWriter(stretch).Write(bits).Append(dib);
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kSetArcDirection, {2})
                          .Add(EmfType::kArc, {0, 0, 10, 10, 10, 5, 5, 0})
                          .Add(EmfType::kStretchDiBits, stretch)
                          .End();
    const WmfView wmf = Convert(emf);
    // The last four EMF values are the start (10, 5) and the end (5, 0). The WMF record lists its
    // end first and y before x, so 80, 160 is the old start used as the end and 0, 80 the old end
    // used as the start.
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kArc)), (Vector<i16>{80, 160, 0, 80, 160, 160, 0, 0}));
    const auto* drawn = wmf.Find(WmfFunction::kStretchDib);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Words(*drawn).size(), 11u + 22);
    // Source height, width, y and x in unscaled pixels, then the destination's 2, 4, 20 and 10
    // times 16.
    EXPECT_EQ(Words(*drawn, 3, 8), (Vector<i16>{1, 1, 0, 0, 32, 64, 320, 160}));
    EXPECT_TRUE(SameBytes(drawn->parameters.subspan(22), dib));
}

TEST(EmfToWmf, AClipResetSelectsTheWholeWindowAndABlitThatKeepsTheDestinationDrawsNothing) {
    EmfBitBlt keep{};
    keep.cxDest = 5;
    keep.cyDest = 5;
    keep.rop = 0x00AA0029;
    EmfBitBlt paint = keep;
    paint.rop = 0x00F00021;  // PATCOPY
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kIntersectClipRect, {10, 10, 20, 20})
                          .Add(EmfType::kExtSelectClipRgn, {0, 5})
                          .Add(EmfType::kBitBlt, BytesOf(keep))
                          .Add(EmfType::kBitBlt, BytesOf(paint))
                          .End();
    const WmfView wmf = Convert(emf);
    EXPECT_EQ(Words(*wmf.Find(WmfFunction::kIntersectClipRect)), (Vector<i16>{320, 320, 160, 160}));
    const auto* region = wmf.Find(WmfFunction::kCreateRegion);
    ASSERT_TRUE(region);
    // An intersection can only narrow the clip, so the reset needs a region. Its bounding box
    // starts at word 7, left first, and spans the window of 1600 by 800.
    EXPECT_EQ(Words(*region, 7, 4), (Vector<i16>{0, 0, 1600, 800}));
    EXPECT_TRUE(wmf.Find(WmfFunction::kSelectClipRegion));
    const auto blits = All(wmf, WmfFunction::kPatBlt);
    ASSERT_EQ(blits.size(), 1u);
    // The raster operation comes low word first, then height, width, y and x.
    EXPECT_EQ(Words(*blits[0]), (Vector<i16>{0x21, 0xF0, 80, 80, 0, 0}));
}

TEST(EmfToWmf, AnAlphaBlendedBitmapIsBlendedOverWhite) {
    EmfBitBlt blend{};
    blend.cxDest = 1;
    blend.cyDest = 1;
    blend.rop = 0x01FF0000;  // source over, constant alpha 255, the bitmap's own alpha
    // The extra 8 is for the two source extents written after the fixed part and before the
    // bitmap.
    blend.bitmap = {8 + sizeof(EmfBitBlt) + 8, 40, 8 + sizeof(EmfBitBlt) + 8 + 40, 4};
    Bytes record;
    ByteWriter writer(record);
    writer.Write(blend).I32(1).I32(1);
    writer.Write(BitmapInfoHeader{.width = 1, .height = 1, .bitCount = 32});
    writer.U8(0).U8(0).U8(128).U8(128);  // half-transparent red, premultiplied
    const WmfView wmf = Convert(EmfBuilder().Add(EmfType::kAlphaBlend, record).End());
    const auto* drawn = wmf.Find(WmfFunction::kStretchDib);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Word(0) | drawn->Word(1) << 16, 0x00CC0020u);
    // Over white a premultiplied channel becomes c + 255 - alpha: blue and green 0 + 127 = 127,
    // red 128 + 127 = 255. The fourth byte ends up 0.
    EXPECT_TRUE(SameBytes(drawn->parameters.subspan(22 + 40), Bytes{127, 127, 255, 0}));
}

TEST(EmfToWmf, BytesThatAreNoSoundEmfGiveNothing) {
    const Bytes sound = EmfBuilder().Add(EmfType::kPolyline, {0, 0, 10, 10, 2, 1, 1, 5, 5}).End();
    // The unchanged bytes have to convert, or the refusals below would prove nothing.
    ASSERT_TRUE(EmfToWmf(sound));
    Bytes signature = sound;
    signature[8 + 32] ^= 1;
    Bytes overrun = sound;
    overrun[sound.size() - 20 + 4] = 0x40;  // EMR_EOF claims more than is there
    Bytes manyPoints = sound;
    // The count follows the 88-byte header record, the 8-byte record head and 16 bytes of bounds;
    // the record holds 2 points.
    manyPoints[88 + 8 + 16] = 0xFF;  // the polyline claims 255 points
    const struct {
        const char* what;
        Bytes emf;
    } cases[] = {
        {"empty", {}}, {"wrong signature", signature}, {"record past the end", overrun}, {"points", manyPoints}};
    for (const auto& [what, emf] : cases) EXPECT_FALSE(EmfToWmf(emf)) << what;
    for (size_t length = 0; length < 88; ++length) EXPECT_FALSE(EmfToWmf(ByteSpan(sound).first(length))) << length;
}

TEST(EmfToWmf, FailedAllocationsLeakNothing) {
    // The records exercise a saved state, an object and a path. The input is built outside the
    // lambda, so that just the conversion runs there.
    const Bytes emf = EmfBuilder()
                          .Add(EmfType::kSaveDc, {})
                          .Add(EmfType::kCreateBrushIndirect, {1, 0, 0xFF, 0})
                          .Add(EmfType::kSelectObject, {1})
                          .Add(EmfType::kBeginPath, {})
                          .Add(EmfType::kRectangle, {0, 0, 10, 10})
                          .Add(EmfType::kEndPath, {})
                          .Add(EmfType::kStrokeAndFillPath, {0, 0, 10, 10})
                          .Add(EmfType::kRestoreDc, {-1})
                          .End();
    testing::ExpectEachFailedAllocationLeaksNothing([&] { EmfToWmf(emf); });
}

}  // namespace
}  // namespace pvword
