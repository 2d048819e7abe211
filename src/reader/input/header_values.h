#pragma once

#include <array>

#include "common/msdoc/fib.h"
#include "platform/base/types.h"

// What a document's file header tells the reader, whichever format it came in.
namespace pvword {

enum class ImportFormatKind : u32 {
    kWord97 = 0,
    kWord6 = 1,
    kWord6FarEast = 2,
    kWinWord2 = 3,
    kWinWord1 = 4,
    kPage128 = 5,
};

// The stories of a document in the order in which their text follows one another.
enum class StoryKind : u32 {
    kMain,
    kFootnotes,
    kHeaders,
    kMacros,
    kAnnotations,
    kEndnotes,
    kTextBoxes,
    kHeaderTextBoxes,
    kEnd,
};
constexpr size_t kStoryCount = static_cast<size_t>(StoryKind::kEnd);

// The locations that later steps read, named as in [MS-DOC] FibRgFcLcb97.
struct StructureLocations {
    FcLcb stshf, plcffndTxt, plcfSed, plcfHdd, plcfBteChpx, plcfBtePapx, sttbfFfn, plcfFldMom, plcfFldHdr, sttbfBkmk,
        plcfBkf, plcfBkl, dop, sttbfAssoc, clx, plcSpaMom, plcSpaHdr, dggInfo, plcftxbxTxt, plcfFldTxbx, plcfHdrtxbxTxt,
        plcffldHdrTxbx, plfLst, plfLfo, sttbListNames;
};

struct DocumentHeader {
    ImportFormatKind kind = ImportFormatKind::kWord97;
    u16 identifier = 0;
    u16 nFib = 0;
    bool complex = false;    // fast-saved: the text lies in pieces
    bool encrypted = false;  // the FIB says the document is encrypted; nothing is deciphered
    u8 envr = 0;
    bool tableStreamIs1Table = false;
    u32 fcMin = 0;
    u32 fcMac = 0;

    std::array<u32, kStoryCount> storyLengths{};
    u32 pnChpFirst = 0, cpnBteChp = 0, pnPapFirst = 0, cpnBtePap = 0;
    StructureLocations at;
    bool newerWriter = false;  // the FIB has a FibRgCswNew

    u32 StoryLength(StoryKind story) const { return storyLengths[static_cast<size_t>(story)]; }
    const char16_t* TableStreamName() const { return tableStreamIs1Table ? u"1Table" : u"0Table"; }
};

// The few document properties ([MS-DOC] Dop) that reading uses.
struct DocumentProperties {
    u16 defaultTabWidth = 720;
    u8 headerFlags = 0;  // grpfIhdt of the older formats
    bool tabForIndent = true;
    bool includeHeader = false;
    bool includeFooter = false;
    bool dontUseHtmlAutoSpacing = false;
    bool facingPages = false;
};

}  // namespace pvword
