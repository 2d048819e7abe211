#include "reader/content/office_art.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/msdoc/picture_records.h"
#include "common/shape_name.h"
#include "hostblock/document_block.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/storage/compound_file.h"
#include "reader/content/art_records.h"
#include "reader/content/layout.h"
#include "reader/content/shape_placer.h"
#include "reader/content/text_box_measure.h"
#include "reader/support/links_with_base.h"
#include "reader/support/word97_document.h"
#include "support/imported_blocks.h"
#include "support/raw_compound_file.h"

namespace pvword {
namespace {

using test::ArtRecord;
using test::Concat;
using test::RawCompoundFile;

Bytes Fsp(u32 spid, u32 flags = 0) {
    Bytes out;
    ByteWriter(out).U32(spid).U32(flags);
    return out;
}

Bytes Rect(i32 left, i32 top, i32 right, i32 bottom) {
    Bytes out;
    ByteWriter(out).U32(left).U32(top).U32(right).U32(bottom);
    return out;
}

Bytes Opt(std::initializer_list<std::pair<u16, u32>> properties, ByteSpan complex = {}) {
    Bytes out;
    for (const auto& [id, value] : properties) ByteWriter(out).U16(id).U32(value);
    out.insert(out.end(), complex.begin(), complex.end());
    return ArtRecord(kArtOpt, static_cast<u16>(properties.size()), out, 3);
}

Bytes Shape(u16 type, u32 spid, ByteSpan more = {}, u32 fspFlags = 0) {
    return ArtRecord(kArtSpContainer, 0, Concat({ArtRecord(kArtFsp, type, Fsp(spid, fspFlags), 2), more}));
}

// A drawing: the group's own shape, then the given shapes.
Bytes Drawing(ByteSpan shapes, ByteSpan store = {}) {
    const Bytes group = ArtRecord(
        kArtSpContainer, 0, Concat({ArtRecord(kArtFspgr, 1, Rect(0, 0, 0, 0)), ArtRecord(kArtFsp, 0, Fsp(1024, 5))}));
    const Bytes dgg = ArtRecord(kArtDggContainer, 0, store);
    return Concat({dgg, ArtRecord(kArtDgContainer, 0, ArtRecord(kArtSpgrContainer, 0, Concat({group, shapes})))});
}

Bytes Anchors(std::initializer_list<std::pair<u32, Fspa>> anchors) {
    Bytes out;
    for (const auto& anchor : anchors) ByteWriter(out).U32(anchor.first);
    ByteWriter(out).U32(1000);
    for (const auto& anchor : anchors) ByteWriter(out).Write(anchor.second);
    return out;
}

Fspa Anchor(u32 spid, i32 left, i32 top, i32 right, i32 bottom, u16 flags = 0) {
    Fspa fspa{};
    fspa.spid = spid;
    fspa.xaLeft = left;
    fspa.yaTop = top;
    fspa.xaRight = right;
    fspa.yaBottom = bottom;
    fspa.flags = flags;
    return fspa;
}

// A BLIP store of one JPEG whose BLIP lies in the document stream at kBlipAt, or where it is asked to.
constexpr u32 kBlipAt = 16;
struct StoredJpeg {
    Bytes store;
    Bytes document;
    Bytes jpeg = {0xFF, 0xD8, 9, 8, 7, 0xFF, 0xD9};
};
StoredJpeg JpegStore(u32 blipAt = kBlipAt) {
    StoredJpeg stored;
    const Bytes blip = ArtRecord(kArtBlipJpeg, 0x46A, Concat({Bytes(17, 0), stored.jpeg}), 0);
    ArtFbse fbse{};
    fbse.size = static_cast<u32>(blip.size());
    fbse.foDelay = blipAt;
    stored.store = ArtRecord(kArtBStoreContainer, 1, ArtRecord(kArtFbse, 5, BytesOf(fbse), 2));
    stored.document = Bytes(blipAt, 0);
    stored.document.insert(stored.document.end(), blip.begin(), blip.end());
    return stored;
}

TEST(OfficeArt, AnchoredPictureFrameFindsItsBlip) {
    const StoredJpeg stored = JpegStore();
    const Bytes picture = Shape(75, 2049, Opt({{0x4104, 1}}));
    const Bytes dgg = Drawing(picture, stored.store);
    const Bytes anchors = Anchors({{7, Anchor(2049, 0, 0, 1440, 720)}});
    CFOfficeArt art;
    art.Read({dgg, anchors, {}, StreamBytes(stored.document)}, nullptr);
    ASSERT_TRUE(art.On());
    EXPECT_FALSE(art.ShapeAt(false, 6).has_value());
    const std::optional<u32> index = art.ShapeAt(false, 7);
    ASSERT_TRUE(index.has_value());
    const FI_SHAPE& shape = art.Shapes()[*index];
    EXPECT_EQ(shape.kind, FI_SHAPE::kPictureFrame);
    EXPECT_EQ(shape.anchor.Width(), 1440);
    EXPECT_TRUE(shape.Has(FI_SHAPE::kAnchored));
    CFBlipEntry entry;
    ASSERT_TRUE(art.ReadFbse(entry, shape.blipIndex));
    EXPECT_EQ(entry.kind, PictureKind::kJpeg);
    EXPECT_EQ(entry.data, stored.jpeg);
    EXPECT_FALSE(art.ReadFbse(entry, 2));  // the store holds one
}

// The document stream that holds the BLIPs may lie in pieces of the file; a BLIP that runs past its end is no picture.
TEST(OfficeArt, TheBlipIsReadFromTheDocumentStreamWhereverItLies) {
    constexpr u32 kAcrossSectors = 4090;
    const StoredJpeg stored = JpegStore(kAcrossSectors);
    const Bytes dgg = Drawing(Shape(75, 2049, Opt({{0x4104, 1}})), stored.store);
    const Bytes anchors = Anchors({{7, Anchor(2049, 0, 0, 1440, 720)}});
    RawCompoundFile raw(cfb::kVersion4);
    const u32 first = raw.AddChain(stored.document, true);
    raw.Entry(0).child = raw.AddEntry(u"WordDocument", EntryType::kStream, first, stored.document.size());
    const Bytes file = raw.Build();
    const Bytes cut(stored.document.begin(), stored.document.end() - 1);
    const std::pair<StreamBytes, bool> cases[] = {
        {StreamBytes(OpenCompoundFile(file).OpenStream(u"WordDocument")), true},
        {StreamBytes(stored.document), true},
        {StreamBytes(cut), false},
    };
    for (const auto& [document, read] : cases) {
        CFOfficeArt art;
        art.Read({dgg, anchors, {}, document}, nullptr);
        ASSERT_TRUE(art.On());
        CFBlipEntry entry;
        EXPECT_EQ(art.ReadFbse(entry, 1), read) << document.Size();
        if (read) {
            EXPECT_EQ(entry.data, stored.jpeg);
        }
    }
}

// A picture frame without BLIP shows the file that its picture name links to, resolved as an inline picture's is
// against the document's base; one that names nothing shows nothing.
TEST(ShapePlacer, LinkedPictureFrameNamesItsFileResolved) {
    const test::LinksWithBase base(u"C:\\Work\\");
    PictureSettings settings{{}, 1252, nullptr};
    settings.links = &base.Links();
    const CFPictureReader pictures(settings);
    constexpr u16 kPibName = 0xC105;
    struct Case {
        WString stored;
        std::string_view shown;  // none: the frame is dropped
    } const cases[] = {
        {u"pics/a.jpg", "C:\\Work\\pics\\a.jpg"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        WString name = c.stored;
        name.push_back(0);
        const ByteSpan complex = BytesOf(WStringView(name));
        const Bytes opt = c.stored.empty() ? Bytes() : Opt({{kPibName, static_cast<u32>(complex.size())}}, complex);
        const Bytes dgg = Drawing(Shape(75, 2049, opt));
        const Bytes anchors = Anchors({{0, Anchor(2049, 0, 0, 1440, 720)}});
        CFOfficeArt art;
        art.Read({dgg, anchors, {}, {}}, nullptr);
        CFShapePlacer placer(art, pictures);
        CFPartBuilder builder;
        placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, {}});
        if (c.shown.empty()) {
            EXPECT_TRUE(builder.Floating().empty());
            continue;
        }
        ASSERT_EQ(builder.Floating().size(), 1u);
        ByteReader payload(builder.Floating()[0].payload);
        const HostPictureHeader header = payload.Read<HostPictureHeader>();
        const ByteSpan shown = payload.Take(header.nameLength);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(shown.data()), shown.size()), c.shown);
    }
}

TEST(OfficeArt, DamagedOrMissingDrawingsAreSwitchedOff) {
    CFOfficeArt none;
    none.Read({Bytes(4, 0), {}, {}, {}}, nullptr);
    EXPECT_FALSE(none.On());
    // A shape without spid is not kept, so the drawing has nothing to anchor.
    CFOfficeArt empty;
    const Bytes dgg = ArtRecord(kArtDgContainer, 0, ArtRecord(kArtSpgrContainer, 0, Shape(1, 0)));
    empty.Read({dgg, {}, {}, {}}, nullptr);
    EXPECT_FALSE(empty.ShapeAt(false, 0).has_value());
    // A record that claims more than there is ends the walk, not the document.
    Bytes cut = Drawing(Shape(75, 2049));
    cut.resize(cut.size() - 3);
    CFOfficeArt damaged;
    damaged.Read({cut, Anchors({{0, Anchor(2049, 0, 0, 10, 10)}}), {}, {}}, nullptr);
    EXPECT_FALSE(damaged.ShapeAt(false, 0).has_value());
    // A child that claims more than its drawing holds switches the drawings off, also those read before it.
    const Bytes group = ArtRecord(kArtSpgrContainer, 0, Shape(75, 2049));
    const Bytes overlong = ArtRecord(kArtSpContainer, 0, Bytes(8, 0));
    Bytes drawing = ArtRecord(kArtDgContainer, 0, Concat({group, overlong}));
    ByteWriter(MutableByteSpan(drawing).subspan(8 + group.size() + 4)).U32(100);
    CFOfficeArt broken;
    broken.Read({drawing, Anchors({{0, Anchor(2049, 0, 0, 10, 10)}}), {}, {}}, nullptr);
    EXPECT_FALSE(broken.On());
    drawing.resize(8 + group.size());
    ByteWriter(MutableByteSpan(drawing).subspan(4)).U32(static_cast<u32>(group.size()));
    CFOfficeArt whole;
    whole.Read({drawing, Anchors({{0, Anchor(2049, 0, 0, 10, 10)}}), {}, {}}, nullptr);
    EXPECT_TRUE(whole.ShapeAt(false, 0).has_value());
}

// Coordinates at the ends of 32 bits: the drawing keeps them within bounds, so that what layout works out of them
// (here whether a header's shape covers half the page) cannot overflow.
TEST(OfficeArt, AnchorsAtTheLimitsOfTheirNumbersStayWithinBounds) {
    constexpr i32 kLeast = std::numeric_limits<i32>::min(), kMost = std::numeric_limits<i32>::max();
    CFOfficeArt art;
    art.Read({Drawing(Shape(75, 2049)), {}, Anchors({{0, Anchor(2049, kLeast, kLeast, kMost, kMost)}}), {}}, nullptr);
    const std::optional<u32> index = art.ShapeAt(true, 0);
    ASSERT_TRUE(index.has_value());
    const ShapeRect& anchor = art.Shapes()[*index].anchor;
    EXPECT_GT(anchor.Width(), 0);
    EXPECT_GT(anchor.Height(), 0);
    const CFPictureReader pictures({});
    CFShapePlacer placer(art, pictures);
    CFPartBuilder builder;
    builder.Append(u"a");
    placer.InsertAnchoredShapes(builder, AnchorContext{true, 0, {}, {}, false, {}});
    EXPECT_EQ(builder.Text(), u"a");  // a header's shape of half the page or more stands for a watermark
}

TEST(OfficeArt, IgnoredNameDropsTheShape) {
    WString name = u"x";
    AddShapeIgnorePrefix(name);
    name.push_back(0);
    const ByteSpan complex = BytesOf(WStringView(name));
    const Bytes dgg = Drawing(Shape(75, 2049, Opt({{0xC380, static_cast<u32>(complex.size())}}, complex)));
    CFOfficeArt art;
    art.Read({dgg, Anchors({{0, Anchor(2049, 0, 0, 10, 10)}}), {}, {}}, nullptr);
    ASSERT_TRUE(art.ShapeAt(false, 0).has_value());
    EXPECT_TRUE(art.Shapes()[*art.ShapeAt(false, 0)].Has(FI_SHAPE::kDropped));
}

// A newer writer's shapes are laid out in their table cell unless their own properties say otherwise.
TEST(OfficeArt, ShapesOfANewerWriterStandInTheirCell) {
    constexpr u16 kGroupBooleans = 959;
    constexpr u32 kUseLayoutInCell = 1u << 31;
    struct Case {
        const char* what;
        bool newerWriter;
        Bytes opt;
        bool inCell;
    } const cases[] = {
        {"an older writer", false, {}, false},
        {"a newer writer", true, {}, true},
        {"a newer writer's shape that says not", true, Opt({{kGroupBooleans, kUseLayoutInCell}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes dgg = Drawing(Shape(75, 2049, c.opt));
        const Bytes anchors = Anchors({{0, Anchor(2049, 0, 0, 10, 10)}});
        CFOfficeArt art;
        art.Read({dgg, anchors, {}, {}, c.newerWriter}, nullptr);
        ASSERT_TRUE(art.ShapeAt(false, 0).has_value());
        EXPECT_EQ(art.Shapes()[*art.ShapeAt(false, 0)].Has(FI_SHAPE::kLayoutInCell), c.inCell);
    }
}

TEST(OfficeArt, GroupMembersScaleWithTheGroupsAnchor) {
    const Bytes groupOwn =
        ArtRecord(kArtSpContainer, 0,
                  Concat({ArtRecord(kArtFspgr, 1, Rect(0, 0, 100, 50)), ArtRecord(kArtFsp, 0, Fsp(3000, 0x201), 2)}));
    const Bytes member = Shape(75, 3001, ArtRecord(kArtChildAnchor, 0, Rect(10, 10, 60, 40)));
    const Bytes inner = ArtRecord(kArtSpgrContainer, 0, Concat({groupOwn, member}));
    const Bytes dgg = Drawing(inner);
    CFOfficeArt art;
    art.Read({dgg, Anchors({{0, Anchor(3000, 0, 0, 200, 100)}}), {}, {}}, nullptr);
    const FI_SHAPE& scaled = art.Shapes().back();
    EXPECT_EQ(scaled.spid, 3001u);
    EXPECT_EQ(scaled.anchor.left, 20);
    EXPECT_EQ(scaled.anchor.right, 120);
    EXPECT_EQ(scaled.anchor.bottom, 80);
}

// A group scaled from a tiny child rectangle up to a huge anchor keeps its members within the bounds of drawing
// coordinates, so that their widths and heights, and the doubles of those, still fit in 32 bits.
TEST(OfficeArt, ScaledGroupMembersStayWithinBounds) {
    constexpr i32 kBound = 1 << 28;
    Vector<FI_SHAPE> shapes(2);
    shapes[0].flags |= FI_SHAPE::kGroup;
    shapes[0].anchor = {0, 0, kBound, kBound};
    shapes[0].child = {0, 0, 1, 1};
    shapes[1].level = 1;
    shapes[1].anchor = {-8, -8, 7, 7};
    ScaleGroupChildren(shapes, 0);
    const ShapeRect& member = shapes[1].anchor;
    for (const i32 coordinate : {member.left, member.top, member.right, member.bottom}) {
        EXPECT_LE(coordinate, kBound);
        EXPECT_GE(coordinate, -kBound);
    }
    EXPECT_EQ(shapes[0].child.right, kBound);
}

// A shape without a border, whose rectangle is its anchor's.
FI_SHAPE Positioned(u32 posh, u32 posrelh, u32 posv, u32 posrelv) {
    FI_SHAPE shape;
    shape.Set(FI_SHAPE::kHasLine, false);
    shape.anchor = {100, 2000, 1100, 2500};
    shape.posh = posh;
    shape.posrelh = posrelh;
    shape.posv = posv;
    shape.posrelv = posrelv;
    shape.wrapDistances = {0, 0, 0, 0};
    return shape;
}

TEST(Layout, PositionsFollowTheirReference) {
    const PageGeometry page;  // text width 8640
    struct Case {
        FI_SHAPE shape;
        ParagraphIndents indents;
        i32 x;
        u16 alignment;
        std::optional<i32> page;
    } cases[] = {
        {Positioned(2, 2, 0, 2), {0, 640}, (8640 - 1280 - 1000) / 2, HostFloatingItem::kCentred, std::nullopt},
        {Positioned(3, 0, 2, 1), {}, 8640 - 1000, 0, (15840 - 500) / 2},
        {Positioned(1, 1, 3, 0), {}, 100 - 1800, 0, 15840 - 500 - 1440},
        {Positioned(1, 2, 0, 3), {360, 0}, 360, HostFloatingItem::kAlignLeft, std::nullopt},
    };
    for (const Case& test : cases) {
        const ShapePosition at = PositionShape(test.shape, page, test.indents);
        EXPECT_EQ(at.x, test.x);
        EXPECT_EQ(at.alignment, test.alignment);
        EXPECT_EQ(at.pagePosition, test.page);
    }
}

// In a table the cell's content takes the column's place; a shape laid out in the cell stands within it and is
// kept inside it unless the text does not wrap around it.
TEST(Layout, ShapesInTablesFollowTheirCell) {
    const PageGeometry page;
    AnchorCell cell;
    cell.left = 2000;
    cell.width = 3000;
    cell.leftBorder = cell.rightBorder = 10;
    cell.leftPadding = cell.rightPadding = 100;
    cell.topPadding = 40;
    cell.firstParagraph = true;
    const auto inCell = [](FI_SHAPE shape, u32 wrapMode = 2) {
        shape.flags |= FI_SHAPE::kLayoutInCell | FI_SHAPE::kAnchored;
        shape.wrapMode = wrapMode;
        return shape;
    };
    const i32 content = 3000 - 2 * 100 - 2 * 10;
    struct Case {
        FI_SHAPE shape;
        i32 x;
        u16 alignment;
    } cases[] = {
        {Positioned(1, 0, 0, 3), 100 - (2000 + 10 + 100), 0},                         // from the margin, past the cell
        {Positioned(3, 2, 0, 3), 4890 - 1000 - 2110, HostFloatingItem::kAlignRight},  // right in the cell's column
        {inCell(Positioned(3, 0, 0, 3)), content - 1000, 0},                          // right within the cell
        {inCell(Positioned(2, 2, 0, 3)), (4890 - 1000 - 2110) / 2, HostFloatingItem::kCentred},
        {inCell(Positioned(1, 1, 0, 3)), -100, 0},  // from the page's edge: held at the cell's left
        {inCell(Positioned(1, 1, 0, 3), 3), -100 - 1800, 0},
    };
    for (const Case& test : cases) {
        const ShapePosition at = PositionShape(test.shape, page, {}, &cell);
        EXPECT_EQ(at.x, test.x);
        EXPECT_EQ(at.alignment, test.alignment);
    }
    // In the cell's first paragraph a shape laid out in the cell is placed from the cell's top.
    FI_SHAPE top = inCell(Positioned(0, 2, 0, 1));
    top.fspa.flags = 1 << 3;  // by the page
    const ShapePosition at = PositionShape(top, page, {}, &cell);
    EXPECT_EQ(at.y, 2000 - 40);
    EXPECT_FALSE(at.pagePosition.has_value());
}

TEST(Layout, ShapesOfOneParagraphKeepTheirDistances) {
    CFParagraphStacking stacking;
    i32 moved = 0;
    const auto move = [&](i32 down) { moved += down; };
    EXPECT_EQ(stacking.Stack(5, 0, 2000, move), 0);
    EXPECT_EQ(stacking.Stack(5, 0, 1500, move), 0);
    EXPECT_EQ(moved, 500);  // the first moves down below the second
    EXPECT_EQ(stacking.Stack(5, 0, 1700, move), 200);
    EXPECT_EQ(stacking.Stack(9, 0, 100, move), 0);  // another paragraph starts afresh
}

TEST(ShapePlacer, TextBoxStoriesBelongToTheirShapes) {
    constexpr u32 kUnfilled = 1u << 20;  // fUsefFilled without fFilled
    const Bytes dgg = Drawing(Concat({Shape(202, 2050, Opt({{447, kUnfilled}})), Shape(3, 2051)}));
    CFOfficeArt art;
    art.Read({dgg, Anchors({{0, Anchor(2050, 0, 0, 2000, 1000)}, {1, Anchor(2051, 0, 0, 10, 10)}}), {}, {}}, nullptr);
    const CFPictureReader pictures({});
    CFShapePlacer placer(art, pictures);
    Bytes plc;
    ByteWriter(plc).U32(0).U32(5).U32(7).U32(9);
    for (const u32 spid : {2050u, 2051u, 0u}) {
        ByteWriter entry(plc);
        entry.Claim(14);
        entry.U32(spid).U32(0);
    }
    placer.ReadTextBoxes(plc);
    ASSERT_TRUE(placer.HasTextBoxes());
    const std::optional<TextBoxStory> second = placer.NextTextBox(1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->start, 5u);
    u32 width = 0;
    ASSERT_TRUE(placer.SelectTextBox(*placer.NextTextBox(0), width));
    EXPECT_EQ(width, 2000u - 15 - 144 - 144);
    placer.StoreShapePart(EmptyStoryBlock());
    ASSERT_TRUE(placer.SelectTextBox(*second, width));
    placer.StoreShapePart(EmptyStoryBlock());  // an ellipse keeps no text of only its mark

    CFPartBuilder builder;
    builder.Append(u"ab");
    for (const u32 cp : {0u, 1u}) placer.InsertAnchoredShapes(builder, AnchorContext{false, cp, {}, {}, false, {}});
    Vector<HostTextBlock> parts(1);
    placer.PlaceTextBoxes(parts, CFObjectRecord());
    ASSERT_EQ(parts[0].floatingObjects.size(), 1u);
    const HostFloatingObject& box = parts[0].floatingObjects[0];
    EXPECT_EQ(box.head.type, HostItemType::kNestedDocument);
    EXPECT_EQ(box.head.width, 2000u + 15) << "the default border of 15 twips is taken in";
    EXPECT_EQ(box.head.transparency, 255) << "a box without fill is clear";
    const HostDocumentView nested = ParseHostDocument(box.payload);
    EXPECT_EQ(nested.parts.size(), 1u);
    ASSERT_TRUE(nested.record.has_value());
    EXPECT_EQ(nested.record->header.leftMargin, 144);
}

// A text box that Word keeps in the line stands in the text where it is anchored, as an object with a document of
// its own, and takes no part among the floating objects.
TEST(ShapePlacer, TextBoxInTheLineStandsInTheText) {
    constexpr u32 kUnfilled = 1u << 20;
    constexpr u32 kPseudoInline = 0x00010001;
    const Bytes dgg = Drawing(Shape(202, 2050, Opt({{447, kUnfilled}, {1343, kPseudoInline}})));
    CFOfficeArt art;
    art.Read({dgg, Anchors({{0, Anchor(2050, 0, 0, 2000, 1000)}}), {}, {}}, nullptr);
    const CFPictureReader pictures({});
    CFShapePlacer placer(art, pictures);
    CFPartBuilder builder;
    builder.Append(u"ab");
    placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, 0});
    EXPECT_EQ(builder.Text(), u"ab\x01");
    Vector<HostTextBlock> parts(1);
    parts[0].objects = builder.Objects();
    parts[0].floatingObjects = builder.Floating();
    placer.PlaceTextBoxes(parts, CFObjectRecord());
    EXPECT_TRUE(parts[0].floatingObjects.empty());
    ASSERT_EQ(parts[0].objects.size(), 1u);
    const HostItem& box = parts[0].objects[0];
    EXPECT_EQ(box.head.type, HostItemType::kNestedDocument);
    EXPECT_EQ(box.head.width, 2000 + 15);
    EXPECT_EQ(box.head.payloadLength, box.payload.size());
    EXPECT_EQ(box.extension.transparency, 255);
    EXPECT_TRUE(parts[0].flags & HostTextBlockHeader::kObjectExtensions);
    EXPECT_EQ(ParseHostDocument(box.payload).parts.size(), 1u);
}

// A box's border is drawn on the edges of its anchor: the host's rectangle takes in all of it, and the box's
// document record tells its width.
TEST(ShapePlacer, TextBoxTakesInItsBorder) {
    constexpr u16 kLineWidth = 459, kLineBooleans = 511;
    constexpr u32 kUseLine = 1u << 19, kLine = 1u << 3, kEmuPerTwip = 635;
    struct Case {
        const char* what;
        Bytes opt;
        u16 border;
    } const cases[] = {
        {"a border of 41 twips", Opt({{kLineWidth, 41 * kEmuPerTwip}, {kLineBooleans, kUseLine | kLine}}), 41},
        {"no border", Opt({{kLineWidth, 41 * kEmuPerTwip}, {kLineBooleans, kUseLine}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes dgg = Drawing(Shape(202, 2050, c.opt));
        CFOfficeArt art;
        // Positioned absolutely against the column: the item stands where the anchor says, less its wrap distance.
        const u16 column = static_cast<u16>(Fspa::kBx.Holding(2) | Fspa::kBy.Holding(2));
        art.Read({dgg, Anchors({{0, Anchor(2050, 1000, 500, 3000, 1500, column)}}), {}, {}}, nullptr);
        const CFPictureReader pictures({});
        CFShapePlacer placer(art, pictures);
        CFPartBuilder builder;
        builder.Append(u"a");
        placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, {}});
        Vector<HostTextBlock> parts(1);
        placer.PlaceTextBoxes(parts, CFObjectRecord());
        ASSERT_EQ(parts[0].floatingObjects.size(), 1u);
        const HostFloatingItem& head = parts[0].floatingObjects[0].head;
        EXPECT_EQ(head.x, 1000 - c.border / 2 - 180);
        EXPECT_EQ(head.y, 500 - c.border / 2);
        EXPECT_EQ(head.width, 2000u + c.border);
        EXPECT_EQ(head.height, 1000u + c.border);
        const HostDocumentView nested = ParseHostDocument(parts[0].floatingObjects[0].payload);
        ASSERT_TRUE(nested.record.has_value());
        EXPECT_EQ(nested.record->header.lineWidth, c.border);
    }
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

// A host that wants the text box's text 200 pixels wide and 10 high.
intptr_t MeasuringHost(void* context, uint32_t message, uintptr_t, intptr_t lParam) {
    auto* asked = static_cast<u32*>(context);
    if (message == PV_MESSAGE_MEASURE) {
        const auto* request = reinterpret_cast<const PV_MeasureRequest*>(lParam);
        *asked = request->format;
        return request->block != nullptr;
    }
    if (message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {200, 10};
    return 0;
}

TEST(TextBoxMeasure, BoxGrowsToWhatTheHostNeeds) {
    FI_SHAPE shape;
    shape.anchor = {0, 0, 2000, 1000};
    shape.wrapDistances = {180, 0, 1000, 0};
    const Bytes nested(16, 0);
    EXPECT_EQ(MeasureTextBox(shape, nested, nullptr).x, 0);
    u32 asked = 0;
    HWND window = PV_RegisterWindow(MeasuringHost, &asked);
    ASSERT_NE(window, nullptr);
    const TextBoxGrowth growth = MeasureTextBox(shape, nested, window);
    PV_UnregisterWindow(window);
    EXPECT_EQ(asked, 10u);
    // The box with its border is 2015 wide, its free width 2015 - 2 x 144 - 30 = 1697; the host needs 201 pixels,
    // 3015 twips.
    EXPECT_EQ(growth.x, 3015 - 1697 + 1);
    EXPECT_EQ(growth.y, 0);  // 1015 - 2 x 72 - 30 twips hold the 11 pixels
    HostFloatingItem head{};
    head.width = 2000;
    head.wrapRight = 1000;
    GrowTextBox(head, growth);
    EXPECT_EQ(head.width, 2000u + 1319);
    EXPECT_EQ(head.wrapRight, 0);
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

// The member that keeps the text clear of the group is the first that shows: a line without text shows nothing.
TEST(ShapePlacer, GroupMembersStandWithinTheGroup) {
    constexpr u16 kLineType = 20;
    const StoredJpeg stored = JpegStore();
    const Bytes groupOwn = test::ArtRecord(kArtSpContainer, 0,
                                           test::Concat({test::ArtRecord(kArtFspgr, 1, Rect(0, 0, 1000, 1000)),
                                                         test::ArtRecord(kArtFsp, 0, Fsp(3000, 0x201), 2)}));
    const Bytes member = Shape(
        75, 3001, test::Concat({test::ArtRecord(kArtChildAnchor, 0, Rect(500, 200, 1000, 700)), Opt({{0x4104, 1}})}));
    const Bytes line = Shape(kLineType, 3002, test::ArtRecord(kArtChildAnchor, 0, Rect(0, 0, 1000, 0)));
    struct Case {
        const char* what;
        Bytes members;
    } const cases[] = {{"the picture alone", member}, {"a line before the picture", Concat({line, member})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes dgg =
            Drawing(test::ArtRecord(kArtSpgrContainer, 0, test::Concat({groupOwn, c.members})), stored.store);
        CFOfficeArt art;
        Fspa anchor = Anchor(3000, 100, 0, 1100, 1000);
        anchor.flags = static_cast<u16>(Fspa::kBx.Holding(2) | Fspa::kBy.Holding(2) | Fspa::kWr.Holding(2));
        art.Read({dgg, Anchors({{0, anchor}}), {}, StreamBytes(stored.document)}, nullptr);
        const CFPictureReader pictures({});
        CFShapePlacer placer(art, pictures);
        CFPartBuilder builder;
        placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, {}});
        ASSERT_EQ(builder.Floating().size(), 1u);
        const HostFloatingItem& head = builder.Floating()[0].head;
        EXPECT_EQ(head.type, HostItemType::kPicture);
        EXPECT_EQ(head.width, 500u);
        // The member keeps the text clear of the whole group: 500 twips on its left, 200 above, 300 below.
        EXPECT_EQ(head.x, 600 - 680);  // its position less its left wrap distance
        EXPECT_EQ(head.wrapLeft, 500 + 180);
        EXPECT_EQ(head.wrapTop, 200);
        EXPECT_EQ(head.wrapBottom, 300);
        EXPECT_EQ(head.wrapping, HostFloatingItem::kAround);
    }
}

// Shapes of one paragraph keep their distances on the page whatever they are: an earlier text box or group lies
// lower than a later picture and moves down by the difference, a group's members with it.
TEST(ShapePlacer, EarlierShapesOfAParagraphMoveDownBelowAHigherOne) {
    constexpr u32 kUseLineWithoutLine = 1u << 19;
    const StoredJpeg stored = JpegStore();
    const Bytes groupOwn = test::ArtRecord(kArtSpContainer, 0,
                                           test::Concat({test::ArtRecord(kArtFspgr, 1, Rect(0, 0, 1000, 1000)),
                                                         test::ArtRecord(kArtFsp, 0, Fsp(2050, 0x201), 2)}));
    const Bytes member = Shape(
        75, 3001, test::Concat({test::ArtRecord(kArtChildAnchor, 0, Rect(0, 200, 1000, 1000)), Opt({{0x4104, 1}})}));
    // A text box is placed once its text is read, after the picture; a group's member before it.
    struct Case {
        const char* what;
        Bytes earlier;  // spid 2050
        size_t item;    // of the earlier shape among the part's floating objects
        i32 y;
    } const cases[] = {
        {"a text box", Shape(202, 2050, Opt({{511, kUseLineWithoutLine}})), 1, 500},
        {"a group", test::ArtRecord(kArtSpgrContainer, 0, test::Concat({groupOwn, member})), 0, 500 + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes dgg = Drawing(Concat({c.earlier, Shape(75, 2051, Opt({{0x4104, 1}}))}), stored.store);
        const u16 byPage =
            static_cast<u16>(Fspa::kBx.Holding(2) | Fspa::kBy.Holding(1) | Fspa::kWr.Holding(FI_SHAPE::kNoWrapping));
        const Bytes anchors =
            Anchors({{0, Anchor(2050, 0, 2000, 1000, 3000, byPage)}, {1, Anchor(2051, 0, 1500, 1000, 2500, byPage)}});
        CFOfficeArt art;
        art.Read({dgg, anchors, {}, StreamBytes(stored.document)}, nullptr);
        const CFPictureReader pictures({});
        CFShapePlacer placer(art, pictures);
        CFPartBuilder builder;
        builder.Append(u"ab");
        for (const u32 cp : {0u, 1u}) placer.InsertAnchoredShapes(builder, AnchorContext{false, cp, {}, {}, false, {}});
        Vector<HostTextBlock> parts(1);
        parts[0].floatingObjects = builder.Floating();
        placer.PlaceTextBoxes(parts, CFObjectRecord());
        const Vector<HostFloatingObject>& placed = parts[0].floatingObjects;
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed[c.item].head.y, c.y);
        EXPECT_EQ(placed[1 - c.item].head.y, 0) << "the topmost stays at its paragraph";
    }
}

// A group that Word keeps in the line floats in the host: without wrapping of its own the text goes around it.
TEST(ShapePlacer, GroupInTheLineIsWrappedAround) {
    constexpr u16 kDiagramBooleans = 1343;
    constexpr u32 kUsePseudoInline = 1u << 16, kPseudoInline = 1;
    const StoredJpeg stored = JpegStore();
    struct Case {
        const char* what;
        u32 diagramBooleans;
        u16 wrapping;
    } const cases[] = {
        {"in the line", kUsePseudoInline | kPseudoInline, HostFloatingItem::kAround},
        {"floating", kUsePseudoInline, HostFloatingItem::kNoWrapping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes groupOwn = test::ArtRecord(kArtSpContainer, 0,
                                               test::Concat({test::ArtRecord(kArtFspgr, 1, Rect(0, 0, 1000, 1000)),
                                                             test::ArtRecord(kArtFsp, 0, Fsp(3000, 0x201), 2),
                                                             Opt({{kDiagramBooleans, c.diagramBooleans}})}));
        const Bytes member = Shape(
            75, 3001, test::Concat({test::ArtRecord(kArtChildAnchor, 0, Rect(0, 0, 1000, 1000)), Opt({{0x4104, 1}})}));
        const Bytes dgg =
            Drawing(test::ArtRecord(kArtSpgrContainer, 0, test::Concat({groupOwn, member})), stored.store);
        CFOfficeArt art;
        const u16 noWrapping = static_cast<u16>(Fspa::kWr.Holding(FI_SHAPE::kNoWrapping));
        art.Read({dgg, Anchors({{0, Anchor(3000, 0, 0, 1000, 1000, noWrapping)}}), {}, StreamBytes(stored.document)},
                 nullptr);
        const CFPictureReader pictures({});
        CFShapePlacer placer(art, pictures);
        CFPartBuilder builder;
        placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, {}});
        ASSERT_EQ(builder.Floating().size(), 1u);
        EXPECT_EQ(builder.Floating()[0].head.wrapping, c.wrapping);
    }
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

// The page background: a rectangle marked as the background, outside the drawing's groups.
Bytes BackgroundDrawing(u32 fillType) {
    const Bytes fill = Opt({{0x0180, fillType}, {0x0181, 0x00FF0000}, {0x01BF, 0x00100010}});
    const Bytes background =
        test::ArtRecord(kArtSpContainer, 0, test::Concat({test::ArtRecord(kArtFsp, 1, Fsp(1025, 0x400), 2), fill}));
    const Bytes group = test::ArtRecord(kArtSpgrContainer, 0, Shape(75, 2049));
    return test::ArtRecord(kArtDgContainer, 0, test::Concat({group, background}));
}

TEST(OfficeArt, SolidPageBackgroundGivesTheDocumentItsColour) {
    CFOfficeArt solid;
    solid.Read({BackgroundDrawing(0), {}, {}, {}}, nullptr);
    EXPECT_EQ(solid.BackgroundColour(), 0x00FF0000u);
    CFOfficeArt gradient;
    gradient.Read({BackgroundDrawing(7), {}, {}, {}}, nullptr);
    EXPECT_EQ(gradient.BackgroundColour(), FI_SHAPE::kNoFill);
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

TEST(ShapePlacer, ObjectShapeTakesTheItemOfItsText) {
    const StoredJpeg stored = JpegStore();
    const Bytes dgg = Drawing(Shape(75, 2049, Opt({{0x4104, 1}, {0x010B, 5}}), 0x10), stored.store);
    CFOfficeArt art;
    art.Read({dgg, Anchors({{0, Anchor(2049, 0, 0, 2880, 1440)}}), {}, StreamBytes(stored.document)}, nullptr);
    const CFPictureReader pictures({});
    CFShapePlacer placer(art, pictures);
    CFPartBuilder builder;
    placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, {}});
    ASSERT_EQ(builder.Floating().size(), 1u);
    EXPECT_EQ(builder.Floating()[0].head.type, HostItemType::kPicture);  // its picture, until its text is read

    Bytes plc;
    ByteWriter(plc).U32(0).U32(3).U32(4);
    for (const u32 spid : {2049u, 0u}) {
        ByteWriter entry(plc);
        entry.Claim(14);
        entry.U32(spid).U32(0);
    }
    placer.ReadTextBoxes(plc);
    u32 width = 0;
    ASSERT_TRUE(placer.SelectTextBox(*placer.NextTextBox(0), width));
    HostTextBlock text = EmptyStoryBlock();
    HostItem object{};
    object.head.type = HostItemType::kOleObject;
    object.head.width = 1440;
    object.head.height = 1440;
    object.payload = Bytes(30, 0x42);
    object.head.payloadLength = 30;
    text.objects.push_back(object);
    placer.StoreShapePart(std::move(text));

    Vector<HostTextBlock> parts(1);
    parts[0].floatingObjects = builder.Floating();
    placer.PlaceTextBoxes(parts, CFObjectRecord());
    const HostFloatingObject& placed = parts[0].floatingObjects[0];
    EXPECT_EQ(placed.head.type, HostItemType::kOleObject);
    EXPECT_EQ(placed.head.flags & HostFloatingItem::kOleFlag, HostFloatingItem::kOleFlag);
    EXPECT_EQ(placed.head.width, 1440u);
    EXPECT_EQ(placed.head.scaleX, 200);  // the shape is twice as wide as the object's own size
    EXPECT_EQ(placed.payload, object.payload);
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

// One text box per spid in order, each story ending at the next CP; the last CP closes the story.
Bytes TextBoxTable(std::initializer_list<u32> cps, std::initializer_list<u32> spids) {
    Bytes plc;
    for (const u32 cp : cps) ByteWriter(plc).U32(cp);
    for (const u32 spid : spids) {
        ByteWriter entry(plc);
        entry.Claim(14);
        entry.U32(spid).U32(0);
    }
    return plc;
}

// The result of a SHAPE field holds the shape's anchor and what readers without drawings show in its place. Once
// the shape reaches the host, that stand-in is left out; a drawing that cannot reach it keeps its stand-in.
TEST(ShapePlacer, ShapeFieldKeepsItsStandInOnlyForWhatDoesNotShow) {
    struct Case {
        const char* what;
        u16 shapeType;
        WStringView text;
    } const cases[] = {
        {"a text box", 202, u"A\n"},
        {"a line", 20, u"AStand-in\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Word97Document document;
        document.text = u"A\x13 SHAPE \x14\x08Stand-in\x15\r";
        const auto at = [&](char16_t mark) { return static_cast<u32>(document.text.find(mark)); };
        const u32 begin = at(0x13), separator = at(0x14), anchor = at(0x08), end = at(0x15);
        document.runs.clear();
        for (const u32 cp : {begin, separator, anchor, end}) document.runs.push_back({cp, cp + 1, test::kSpecial});
        Bytes fields;
        ByteWriter(fields).U32(begin).U32(separator).U32(end).U32(static_cast<u32>(document.text.size()));
        ByteWriter(fields).U16(0x5F13).U16(0xFF14).U16(0x8015);
        constexpr size_t kPlcfFldMom = 16, kPlcSpaMom = 40, kDggInfo = 50;
        document.structures = {{kPlcfFldMom, fields},
                               {kPlcSpaMom, Anchors({{anchor, Anchor(2050, 0, 0, 2000, 1000)}})},
                               {kDggInfo, Drawing(Shape(c.shapeType, 2050))}};
        const test::ImportOutcome outcome = test::ImportBytes(test::BuildWord97(document));
        ASSERT_EQ(outcome.code, PV_OK);
        ASSERT_EQ(ParseHostDocument(outcome.block).parts.size(), 1u);
        EXPECT_EQ(test::FirstPartOf(outcome.block).text, c.text);
    }
}

// A header whose drawing holds a text box: its story comes after the header story, and the header carries it as a
// document of its own where it is anchored.
TEST(ShapePlacer, TextBoxOfAHeaderIsReadFromTheHeadersTextBoxStory) {
    test::Word97Document document;
    document.header = u"\x08Head\r\r";
    document.headerTextBoxes = u"Boxed\r\r\r";  // a box's text ends with two marks
    const u32 headerStart = static_cast<u32>(document.text.size());
    document.runs.push_back({headerStart, headerStart + 1, test::kSpecial});
    constexpr size_t kPlcSpaHdr = 41, kDggInfo = 50, kPlcfHdrtxbxTxt = 58;
    document.structures = {{kPlcSpaHdr, Anchors({{0, Anchor(2050, 0, 0, 2000, 1000)}})},
                           {kDggInfo, Drawing(Shape(202, 2050))},
                           {kPlcfHdrtxbxTxt, TextBoxTable({0, 7, 8}, {2050, 0})}};
    const test::ImportOutcome outcome = test::ImportBytes(test::BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    ASSERT_FALSE(view.sections.empty());
    ASSERT_TRUE(view.sections[0].HasStory(kOddHeader));
    const HostTextBlock story = test::ReadTextBlock(view.sections[0].slots[kOddHeader].block);
    EXPECT_EQ(story.text, u"Head");
    ASSERT_EQ(story.floatingObjects.size(), 1u);
    const HostFloatingObject& box = story.floatingObjects[0];
    EXPECT_EQ(box.head.type, HostItemType::kNestedDocument);
    EXPECT_EQ(box.head.width, 2000u + 15);
    const HostDocumentView nested = ParseHostDocument(box.payload);
    ASSERT_EQ(nested.parts.size(), 1u);
    EXPECT_EQ(test::ReadTextBlock(nested.parts[0]).text, u"Boxed");
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

// A header or footer story stacks its objects on its own: a box behind its text without wrapping lies below that
// text, whatever the main text holds. Boxes whose story was never read show an empty paragraph.
TEST(ShapePlacer, HeaderObjectsStackOnTheirOwn) {
    constexpr u16 kGroupBooleans = 959;
    constexpr u32 kBehindDocument = (1u << 21) | (1u << 5);
    test::Word97Document document;
    document.text = u"\x08Main\r";
    document.header = u"\x08\x08Head\r\r";
    const u32 headerStart = static_cast<u32>(document.text.size());
    document.runs = {{0, 1, test::kSpecial}, {headerStart, headerStart + 2, test::kSpecial}};
    constexpr size_t kPlcSpaMom = 40, kPlcSpaHdr = 41, kDggInfo = 50;
    const u16 noWrapping = static_cast<u16>(Fspa::kWr.Holding(FI_SHAPE::kNoWrapping));
    document.structures = {
        {kPlcSpaMom, Anchors({{0, Anchor(2049, 0, 0, 2000, 1000, noWrapping)}})},
        {kPlcSpaHdr, Anchors({{0, Anchor(2050, 0, 0, 2000, 1000)}, {1, Anchor(2051, 0, 0, 2000, 1000)}})},
        {kDggInfo, Drawing(Concat({Shape(202, 2049), Shape(202, 2050, Opt({{kGroupBooleans, kBehindDocument}})),
                                   Shape(202, 2051)}))}};
    const test::ImportOutcome outcome = test::ImportBytes(test::BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    const HostTextBlock main = test::ReadTextBlock(view.parts.at(0));
    ASSERT_EQ(main.floatingObjects.size(), 1u);
    EXPECT_EQ(main.floatingObjects[0].head.zOrder, 1);
    ASSERT_FALSE(view.sections.empty());
    ASSERT_TRUE(view.sections[0].HasStory(kOddHeader));
    const HostTextBlock header = test::ReadTextBlock(view.sections[0].slots[kOddHeader].block);
    ASSERT_EQ(header.floatingObjects.size(), 2u);
    EXPECT_EQ(header.floatingObjects[0].head.zOrder, -1);
    EXPECT_EQ(header.floatingObjects[1].head.zOrder, 1);
    const HostDocumentView nested = ParseHostDocument(header.floatingObjects[1].payload);
    ASSERT_EQ(nested.parts.size(), 1u);
    EXPECT_EQ(Bytes(nested.parts[0].begin(), nested.parts[0].end()), EmptyStoryBlock().Serialize());
}

// Word may leave the object's character out of the result of the EMBED field in the shape's text: the field still
// names the object, which takes the place of the shape's picture.
TEST(ShapePlacer, ObjectShapeShowsTheObjectThatItsFieldNames) {
    CompoundFileWriter file;
    file.Root().CreateStorage(u"ObjectPool")->CreateStorage(u"_7")->CreateStream(u"CONTENTS")->Write(Bytes(9, 1));
    const Bytes container = file.Serialise();
    const Storage root = OpenCompoundFile(container);
    CFObjectReader objects({&root, {}});
    const StoredJpeg stored = JpegStore();
    const Bytes dgg = Drawing(Shape(75, 2049, Opt({{0x4104, 1}}), 0x10), stored.store);
    CFOfficeArt art;
    art.Read({dgg, Anchors({{0, Anchor(2049, 0, 0, 2880, 1440)}}), {}, StreamBytes(stored.document)}, nullptr);
    const CFPictureReader pictures({{}, 0, nullptr, &objects});
    CFShapePlacer placer(art, pictures);
    CFPartBuilder builder;
    placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, {}});
    placer.ReadTextBoxes(TextBoxTable({0, 3, 4}, {2049, 0}));
    u32 width = 0;
    ASSERT_TRUE(placer.SelectTextBox(*placer.NextTextBox(0), width));
    placer.SetEmbeddedObject(ObjectKind::kOle2, 7);
    placer.StoreShapePart(EmptyStoryBlock());

    Vector<HostTextBlock> parts(1);
    parts[0].floatingObjects = builder.Floating();
    placer.PlaceTextBoxes(parts, CFObjectRecord());
    const HostFloatingObject& placed = parts[0].floatingObjects.at(0);
    EXPECT_EQ(placed.head.type, HostItemType::kOleObject);
    EXPECT_EQ(placed.head.width, 2880u);
    EXPECT_EQ(placed.head.scaleX, 100);
    const HostOleHeader header = ByteReader(placed.payload).Read<HostOleHeader>();
    const Storage copy = OpenCompoundFile(ByteSpan(placed.payload).subspan(sizeof(HostOleHeader), header.storageSize));
    EXPECT_NE(copy.OpenStream(u"CONTENTS"), nullptr);
}

}  // namespace
}  // namespace pvword

namespace pvword {
namespace {

Bytes NameOpt(WString name, std::initializer_list<std::pair<u16, u32>> more = {}) {
    name.push_back(0);
    const ByteSpan complex = BytesOf(WStringView(name));
    Vector<std::pair<u16, u32>> properties(more);
    properties.push_back({0xC380, static_cast<u32>(complex.size())});
    Bytes out;
    for (const auto& [id, value] : properties) ByteWriter(out).U16(id).U32(value);
    out.insert(out.end(), complex.begin(), complex.end());
    return ArtRecord(kArtOpt, static_cast<u16>(properties.size()), out, 3);
}

// The names of shapes reach the host through the name list of the part that holds their objects: floating ones in
// their heads, inline ones in their extension records, after the names that the part had; our writer's id prefix
// is taken off.
TEST(ShapePlacer, NamedShapesGiveTheirObjectsNames) {
    const StoredJpeg stored = JpegStore();
    WString prefixed = u"Logo";
    AddShapeIdPrefix(prefixed, 3);
    constexpr u32 kPseudoInline = 0x00010001;
    const Bytes shapes = Concat({Shape(75, 2049, NameOpt(prefixed, {{0x4104, 1}})),
                                 Shape(75, 2050, NameOpt(u"Logo", {{0x4104, 1}, {1343, kPseudoInline}})),
                                 Shape(75, 2051, Opt({{0x4104, 1}}))});
    const Bytes dgg = Drawing(shapes, stored.store);  // the drawing keeps its BLIPs where they are
    const Bytes anchors = Anchors(
        {{0, Anchor(2049, 0, 0, 1440, 720)}, {1, Anchor(2050, 0, 0, 1440, 720)}, {2, Anchor(2051, 0, 0, 1440, 720)}});
    CFOfficeArt art;
    art.Read({dgg, anchors, {}, StreamBytes(stored.document)}, nullptr);
    const CFPictureReader pictures({});
    CFShapePlacer placer(art, pictures);
    CFPartBuilder builder;
    for (const u32 cp : {0u, 1u, 2u}) placer.InsertAnchoredShapes(builder, AnchorContext{false, cp, {}, {}, false, {}});
    Vector<HostTextBlock> parts(1);
    parts[0].names = {u"List text"};
    parts[0].floatingObjects = builder.Floating();
    parts[0].objects = builder.Objects();
    placer.PlaceTextBoxes(parts, CFObjectRecord());
    const HostTextBlock& part = parts[0];
    EXPECT_EQ(part.names, (Vector<WString>{u"List text", u"Logo"}));
    ASSERT_EQ(part.floatingObjects.size(), 2u);
    EXPECT_EQ(part.floatingObjects[0].head.nameId, 2);
    EXPECT_EQ(part.floatingObjects[1].head.nameId, 0);
    ASSERT_EQ(part.objects.size(), 1u);
    EXPECT_EQ(part.objects[0].extension.nameId, 2);
    EXPECT_TRUE(part.flags & HostTextBlockHeader::kObjectExtensions);
    EXPECT_TRUE(part.flags & HostTextBlockHeader::kNames);
}

// A member group whose name says to ignore it is left out with all of its members; its siblings still show.
TEST(ShapePlacer, IgnoredMemberGroupIsLeftOutWithItsMembers) {
    const StoredJpeg stored = JpegStore();
    WString ignored = u"x";
    AddShapeIgnorePrefix(ignored);
    const auto picture = [](u32 spid) {
        return Shape(75, spid,
                     test::Concat({test::ArtRecord(kArtChildAnchor, 0, Rect(0, 0, 500, 500)), Opt({{0x4104, 1}})}));
    };
    const auto groupOwn = [](u32 spid, ByteSpan more) {
        return test::ArtRecord(kArtSpContainer, 0,
                               test::Concat({test::ArtRecord(kArtFspgr, 1, Rect(0, 0, 1000, 1000)),
                                             test::ArtRecord(kArtFsp, 0, Fsp(spid, 0x201), 2),
                                             test::ArtRecord(kArtChildAnchor, 0, Rect(0, 0, 1000, 1000)), more}));
    };
    struct Case {
        const char* what;
        Bytes memberGroupName;
        size_t shown;
    } const cases[] = {
        {"ignored", NameOpt(ignored), 1},
        {"kept", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes memberGroup =
            test::ArtRecord(kArtSpgrContainer, 0, test::Concat({groupOwn(3002, c.memberGroupName), picture(3003)}));
        const Bytes group =
            test::ArtRecord(kArtSpgrContainer, 0, test::Concat({groupOwn(3000, {}), picture(3001), memberGroup}));
        const Bytes dgg = Drawing(group, stored.store);
        const Bytes anchors = Anchors({{0, Anchor(3000, 0, 0, 1000, 1000)}});
        CFOfficeArt art;
        art.Read({dgg, anchors, {}, StreamBytes(stored.document)}, nullptr);
        const CFPictureReader pictures({});
        CFShapePlacer placer(art, pictures);
        CFPartBuilder builder;
        EXPECT_TRUE(placer.InsertAnchoredShapes(builder, AnchorContext{false, 0, {}, {}, false, 0}));
        EXPECT_EQ(builder.Floating().size(), c.shown);
    }
}

}  // namespace
}  // namespace pvword
