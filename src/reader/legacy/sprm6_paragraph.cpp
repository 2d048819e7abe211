/*
 * Applies the Word 6/95 paragraph sprms through two tables. kParagraph6 ties codes to handlers
 * that convert the operand into the target's pap, with operand bytes past the end read as 0.
 * kAliases only translates a one-byte code into the Word 97 code whose meaning it shares, and it
 * covers character, picture, section and table sprms as well as paragraph ones. Both tables must
 * be strictly sorted by code, which is checked at compile time, and are handed out as spans.
 */
#include <algorithm>

#include "common/msdoc/border.h"
#include "common/msdoc/sprm.h"
#include "reader/legacy/sprm6_call.h"

// Word 6/95 paragraph sprms, and the table of the sprms that keep their Word 97 meaning.
namespace pvword {
namespace {

constexpr size_t kAnldFixedSize = 20;   // [MS-DOC] ANLD before its text
constexpr size_t kAnldTextLength = 32;  // characters
constexpr size_t kShortestAnld6 = 52;   // the fixed part and 32 8-bit characters
constexpr u8 kFirstHeadingStc = 246, kLastHeadingStc = 254;

void IstdPermute(Sprm6Call& call) {
    // A shorter operand ends the list here, before the Word 97 interpreter sees it.
    if (call.operand.size() < 6) {
        call.stop = true;
        return;
    }
    call.ApplyAs(sprm::kPIstdPermute);
}

// WinWord 1.x/2.0 count heading levels down from style code 254 ("heading 1").
void IncLvl(Sprm6Call& call) {
    if (!call.Settings().OldFormat()) return call.ApplyAs(sprm::kPIncLvl);
    CWPap& pap = call.target.pap;
    // In these formats istd holds a style code; one outside 246 to 254 is no heading and stays as
    // it is.
    if (pap.istd < kFirstHeadingStc || pap.istd > kLastHeadingStc) return;
    // The operand is signed and a deeper level has a lower code: 254 with operand 1 gives 253, and
    // 253 with operand 255 (-1) gives 254 again. The clamp holds 246 with operand 1 at 246.
    const i32 stc = pap.istd - static_cast<i8>(call.Byte());
    pap.istd = static_cast<u16>(std::clamp<i32>(stc, kFirstHeadingStc, kLastHeadingStc));
}

// The ANLD's text: 8-bit characters, or 16-bit ones in the Far-East files, widened into the record's 32 slots.
void Anld(Sprm6Call& call) {
    // Unlike IstdPermute, a short operand doesn't end the list; the sprm is skipped and the old
    // anld stays.
    if (call.operand.size() < kShortestAnld6) return;
    // The 84 bytes are the 20 fixed ones and 32 slots of two bytes. Clearing them first leaves
    // zeros after a text shorter than the one before.
    std::array<u8, 84>& anld = call.target.pap.anld;
    anld.fill(0);
    std::copy_n(call.operand.begin(), kAnldFixedSize, anld.begin());
    const size_t width = call.Settings().FarEast() ? 2 : 1;
    const ByteSpan text = call.operand.subspan(kAnldFixedSize);
    // Bytes 1 and 2 are two lengths whose texts are stored one after the other, so 3 and 2 give 5
    // characters. The sum can exceed both the slots and the operand: a Far-East operand of 52
    // bytes has 32 bytes of text, thus at most 16 characters.
    const size_t count = std::min({size_t{call.At(1)} + call.At(2), kAnldTextLength, text.size() / width});
    for (size_t i = 0; i < count; ++i) {
        // Each slot is stored low byte first, so the 8-bit character 0x41 becomes 0x41, 0x00.
        anld[kAnldFixedSize + 2 * i] = text[width * i];
        anld[kAnldFixedSize + 2 * i + 1] = width == 2 ? text[width * i + 1] : 0;
    }
}

void NLvlAnm(Sprm6Call& call) { call.target.pap.nLvlAnm = call.Byte(); }

void BarBorder10(Sprm6Call& call) {
    // Unlike the borders below, this conversion depends on the screen's vertical dpi from the
    // settings.
    call.target.pap.brcBar = ConvertBrc2ToBrc80(call.Word(), static_cast<i32>(call.Settings().dpiY));
}

// The field is a template argument, so each of the six borders gets a plain function that fits
// Sprm6Apply.
template <Brc80 CWPap::*kField>
void Border6(Sprm6Call& call) {
    call.target.pap.*kField = ConvertBrc6ToBrc80(call.Word());
}

constexpr std::array kParagraph6 = std::to_array<Sprm6Handler>({
    {3, IstdPermute},
    {4, IncLvl},
    {12, Anld},
    {13, NLvlAnm},
    {35, BarBorder10},
    {38, Border6<&CWPap::brcTop>},
    {39, Border6<&CWPap::brcLeft>},
    {40, Border6<&CWPap::brcBottom>},
    {41, Border6<&CWPap::brcRight>},
    {42, Border6<&CWPap::brcBetween>},
    {43, Border6<&CWPap::brcBar>},
});

using namespace sprm;

// A Word 97 code may appear twice, as kPDxaFromText does for 36 and 49, but a one-byte code may
// not. Codes that have a handler in one of the three groups are left out here.
constexpr std::array kAliases = std::to_array<Sprm6Alias>({
    {2, kPIstd},
    {5, kPJc80},
    {6, kPFSideBySide},
    {7, kPFKeep},
    {8, kPFKeepFollow},
    {9, kPFPageBreakBefore},
    {10, kPBrcl},
    {11, kPBrcp},
    {14, kPFNoLineNumb},
    {15, kPChgTabsPapx},
    {16, kPDxaRight80},
    {17, kPDxaLeft80},
    {18, kPNest80},
    {19, kPDxaLeft180},
    {20, kPDyaLine},
    {21, kPDyaBefore},
    {22, kPDyaAfter},
    {23, kPChgTabs},
    {24, kPFInTable},
    {25, kPFTtp},
    {26, kPDxaAbs},
    {27, kPDyaAbs},
    {28, kPDxaWidth},
    {29, kPPc},
    {30, kPBrcTop10},
    {31, kPBrcLeft10},
    {32, kPBrcBottom10},
    {33, kPBrcRight10},
    {34, kPBrcBetween10},
    {36, kPDxaFromText},
    {37, kPWr},
    {44, kPFNoAutoHyph},
    {45, kPWHeightAbs},
    {46, kPDcs},
    {47, kPShd80},
    {48, kPDyaFromText},
    {49, kPDxaFromText},
    {50, kPFLocked},
    {51, kPFWidowControl},
    {64, kPFBiDi},
    {69, kCIbstRMark},
    {70, kCDttmRMark},
    {72, kCIdslRMark},
    {80, kCIstd},
    {81, kCIstdPermute},
    {83, kCPlain},
    {94, kCKul},
    {95, kCSizePos},
    {96, kCDxaSpace},
    {98, kCIco},
    {99, kCHps},
    {101, kCHpsPos},
    {102, kCHpsPosAdj},
    {104, kCIss},
    {107, kCHpsKern},
    {109, kCHpsMul},

    {117, kCFSpec},
    {118, kCFObj},
    {119, kPicBrcl},
    {131, kScnsPgn},
    {132, kSiHeadingPgn},
    {136, kSDxaColWidth},
    {137, kSDxaColSpacing},
    {138, kSFEvenlySpaced},
    {139, kSFProtected},
    {140, kSDmBinFirst},
    {141, kSDmBinOther},
    {142, kSBkc},
    {143, kSFTitlePage},
    {144, kSCcolumns},
    {145, kSDxaColumns},
    {146, kSFAutoPgn},
    {147, kSNfcPgn},
    {148, kSDyaPgn},
    {149, kSDxaPgn},
    {150, kSFPgnRestart},
    {151, kSFEndnote},
    {152, kSLnc},
    {153, kSGprfIhdt},
    {154, kSNLnnMod},
    {155, kSDxaLnn},
    {156, kSDyaHdrTop},
    {157, kSDyaHdrBottom},
    {158, kSLBetween},
    {159, kSVjc},
    {160, kSLnnMin},
    {161, kSPgnStart97},
    {162, kSBOrientation},
    {164, kSXaPage},
    {165, kSYaPage},
    {166, kSDxaLeft},
    {167, kSDxaRight},
    {168, kSDyaTop},
    {169, kSDyaBottom},
    {170, kSDzaGutter},
    {171, kSDmPaperReq},
    {182, kTJc90},
    {183, kTDxaLeft},
    {185, kTFCantSplit},
    {186, kTTableHeader},
    {189, kTDyaRowHeight},
    {191, kTDefTableShd80},
    {192, kTTlp},
    {194, kTInsert},
    {195, kTDelete},
    {197, kTMerge},
    {198, kTSplit},
    {200, kTSetShd80},
});

// Each table is checked by itself, so a code entered in both would still compile.
static_assert(StrictlySortedByCode(kParagraph6) && StrictlySortedByCode(kAliases));

}  // namespace

std::span<const Sprm6Handler> Paragraph6Sprms() { return kParagraph6; }
// The span points into a table with static storage, so it stays valid for the whole run.
std::span<const Sprm6Alias> Sprm6Aliases() { return kAliases; }

}  // namespace pvword
