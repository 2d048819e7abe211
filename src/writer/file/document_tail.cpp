#include "writer/file/document_tail.h"

#include <cstddef>

namespace pvword::fltexp {

namespace {

// [MS-DOC] 2.9.38 and 2.9.178: a Pcdt holding one PlcPcd of one piece.
struct ClxOfOnePiece {
    u8 clxt;
    le32 lcb;
    std::array<le32, 2> aCp;
    le16 pcdFlags;
    le32 fc;  // FcCompressed with fCompressed 0: the text is UTF-16
    le16 prm;
};
static_assert(sizeof(ClxOfOnePiece) == 21);

constexpr u8 kClxtPcdt = 2;
constexpr u32 kTextStart = 1024;

// The Word 97 Dop, the 2000, 2002 and 2003 extensions after it; the fields that the writer sets, named.
struct Dop {
    le16 flags0;  // fFacingPages 0x1, fWidowControl 0x2, fpc 0x60
    le16 flags2;  // nFtn
    Reserved<4> unused4;
    le16 copts60;
    le16 dxaTab;
    Reserved<40> unused12;
    le16 nEdn;
    le16 flags54;
    Reserved<28> unused56;
    le32 copts;
    Reserved<322> unused88;
    le16 borderFlags;  // fIncludeHeader 0x1000, fIncludeFooter 0x2000 of the page-border options
    Reserved<82> unused412;
    le16 flags494;
    Reserved<8> unused496;
    le32 flags504;
    le32 copts508;
    le32 flags512;
    Reserved<28> unused516;
    Reserved<50> dop2002;
    Reserved<4> flags594;
    u8 flags598;  // fDispBkSpSaved 0x80
    Reserved<13> unused599;
};
static_assert(sizeof(Dop) == 612);
static_assert(offsetof(Dop, flags598) == 598);

constexpr u16 kFacingPages = 0x0001;
constexpr u16 kWidowControlAndFpc = 0x0022;
constexpr u16 kFirstNote = 0x0004;  // nFtn and nEdn 1
// The host's tab stops are all explicit: Word is to add none of its own at a hanging indent (fNoTabForInd).
constexpr u16 kNoTabForIndent = 0x0001;
constexpr u16 kCopts60 = 0xF000 | kNoTabForIndent;
constexpr u16 kFlags54 = 0x1083;
constexpr u32 kCopts = 0x0810F000 | kNoTabForIndent;
constexpr u16 kIncludeHeader = 0x1000;
constexpr u16 kIncludeFooter = 0x2000;
// The page's background shape is shown, as the document was saved; without it readers leave the page colour out.
constexpr u8 kShowBackground = 0x80;

}  // namespace

void WriteClx(WordStream& table, FibImage& fib, u32 lastCp) {
    const ClxOfOnePiece clx{kClxtPcdt, 16, {0, lastCp}, 0, kTextStart, 0};
    fib.SetSlot(FibSlot::kClx, table.End(), sizeof clx);
    table.Append(BytesOf(clx));
}

void WriteDop(WordStream& table, FibImage& fib, const DopSettings& settings) {
    Dop dop{};
    dop.flags0 = kWidowControlAndFpc | (settings.facingPages ? kFacingPages : 0);
    dop.flags2 = kFirstNote;
    dop.copts60 = kCopts60;
    dop.dxaTab = static_cast<u16>(settings.defaultTabInterval);
    dop.nEdn = kFirstNote;
    dop.flags54 = kFlags54;
    dop.copts = kCopts;
    dop.borderFlags =
        (settings.bordersAroundHeader ? kIncludeHeader : 0) | (settings.bordersAroundFooter ? kIncludeFooter : 0);
    dop.flags494 = 2;
    dop.flags504 = 0x11833201;
    dop.copts508 = 0x0810F000;
    dop.flags512 = 0x00000008;
    dop.flags598 = settings.pageColor ? kShowBackground : 0;
    fib.SetSlot(FibSlot::kDop, table.End(), sizeof dop);
    table.Append(BytesOf(dop));
}

}  // namespace pvword::fltexp
