#pragma once

#include <array>
#include <optional>

#include "platform/base/containers.h"
#include "reader/format/state.h"
#include "reader/input/header_values.h"
#include "reader/story/sections.h"

// The 128-byte-page format: a flat file with a 128-byte header, the 8-bit text from offset 128, then character and
// paragraph pages with fixed-layout property blocks, a section table, a bookmark block and a summary block, each in
// 128-byte pages.
namespace pvword {

constexpr u32 kPage128Size = 128;

// What the header says beside the text's end.
struct Page128Header {
    u32 fcMac = kPage128Size;
    u32 firstCharacterPage = 0;
    u32 firstParagraphPage = 0;
    u16 defaultTabWidth = 720;
    u32 codePage = 437;
    FcLcb sectionTable, summary, bookmarks;
};

// Reads the header behind the first 32 bytes, which ReadFib has kept: kUnsupported for the variant that is not read
// and for a code page that the system lacks; kNotADocument for a text end before the text's start.
Page128Header ReadPage128Header(ByteSpan file, DocumentHeader& header);

// One formatted disk page: fcFirst, then FODs {u32 fcLim, u16 bfprop}, and the FOD count in the last byte.
class Page128Fkp {
public:
    // A page without runs, or with more than it can hold, is kDamaged.
    static Page128Fkp Read(ByteSpan file, u32 page);

    u32 Number() const { return m_number; }
    u32 FirstFc() const { return FcAt(0); }
    u32 LimitFc() const { return FcAt(m_runCount); }
    u32 RunLimit(u32 run) const { return FcAt(run + 1); }
    std::optional<u32> FindRun(u32 fc) const;
    // The run's property block; empty when it has none or when its place or length leads out of the page.
    ByteSpan Property(u32 run) const;

private:
    u32 FcAt(u32 index) const;

    std::array<u8, kPage128Size> m_bytes{};
    u32 m_number = 0;
    u32 m_runCount = 0;
};

// The property blocks, each over its default block, into the formatting state.
void DecodePage128Chp(ByteSpan block, CWChp& chp);
void DecodePage128Pap(ByteSpan block, CWPap& pap);
void DecodePage128Sep(ByteSpan block, CWSep& sep);
// Where a paragraph belongs: the files that Write wrote mark the paragraphs of their running heads in the low bits
// of the border word: bit 0 a footer rather than a header, bits 1 and 2 odd and even pages (both or neither: every
// page), bit 3 the first page too. Such a paragraph stands on the pages, not in the body.
struct RunningHeadMark {
    std::optional<HeaderKind> kind;  // none: the paragraph is body text
    bool onFirstPage = false;
};
RunningHeadMark Page128RunningHead(ByteSpan block);
// A paragraph shading of the format's colour 0..7 and percent.
Shd Page128Shading(u32 colour, u32 percent);

}  // namespace pvword
