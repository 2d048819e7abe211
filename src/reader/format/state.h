#pragma once

#include <array>

#include "common/limits.h"
#include "common/msdoc/cell.h"
#include "common/msdoc/shading.h"
#include "frame/thread_record.h"
#include "platform/base/types.h"

// The reader's formatting state: the properties in force at one point of a document. Field names are those of the
// [MS-DOC] PAP, CHP, PIC, SEP and TAP. Lengths are twips; colours are COLORREF values, kAutoColor meaning automatic.
// Each part is a plain record whose member initialisers are its reset values, so that the parts are reset and
// copied one by one: a paragraph that does not change the row or the section does not pay for them.
namespace pvword {

// The parts of a state, as the bits of a reset mask and of a property list's group filter.
enum StatePart : u8 {
    kParagraphPart = 1,
    kCharacterPart = 2,
    kPicturePart = 4,
    kSectionPart = 8,
    kTableRowPart = 16,
    kAllParts = 31,
};

// The four script classes of a character, which index the fonts of CWChp and of the defaults.
enum FontSlot : u8 { kAsciiFont = 0, kEastAsianFont = 1, kOtherFont = 2, kComplexFont = 3 };

constexpr u16 kNoLanguage = 0x0400;
// The ilfo of a paragraph numbered the way of the older formats (ANLD).
constexpr u16 kLegacyListIlfo = 2047;

// [MS-DOC] TBD, and the tab stops of a paragraph.
struct CWTabs {
    i16 itbdMac = 0;
    std::array<i16, kMaxTabStops> rgdxaTab{};  // ascending
    std::array<u8, kMaxTabStops> rgtbd{};
};

struct CWPap {
    u16 istd = 0;
    u8 jc = 0;  // 0 left, 1 centre, 2 right, 3 justified
    u8 fKeep = 0, fKeepFollow = 0, fPageBreakBefore = 0;
    u8 pc = 0;  // frame anchors: kPcVert, kPcHorz
    u8 brcp = 0, brcl = 0;
    u8 fBiDi = 0;
    u8 ilvl = 0;
    u8 fNoLnn = 0;
    u16 ilfo = 0;  // 0 none, kLegacyListIlfo
    u8 fSideBySide = 0;
    u8 fNoAutoHyph = 0;
    u8 fWidowControl = 1;
    i32 dxaRight = 0, dxaLeft = 0, dxaLeft1 = 0;
    i16 dyaLine = 240, fMultLinespace = 1;
    u32 dyaBefore = 0, dyaAfter = 0;
    u8 fCrLf = 0, fUsePgsuSettings = 0, fAdjustRight = 0;
    u8 fKinsoku = 0, fWordWrap = 0, fOverflowPunct = 0, fTopLinePunct = 0, fAutoSpaceDE = 0, fAutoSpaceDN = 0;
    u16 wAlignFont = 0;
    u16 frameTextFlow = 0;
    u8 fInTable = 0;
    u8 fTtp = 0;  // the mark ends a table row
    u8 wr = 0;
    u8 fLocked = 0;
    // dxaAbs of kFrameCentre and below name the positions relative to the margins.
    i32 dxaAbs = 0, dyaAbs = 0, dxaWidth = 0;
    Brc80 brcTop, brcLeft, brcBottom, brcRight, brcBetween, brcBar;
    i32 dxaFromText = 0, dyaFromText = 0;
    u16 wHeightAbs = 0;
    u16 dcs = 0;
    u8 lvl = 9;  // outline level; 9 is body text
    u8 fNumRMIns = 0;
    std::array<u8, 84> anld{};  // [MS-DOC] ANLD
    u8 nLvlAnm = 0;             // the ANLD's level: 1 to 9 outline, 10 numbered, 11 bulleted, 12 continued
    u16 fPropRMark = 0, ibstPropRMark = 0;
    u32 dttmPropRMark = 0;
    std::array<u8, 128> numrm{};  // [MS-DOC] NUMRM
    CWTabs tabs;
    u16 shd80 = 0;  // [MS-DOC] SHD80
    Shd shd = Shd{};
    i32 itap = 0;  // table depth
    u8 fInnerTableCell = 0, fInnerTtp = 0;
    u8 fDyaBeforeAuto = 0, fDyaAfterAuto = 0;
    u32 tableCellFlags = 0;  // for the table builder at a cell mark

    static constexpr BitField kPcVert{4, 2};
    static constexpr BitField kPcHorz{6, 2};
    static constexpr i32 kFrameCentre = -4, kFrameRight = -8, kFrameInside = -12, kFrameOutside = -16;
};

struct CWChp {
    u8 fBold = 0, fItalic = 0, fOutline = 0, fFldVanish = 0, fSmallCaps = 0, fCaps = 0, fVanish = 0, fRMarkDel = 0,
       fRMark = 0, fSpec = 0, fStrike = 0, fObj = 0, fShadow = 0, fLowerCase = 0, fData = 0, fOle2 = 0, fEmboss = 0,
       fImprint = 0, fDStrike = 0;
    u8 fUsePgsuSettings = 1;
    u8 fBoldBi = 0, fItalicBi = 0, fBiDi = 0, fDiacColor = 0;
    std::array<u16, 4> ftc{};  // by FontSlot: ftcAscii, ftcFE, ftcOther, ftcBi
    u16 hps = 20, hpsBi = 20;  // half-points
    i32 dxaSpace = 0;
    u8 iss = 0;  // 0 normal, 1 superscript, 2 subscript
    u8 kul = 0;
    u8 ico = 0, icoBi = 0;  // Word colour indexes, 0 to 16
    i16 hpsPos = 0;
    u16 lidDefault80 = kNoLanguage, lidFE80 = kNoLanguage, lidBi = kNoLanguage;
    u8 idctHint = 0;
    u16 wCharScale = 100;
    u32 fcPic = 0xFFFFFFFF;  // in the "Data" stream; none
    u16 ibstRMark = 0, ibstRMarkDel = 0;
    u32 dttmRMark = 0, dttmRMarkDel = 0;
    u16 istd = 10;  // the default paragraph font
    u16 ftcSym = 0, xchSym = 0;
    u16 idslRMReason = 0, idslReasonDel = 0, hresi = 0;
    u16 hpsKern = 0;
    u8 icoHighlight = 0;
    u8 fHighlight = 0;
    u8 chs = 0;  // of the older formats
    u16 fPropRMark = 0, ibstPropRMark = 0;
    u32 dttmPropRMark = 0;
    u8 sfxtText = 0;
    u8 fDispFldRMark = 0;
    u16 ibstDispFldRMark = 0;
    u32 dttmDispFldRMark = 0;
    std::array<u16, 16> xstDispFldRMark{};
    Brc80 brc80;
    u16 chsFtc = 0;
    u16 shd80 = 0;
    Shd shd = Shd{};
    u32 cv = kAutoColor, cvBi = kAutoColor;
    u16 lidDefault = kNoLanguage, lidFE = kNoLanguage;
};

struct CWPic {
    u16 mx = 0, my = 0;  // per mille
    i16 dxaCropLeft = 0, dyaCropTop = 0, dxaCropRight = 0, dyaCropBottom = 0;
    u16 brcl = 0;  // low 4 bits
    Brc80 brcTop, brcLeft, brcBottom, brcRight;
};

struct CWSep {
    u8 bkc = 2;  // 0 continuous, 1 new column, 2 new page, 3 even page, 4 odd page
    u8 fTitlePage = 0, fAutoPgn = 0, nfcPgn = 0, fUnlocked = 0, cnsPgn = 0, fPgnRestart = 0;
    u8 fEndnote = 1;
    u8 lnc = 0, grpfIhdt = 0;
    u16 nLnnMod = 0;
    i32 dxaLnn = 0;
    u16 dxaPgn = 720, dyaPgn = 720;
    u8 fLBetween = 0, vjc = 0;
    u16 dmBinFirst = 0, dmBinOther = 0, dmPaperReq = 0;
    Brc brcTop, brcLeft, brcBottom, brcRight;
    u16 fPropRMark = 0, ibstPropRMark = 0;
    u32 dttmPropRMark = 0;
    i32 dxtCharSpace = 0;
    u32 dyaLinePitch = 0;
    u16 clm = 0;
    u8 dmOrientPage = 1;  // 1 portrait, 2 landscape
    u8 iHeadingPgn = 0;
    u32 pgnStart = 0;
    u16 lnnMin = 0, wTextFlow = 0;
    u16 pgbProp = 0;
    u32 xaPage = 12240, yaPage = 15840;
    u32 xaPageNUp = 12240, yaPageNUp = 15840;  // set with the defaults only
    u32 dxaLeft = 1800, dxaRight = 1800;
    u32 dyaTop = 1440, dyaBottom = 1440;
    u32 dzaGutter = 0;
    u32 dyaHdrTop = 720, dyaHdrBottom = 720;
    u16 ccolM1 = 0;  // columns minus one, below kMaxColumns
    u8 fEvenlySpaced = 1;
    i32 dxaColumns = 720;
    std::array<u32, kMaxColumns> rgdxaColumnWidth{};
    std::array<u32, kMaxColumns> rgdxaColumnSpacing{};
    std::array<u8, 212> olstAnm{};  // [MS-DOC] OLST

    static constexpr BitField kPgbApplyTo{0, 3};
    static constexpr BitField kPgbOffsetFrom{5, 3};

    // The section defaults, with the page of the document defaults when there are any.
    void Reset(const DocumentDefaults* defaults);
};

// Cell padding: a unit (kPaddingTwips) and a width.
struct CWPadding {
    u8 fts = 0;
    u16 w = 0;

    static constexpr u8 kPaddingTwips = 3;
};

struct CWTap {
    u16 jc = 0;
    i32 dxaGapHalf = 0;
    i32 dyaRowHeight = 0;  // negative: exact
    u8 rowFlags = 0;
    u8 fTableHeader = 0;
    u32 tlp = 0;
    u32 htmlProps = 0;
    u16 itcMac = 0;  // at most kMaxCellsPerRow
    std::array<i16, kMaxCellsPerRow + 1> rgdxaCenter{};
    std::array<Tc, kMaxCellsPerRow> rgtc{};
    std::array<Shd, kMaxCellsPerRow> rgshd{};
    std::array<Brc, 6> rgbrcTable{};        // top, left, bottom, right, inside horizontal, inside vertical
    std::array<CWPadding, 4> padDefault{};  // top, left, bottom, right
    std::array<std::array<CWPadding, 4>, kMaxCellsPerRow> rgpad{};

    static constexpr u8 kCantSplit = 0x2;
};

// No virtual operations: copying a state is copying its parts.
struct CWState {
    CWPap pap;
    CWChp chp;
    CWPic pic;
    CWSep sep;
    CWTap tap;
    const DocumentDefaults* defaults = nullptr;

    // Resets the parts that the mask names (StatePart bits).
    void Reset(u8 mask);
};

}  // namespace pvword
