/*
 * Names the 16-bit codes that open each entry of a property list, and derives an entry's operand
 * size from its code. The top three bits choose the size, and the next three are the same
 * throughout a group: 1 for paragraphs, 2 for characters, 5 for table rows and 4 for sections.
 * Whoever writes an entry has to put exactly that many operand bytes after the code, or a reader
 * loses its place in the rest of the list.
 */
#pragma once

#include "platform/base/types.h"

// [MS-DOC] 2.6: the sprm codes that the writer puts into paragraph, character, table and section property lists.
namespace pvword::sprm {

// Paragraph properties.
constexpr u16 kPJc80 = 0x2403;
constexpr u16 kPFKeep = 0x2405;
constexpr u16 kPFKeepFollow = 0x2406;
constexpr u16 kPFPageBreakBefore = 0x2407;
constexpr u16 kPIlvl = 0x260A;
constexpr u16 kPIlfo = 0x460B;
constexpr u16 kPChgTabsPapx = 0xC60D;
constexpr u16 kPDxaRight80 = 0x840E;
constexpr u16 kPDxaLeft80 = 0x840F;
constexpr u16 kPDxaLeft180 = 0x8411;
constexpr u16 kPDyaLine = 0x6412;
constexpr u16 kPDyaBefore = 0xA413;
constexpr u16 kPDyaAfter = 0xA414;
constexpr u16 kPChgTabs = 0xC615;
constexpr u16 kPFInTable = 0x2416;
constexpr u16 kPFTtp = 0x2417;
constexpr u16 kPBrcTop80 = 0x6424;
constexpr u16 kPBrcLeft80 = 0x6425;
constexpr u16 kPBrcBottom80 = 0x6426;
constexpr u16 kPBrcRight80 = 0x6427;
constexpr u16 kPBrcBetween80 = 0x6428;
constexpr u16 kPFWidowControl = 0x2431;
constexpr u16 kPFInnerTableCell = 0x244B;
constexpr u16 kPFInnerTtp = 0x244C;
constexpr u16 kPDxaRight = 0x845D;
constexpr u16 kPDxaLeft = 0x845E;
constexpr u16 kPDxaLeft1 = 0x8460;
constexpr u16 kPJc = 0x2461;
constexpr u16 kPHugePapx = 0x6646;
constexpr u16 kPItap = 0x6649;

// Character properties.
constexpr u16 kCFFldVanish = 0x0802;
constexpr u16 kCFData = 0x0806;
constexpr u16 kCFOle2 = 0x080A;
constexpr u16 kCPicLocation = 0x6A03;
// The top three bits of 0x0835 are 0 and those of kCKul (0x2A3E) are 1, yet both mean a one-byte
// operand.
constexpr u16 kCFBold = 0x0835;
constexpr u16 kCFItalic = 0x0836;
constexpr u16 kCFStrike = 0x0837;
constexpr u16 kCFSpec = 0x0855;
constexpr u16 kCFObj = 0x0856;
constexpr u16 kCFNoProof = 0x0875;
constexpr u16 kCIstd = 0x4A30;
constexpr u16 kCKul = 0x2A3E;
constexpr u16 kCIco = 0x2A42;
constexpr u16 kCHps = 0x4A43;
constexpr u16 kCHpsPos = 0x4845;
constexpr u16 kCRgFtc0 = 0x4A4F;
constexpr u16 kCRgFtc1 = 0x4A50;
constexpr u16 kCRgFtc2 = 0x4A51;
constexpr u16 kCLidBi = 0x485F;
constexpr u16 kCShd80 = 0x4866;
constexpr u16 kCRgLid0_80 = 0x486D;
constexpr u16 kCRgLid1_80 = 0x486E;
constexpr u16 kCCv = 0x6870;
constexpr u16 kCShd = 0xCA71;
constexpr u16 kCRgLid0 = 0x4873;
constexpr u16 kCRgLid1 = 0x4874;

// Table row properties.
constexpr u16 kTFCantSplit = 0x3403;
constexpr u16 kTTableHeader = 0x3404;
constexpr u16 kTTableBorders80 = 0xD605;
constexpr u16 kTDxaGapHalf = 0x9602;
constexpr u16 kTDyaRowHeight = 0x9407;
constexpr u16 kTDefTable = 0xD608;
constexpr u16 kTDefTableShd80 = 0xD609;
// One shading sprm holds at most 22 cells: kTDefTableShd takes the first 22, kTDefTableShd2nd
// cells 23 to 44 and this one the rest, though its code is the lowest of the three.
constexpr u16 kTDefTableShd3rd = 0xD60C;
constexpr u16 kTDefTableShd = 0xD612;
constexpr u16 kTTableBorders = 0xD613;
constexpr u16 kTTableWidth = 0xF614;
constexpr u16 kTDefTableShd2nd = 0xD616;
constexpr u16 kTCellTopColor = 0xD61A;
constexpr u16 kTCellLeftColor = 0xD61B;
constexpr u16 kTCellBottomColor = 0xD61C;
constexpr u16 kTCellRightColor = 0xD61D;
constexpr u16 kTCellPadding = 0xD632;
constexpr u16 kTCellPaddingDefault = 0xD634;

// Section properties.
constexpr u16 kSFEvenlySpaced = 0x3005;
constexpr u16 kSBkc = 0x3009;
constexpr u16 kSFTitlePage = 0x300A;
constexpr u16 kSCcolumns = 0x500B;
constexpr u16 kSDxaColumns = 0x900C;
constexpr u16 kSFPgnRestart = 0x3011;
constexpr u16 kSDyaHdrTop = 0xB017;
constexpr u16 kSDyaHdrBottom = 0xB018;
constexpr u16 kSLBetween = 0x3019;
constexpr u16 kSPgnStart97 = 0x501C;
constexpr u16 kSBOrientation = 0x301D;
constexpr u16 kSXaPage = 0xB01F;
constexpr u16 kSYaPage = 0xB020;
constexpr u16 kSDxaLeft = 0xB021;
constexpr u16 kSDxaRight = 0xB022;
constexpr u16 kSDyaTop = 0x9023;
constexpr u16 kSDyaBottom = 0x9024;
constexpr u16 kSBrcTop80 = 0x702B;
constexpr u16 kSBrcLeft80 = 0x702C;
constexpr u16 kSBrcBottom80 = 0x702D;
constexpr u16 kSBrcRight80 = 0x702E;
constexpr u16 kSPgbProp = 0x522F;
// 0xF203 >> 13 is 7, a three-byte operand: the column's index in one byte, then its width in two.
// kSDxaColSpacing is laid out alike.
constexpr u16 kSDxaColWidth = 0xF203;
constexpr u16 kSDxaColSpacing = 0xF204;
constexpr u16 kSBrcTop = 0xD234;
constexpr u16 kSBrcLeft = 0xD235;
constexpr u16 kSBrcBottom = 0xD236;
constexpr u16 kSBrcRight = 0xD237;
// Takes four bytes (0x7044 >> 13 is 3), where kSPgnStart97 takes two (0x501C >> 13 is 2).
constexpr u16 kSPgnStart = 0x7044;

// [MS-DOC] 2.2.5.1: the spra bits of a sprm tell how long its operand is; 6 means a length byte (or word) leads it.
constexpr unsigned OperandSize(u16 code) {
    // A 16-bit code shifted by 13 is at most 7, so the index stays inside the table. A result of 0
    // does not mean that there is no operand: for kSBrcTop, 0xD234 >> 13 is 6, and the length has
    // to be read from the list itself.
    constexpr unsigned kSizes[8] = {1, 1, 2, 4, 2, 2, 0, 3};
    return kSizes[code >> 13];
}

}  // namespace pvword::sprm
