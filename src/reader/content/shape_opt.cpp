/*
 * Turns a shape's property table into the fields and flags of an FI_SHAPE. The fixed-size entries
 * stand first and the data of the complex ones follows in the same order, so ReadShapeOpt reads
 * the entries, then walks them while taking each payload from the rest. Simple values go through
 * ApplySimple, which converts lengths to twips and passes flag words to Apply; of the complex ones
 * only two names are kept. An absent property leaves what the caller set.
 */
#include <algorithm>

#include "common/msdoc/picture_records.h"
#include "common/shape_name.h"
#include "reader/content/office_art.h"

// [MS-ODRAW] 2.3 the properties of a shape that the host can show.
namespace pvword {
namespace {

enum ShapeProperty : u32 {
    kTextLeft = 129,  // to kTextBottom, 132
    kTextBottom = 132,
    kPib = 260,
    kPibName = 261,
    kPictureId = 267,
    kFillType = 384,
    kFillColor = 385,
    kFillOpacity = 386,
    kFillBooleans = 447,
    kLineWidth = 459,
    kLineBooleans = 511,
    kShapeBooleans = 831,
    kWzName = 896,
    kWrapLeft = 900,  // to kWrapBottom, 903
    kWrapBottom = 903,
    kPosH = 911,
    kPosRelH = 912,
    kPosV = 913,
    kPosRelV = 914,
    kGroupBooleans = 959,
    kDiagramBooleans = 1343,
};

constexpr u16 kBlipFlag = 0x4000;
constexpr u32 kOpaque = 0x10000;

// A boolean property: a use bit tells whether its value bit counts.
struct BooleanProperty {
    u32 use;
    u32 value;
    u32 flag;
};
// In each of these the use bit lies 16 above its value bit.
constexpr BooleanProperty kFilled{1u << 20, 1u << 4, FI_SHAPE::kFilled};
constexpr BooleanProperty kLine{1u << 19, 1u << 3, FI_SHAPE::kHasLine};
constexpr BooleanProperty kBackground{1u << 16, 1u << 0, FI_SHAPE::kBackground};
constexpr BooleanProperty kBehindDocument{1u << 21, 1u << 5, FI_SHAPE::kBehindText};
constexpr BooleanProperty kLayoutInCell{1u << 31, 1u << 15, FI_SHAPE::kLayoutInCell};
constexpr BooleanProperty kPseudoInline{1u << 16, 1u << 0, FI_SHAPE::kPseudoInline};

// Without the use bit the flag keeps its state: for kFilled, 0x100000 clears it, 0x100010 sets it
// and 0x10 alone changes nothing.
void Apply(FI_SHAPE& shape, BooleanProperty property, u32 value) {
    if (value & property.use) shape.Set(property.flag, (value & property.value) != 0);
}

// Rounds to the nearest twip of 635 EMU: 9525 gives 15, 317 gives 0, 318 gives 1. The sum is
// 64-bit because adding 317 could wrap a u32.
u32 EmuToTwips(u32 emu) { return static_cast<u32>((u64{emu} + 317) / 635); }

// An odd last byte is cut off first: 7 bytes are read as three UTF-16 units.
WString NameIn(ByteSpan complex) { return Utf16UpToNul(complex.first(complex.size() & ~size_t{1})); }

// The ignore test sees the name before its id prefix is stripped; an empty or ignored name leaves
// shape.name unchanged.
void ApplyName(FI_SHAPE& shape, ByteSpan complex) {
    WString name = NameIn(complex);
    if (name.empty()) return;
    if (IsIgnoredShapeName(name)) return shape.Set(FI_SHAPE::kDropped, true);
    StripShapeIdPrefix(name);
    shape.name = std::move(name);
}

void ApplySimple(FI_SHAPE& shape, const ArtProperty& property) {
    const u32 number = property.Number(), value = property.value;
    if (number >= kTextLeft && number <= kTextBottom) shape.textMargins[number - kTextLeft] = EmuToTwips(value);
    if (number >= kWrapLeft && number <= kWrapBottom) shape.wrapDistances[number - kWrapLeft] = EmuToTwips(value);
    switch (number) {
        case kPib:
            if (property.id & kBlipFlag) shape.blipIndex = value;
            break;
        case kPictureId:
            // Depends on the kind set before the table is read: a shape still kDrawn stays so.
            if (shape.kind != FI_SHAPE::kDrawn) shape.kind = FI_SHAPE::kOleObject;
            break;
        case kFillType: shape.fillType = value; break;
        case kFillColor: shape.fillColor = value; break;
        case kFillOpacity: shape.opacity = std::min(value, kOpaque); break;
        case kFillBooleans: Apply(shape, kFilled, value); break;
        case kLineWidth: shape.lineWidth = EmuToTwips(value); break;
        case kLineBooleans: Apply(shape, kLine, value); break;
        case kShapeBooleans: Apply(shape, kBackground, value); break;
        case kPosH: shape.posh = value; break;
        case kPosRelH: shape.posrelh = value; break;
        case kPosV: shape.posv = value; break;
        case kPosRelV: shape.posrelv = value; break;
        case kGroupBooleans:
            Apply(shape, kBehindDocument, value);
            Apply(shape, kLayoutInCell, value);
            break;
        case kDiagramBooleans: Apply(shape, kPseudoInline, value); break;
        default: break;
    }
}

}  // namespace

void ReadShapeOpt(FI_SHAPE& shape, ByteReader table, u32 count) {
    const u32 fitting = static_cast<u32>(std::min<size_t>(count, table.Remaining() / sizeof(ArtProperty)));
    const Vector<ArtProperty> properties = table.ReadArray<ArtProperty>(fitting);
    for (const ArtProperty& property : properties) {
        if (!property.Complex()) {
            ApplySimple(shape, property);
            continue;
        }
        // A length beyond the remaining bytes ends the reading; what earlier entries set stays.
        if (property.value > table.Remaining()) return;  // the last one may fill the record exactly
        // Taken even when the property is not used, since the next payload starts right after it.
        const ByteSpan complex = table.Take(property.value);
        if (property.Number() == kPibName) shape.pictureName = NameIn(complex);
        if (property.Number() == kWzName) ApplyName(shape, complex);
    }
}

}  // namespace pvword
