/*
 * Reads the header of the 128-byte-page format and its formatted pages, and translates its
 * shading. ReadPage128Header turns page numbers into byte ranges and fills the shared
 * DocumentHeader; its first page numbers tell where the pages for Page128Fkp::Read begin. In such
 * a page FindRun leads from a file position to a run and Property from the run to its block, which
 * the block decoders then interpret.
 */
#include "reader/legacy/page128_format.h"

#include <algorithm>

#include "common/code_page.h"
#include "common/msdoc/colour.h"
#include "common/msdoc/shading.h"
#include "platform/base/byte_reader.h"
#include "reader/input/run_search.h"

namespace pvword {
namespace {

// Offsets of the header fields that are read.
enum HeaderOffset : size_t {
    kFcMac = 14,
    kParagraphPage = 18,
    kBookmarkPage = 22,
    kSectionPage = 24,
    kSectionEndPage = 26,
    kSummaryPage = 28,
    kSummaryEndPage = 106,
    kTabWidth = 112,
    kFlags = 116,
    kBookmarkEndPage = 120,
    kCodePage = 126,
};
constexpr u16 kUnreadVariant = 0x200;
constexpr u16 kNoSummary = 0xFFFF;
constexpr u32 kDefaultCodePage = 437;

// The runs start after fcFirst and must end before the count byte, so a page holds at most 20: 4 +
// 6 * 20 = 124 fits in 127, one more would not.
constexpr size_t kFodSize = 6, kFodsAt = 4, kCountAt = kPage128Size - 1;
constexpr u16 kNoProperty = 0xFFFF;

// A block of pages from `first` up to `end`, when it holds any.
FcLcb PageBlock(u32 first, u32 end) {
    // The end page is exclusive, and an end at or before the start gives an empty block. The page
    // numbers come from u16 fields, so the products fit in a u32.
    return end > first ? FcLcb{first * kPage128Size, (end - first) * kPage128Size} : FcLcb{};
}

// The format's eight colours as Word colour indexes: black, red, dark green, blue, dark magenta, magenta, yellow,
// white.
constexpr std::array<u8, 8> kColourIco = {1, 6, 11, 2, 12, 5, 7, 8};

Colorref ColourOf(u32 colour) { return colour < kColourIco.size() ? ColorOfIco(kColourIco[colour]) : kAutoColor; }

// [MS-DOC] Ipat codes of the shading percentages in steps of 2.5 %, from 2.5 % to solid.
constexpr std::array<u8, 41> kIpatOfStep = {35, 35, 2,  36, 3,  37, 38, 39, 4,  40, 5,  41, 6,  42,
                                            43, 44, 7,  45, 46, 47, 8,  48, 49, 50, 9,  51, 52, 53,
                                            10, 54, 11, 55, 12, 56, 57, 58, 13, 59, 60, 61, 1};

}  // namespace

Page128Header ReadPage128Header(ByteSpan file, DocumentHeader& header) {
    const ByteReader fields(ByteReader(file, ErrorCode::kRead).Take(kPage128Size));
    Require((fields.At(kFlags).U16() & kUnreadVariant) == 0, ErrorCode::kUnsupported);
    Page128Header page;
    page.fcMac = fields.At(kFcMac).U32();
    // Text starts at 128, so this also keeps the story length below from wrapping. An end of
    // exactly 128 is an empty text.
    Require(page.fcMac >= kPage128Size, ErrorCode::kNotADocument);
    // The first page boundary at or after the text's end: fcMac 300 gives 427 / 128 = 3. The sum
    // is done in 64 bits, since fcMac may be near the top of a u32.
    page.firstCharacterPage = static_cast<u32>((u64{page.fcMac} + kPage128Size - 1) / kPage128Size);
    page.firstParagraphPage = fields.At(kParagraphPage).U16();
    const u16 codePage = fields.At(kCodePage).U16();
    page.codePage = codePage == 0 ? kDefaultCodePage : codePage;
    Require(IsSupportedCodePage(page.codePage), ErrorCode::kUnsupported);
    page.sectionTable = PageBlock(fields.At(kSectionPage).U16(), fields.At(kSectionEndPage).U16());
    const u16 summaryEnd = fields.At(kSummaryEndPage).U16();
    if (summaryEnd != kNoSummary) page.summary = PageBlock(fields.At(kSummaryPage).U16(), summaryEnd);
    const u16 bookmarkPage = fields.At(kBookmarkPage).U16(), bookmarkEnd = fields.At(kBookmarkEndPage).U16();
    // The end page counts only when the low byte of the flag word is not 0; otherwise the block
    // stays empty.
    if ((fields.At(kFlags).U16() & 0xFF) != 0 && bookmarkEnd != 0)
        page.bookmarks = PageBlock(bookmarkPage, bookmarkEnd);
    page.defaultTabWidth = fields.At(kTabWidth).U16();
    header.complex = false;
    header.fcMin = kPage128Size;
    header.fcMac = page.fcMac;
    header.storyLengths = {};
    // The text is 8-bit, so its byte count is its character count. All of it goes to the first
    // story, the others being cleared just before.
    header.storyLengths[0] = page.fcMac - kPage128Size;
    return page;
}

Page128Fkp Page128Fkp::Read(ByteSpan file, u32 page) {
    Page128Fkp fkp;
    CopyBytes(fkp.m_bytes, ByteReader(file, ErrorCode::kRead).Seek(u64{page} * kPage128Size).Take(kPage128Size));
    fkp.m_number = page;
    fkp.m_runCount = fkp.m_bytes[kCountAt];
    // FcAt relies on this check: with 1 to 20 runs, each index up to m_runCount lies inside the
    // page.
    Require(fkp.m_runCount != 0 && kFodsAt + kFodSize * fkp.m_runCount <= kCountAt, ErrorCode::kDamaged);
    return fkp;
}

// fcFirst, then each FOD's fcLim.
u32 Page128Fkp::FcAt(u32 index) const {
    // One run's limit is the next one's start, so n runs have n + 1 positions. Index 0 is at byte
    // 0, 1 at 4, 2 at 10.
    return ByteReader(m_bytes).At(index == 0 ? 0 : kFodsAt + kFodSize * (index - 1)).U32();
}

// These pages are searched run by run, whether or not their positions ascend.
std::optional<u32> Page128Fkp::FindRun(u32 fc) const {
    return pvword::FindRun(fc, m_runCount, RunOrder::kUnchecked, [this](u32 index) { return FcAt(index); });
}

// The result points into m_bytes, so it is valid only as long as this page object lives unchanged.
ByteSpan Page128Fkp::Property(u32 run) const {
    const u16 bfprop = ByteReader(m_bytes).At(kFodsAt + kFodSize * run + 4).U16();
    // The count byte is left out, so no block can run into it.
    ByteReader page(ByteSpan(m_bytes).first(kCountAt));
    // bfprop counts from the first run entry, at byte 4. With 100, the length byte is at 104 and
    // the block starts at 105, leaving room for 22 bytes.
    if (bfprop == kNoProperty || !page.Has(kFodsAt + u64{bfprop} + 1)) return {};
    const u8 cch = page.Seek(kFodsAt + bfprop).U8();
    return page.Has(cch) ? page.Take(cch) : ByteSpan{};
}

Shd Page128Shading(u32 colour, u32 percent) {
    Shd shading;
    if (percent == 0) return shading;
    // Rounds to the nearest step of 2.5 %, counted from 0: 10 % gives 112 / 25 = 4 and 50 % gives
    // 512 / 25 = 20. 1 % still gets the lightest step. The limit of 100 keeps the index at 40, the
    // last entry, though the paragraph field can hold up to 127.
    const u32 step = (10 * std::min<u32>(percent, 100) + 12) / 25;
    shading.ipat = kIpatOfStep[step];
    shading.cvBack = ColorOfIco(8);
    shading.cvFore = ColourOf(colour);
    return shading;
}

}  // namespace pvword
