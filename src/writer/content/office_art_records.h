#pragma once

#include <array>

#include "common/msdoc/picture_records.h"
#include "common/msdoc/text_boxes.h"
#include "platform/base/record.h"

// The OfficeArt records ([MS-ODRAW]) and the picture header ([MS-DOC] PICF) that the writer stores pictures with.
namespace pvword::fltexp {

namespace office_art {
constexpr u16 kDggContainer = 0xF000;
constexpr u16 kBStoreContainer = 0xF001;
constexpr u16 kDgContainer = 0xF002;
constexpr u16 kSpgrContainer = 0xF003;
constexpr u16 kSpContainer = 0xF004;
constexpr u16 kFdgg = 0xF006;
constexpr u16 kFbse = 0xF007;
constexpr u16 kFdg = 0xF008;
constexpr u16 kFspgr = 0xF009;
constexpr u16 kFsp = 0xF00A;
constexpr u16 kFopt = 0xF00B;
constexpr u16 kClientTextbox = 0xF00D;
constexpr u16 kClientAnchor = 0xF010;
constexpr u16 kClientData = 0xF011;
constexpr u16 kBlipFirst = 0xF018;  // plus the BLIP type
constexpr u16 kSplitMenuColors = 0xF11E;
constexpr u16 kTertiaryFopt = 0xF122;

constexpr u8 kContainerVersion = 15;

// MSOSPT shape types.
constexpr u16 kRectangle = 1;
constexpr u16 kPictureFrame = 75;
constexpr u16 kTextBox = 202;

// FSP flags: fGroup, fPatriarch, fOleShape, fHaveAnchor, fHaveSpt, fBackground.
constexpr u32 kGroupFlag = 0x001;
constexpr u32 kPatriarchFlag = 0x004;
constexpr u32 kOleShapeFlag = 0x010;
constexpr u32 kShapeFlags = 0xA00;  // fHaveAnchor and fHaveSpt
constexpr u32 kBackgroundFlags = 0xE00;

// Property ids: the 14-bit number, with fBid (a BLIP index) and fComplex (data after the table).
constexpr u16 kBlipFlag = 0x4000;
constexpr u16 kComplexFlag = 0x8000;
constexpr u16 kPib = 0x0104 | kBlipFlag;
constexpr u16 kPibName = 0x0105 | kComplexFlag;
constexpr u16 kPibFlags = 0x0106;
constexpr u16 kLineBooleans = 0x01FF;
constexpr u16 kShapeName = 0x0380 | kComplexFlag;
constexpr u32 kNoLine = 0x00080000;
constexpr u32 kUnanchored = 0x80000000;  // the ClientAnchor of a shape in "Data"
}  // namespace office_art

// [MS-ODRAW] 2.2.40 OfficeArtFSP, after its header.
struct OfficeArtFsp {
    le32 spid;
    le32 flags;
};
static_assert(sizeof(OfficeArtFsp) == 8);

// [MS-ODRAW] 2.2.48 OfficeArtFDGG, after its header; one IDCL per 1024 shape ids follows.
struct OfficeArtFdgg {
    le32 spidMax;
    le32 cidcl;  // IDCLs + 1
    le32 cspSaved;
    le32 cdgSaved;
};
static_assert(sizeof(OfficeArtFdgg) == 16);

struct OfficeArtIdcl {
    le32 dgid;
    le32 cspidCur;
};
static_assert(sizeof(OfficeArtIdcl) == 8);

// [MS-ODRAW] 2.2.49 OfficeArtFDG.
struct OfficeArtFdg {
    le32 csp;
    le32 spidCur;
};
static_assert(sizeof(OfficeArtFdg) == 8);

}  // namespace pvword::fltexp
