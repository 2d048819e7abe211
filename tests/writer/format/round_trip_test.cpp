/*
 * Builds host documents in memory, sends them through the writer and then the reader, and compares
 * the properties that come back with those put in. WrittenAndRead is the path taken by the tests:
 * it returns the reader's block, or an empty one if nothing was written, so callers check for
 * emptiness before parsing. Format numbers in runs count from 1, while ParaFormat and CharFormat
 * count from 0, hence the repeated format - 1. Facts turns a block into lines of text, so that two
 * passes can be compared without regard to how character runs were cut.
 */
#include <gtest/gtest.h>

#include "frame/call_frame.h"
#include "hostblock/document_block.h"
#include "support/host_blocks.h"
#include "support/imported_blocks.h"
#include "writer/export.h"
#include "writer/support/host_document_builder.h"

// What the reader makes of a document, written and read again, is what it made before: the paragraph, run, list
// and section properties that the writer's structures carry all come back.
namespace pvword::fltexp::test {
namespace {

using pvword::test::TakeGlobal;

// The host block through the writer and the reader.
Bytes WrittenAndRead(ByteSpan hostBlock) {
    // The codes are checked with EXPECT because gtest's ASSERT macros return without a value and
    // do not compile in a function that returns Bytes. A failed export is recorded here, and the
    // caller's ASSERT_FALSE on the empty result ends the test.
    CFGlobalMem host;
    CopyToGlobal(hostBlock, host);
    HGLOBAL written = nullptr;
    const u16 exportCode = RunCall<CFExport, &CFExport::Run>(
        host.Handle(), intptr_t{-1}, &written, static_cast<const FilterParams*>(nullptr), static_cast<u32*>(nullptr));
    EXPECT_EQ(exportCode, 0);
    if (written == nullptr) return {};
    const pvword::test::ImportOutcome read = pvword::test::ImportBytes(TakeGlobal(written));
    EXPECT_EQ(read.code, 0);
    return read.block;
}

// The facts of a document that the writer's structures carry, one line each.
Vector<String> Facts(ByteSpan block) {
    Vector<String> facts;
    const auto add = [&](std::string_view what, ByteSpan bytes) {
        String line(what);
        // Two letters from a to p for each byte, high half first: 0x1F becomes bp. The line stays
        // printable, so a mismatch shows which kind of fact differs and where.
        for (const u8 byte : bytes)
            line += static_cast<char>('a' + (byte >> 4)), line += static_cast<char>('a' + (byte & 15));
        facts.push_back(line);
    };
    const HostDocumentView document = ParseHostDocument(block);
    for (const ByteSpan part : document.parts) {
        CFTextBlock view;
        view.Parse(part);
        for (u32 i = 0; i < view.Count(BlockTable::kParaRuns); ++i) {
            const FI_PARARUN run = view.ParaRun(i);
            add("paragraph ", BytesOf(view.ParaFormat(run.format - 1)));
        }
        const WStringView text = view.Text();
        for (u32 i = 0; i < view.Count(BlockTable::kCharRuns); ++i) {
            FI_CHARRUN run = view.CharRun(i);
            // Run positions count from 1, so the last character is at text.size(). A run may reach
            // one place further, as the last one in RichDocument does, and that place is left out.
            // Lines are added per character, not per run, so one run of 8 and two runs of 4 with
            // the same properties give the same facts.
            for (u32 at = run.first; at < run.first + run.count && at <= text.size(); ++at) {
                const FI_CHARFORMAT format = view.CharFormat(run.format - 1);
                add("character ", BytesOf(format));
                // Starts at byte 6 to leave out the head of the run, its format number and extent,
                // which may differ between passes without a property having changed.
                add("run ", BytesOf(run).subspan(6, 14));
            }
        }
    }
    for (const HostSectionView& section : document.sections) {
        add("section ", BytesOf(section.header).subspan(22, 20));
        add("columns ", BytesOf(section.columns));
    }
    return facts;
}

// Each tab stop is marked unused explicitly, so a caller fills stops from index 0 and the rest
// stay unused. Fields not named here are zero until the caller sets them.
FI_PARAFORMAT Paragraph(u16 flags) {
    FI_PARAFORMAT format{};
    format.flags = flags;
    format.lineSpacing = 100;
    for (TabStop& stop : format.tabs) stop = {TabStop::kLeft, TabStop::kUnusedPosition};
    return format;
}

// Seven paragraphs in one part, with one landscape section of two columns. The tests rely on the
// order: index 1 is the right-aligned paragraph, 2 and 3 are boxed, 4 is the bullet and 5 the
// number. A line added to the text shifts the run positions below as well as the indices in the
// checks.
HostDocument RichDocument() {
    HostTextBlock part =
        pvword::test::PlainBlock(u"Heading\nRight and kept\nBoxed\nBoxed too\nBullet\nNumber\nLast words");
    FI_CHARFORMAT plain = part.charFormats[0];
    FI_CHARFORMAT loud = plain;
    loud.weight = FI_CHARFORMAT::kBold;
    loud.height = -280;
    loud.italic = 1;
    loud.underline = FI_CHARFORMAT::kDouble;
    loud.strikeOut = 1;
    part.charFormats = {plain, loud};
    // One past the last character: the literal has 63, which makes end 64 if PlainBlock keeps them
    // one for one. The runs below then cover 1 to 8 (the heading and its line break), 9 to 58, and
    // 59 to 64, the last with a count of 64 - 58 = 6, so they join without gap or overlap.
    const u16 end = static_cast<u16>(part.text.size() + 1);
    part.charRuns = {
        {.format = 2, .first = 1, .count = 8, .color = 0x0000FF, .shading = 0x00FFFF},
        {.format = 1, .first = 9, .count = 50, .baseline = -60, .color = 0x40000000, .shading = 0x50000000},
        {.format = 2,
         .first = 59,
         .count = static_cast<u16>(end - 58),
         .baseline = 60,
         .color = 0x40000000,
         .shading = 0x50000000}};
    FI_PARAFORMAT right = Paragraph(FI_PARAFORMAT::kKeepWithNext | 0xE0 | 0x4000);
    right.spaceBefore = 120;
    right.lineSpacing = 0x8000 | 300;
    right.flags |= FI_PARAFORMAT::kExactSpacing;
    right.tabs[0] = {TabStop::kCentred, 3000};
    right.tabs[1] = {TabStop::kDecimal, 5000};
    FI_PARAFORMAT boxed = Paragraph(0xE0);
    boxed.border = 0x0F | 0x20 | 0x80;
    boxed.borderWidth = 30;
    boxed.borderDistance = 80;
    FI_PARAFORMAT bullet = Paragraph(0);
    bullet.leftIndent = 720;
    bullet.firstLineIndent = -360;
    bullet.numbering.style = NumberingRecord::kBullet;
    bullet.numbering.level = 1;
    bullet.numbering.follow = NumberingRecord::kFollowTab;
    // Copied after the bullet's indents, level and follow character are set, so the numbered
    // paragraph shares them. The check for a left indent of 720 on paragraph 5 depends on this
    // order.
    FI_PARAFORMAT number = bullet;
    number.numbering.style = NumberingRecord::kUpperRoman;
    number.numbering.value = 3;
    number.numbering.charAfter = u')';
    part.paraFormats = {Paragraph(0xE0), right, boxed, bullet, number};
    // One entry per paragraph, counting from 1 in paraFormats: both boxed paragraphs take format
    // 3, and the last returns to format 1. The loop indexes this array by paragraph run, so the
    // text must not give more than seven runs.
    const u16 formats[] = {1, 2, 3, 3, 4, 5, 1};
    for (size_t i = 0; i < part.paraRuns.size(); ++i) part.paraRuns[i].format = formats[i];
    part.flags |= HostTextBlockHeader::kParaFormatTails;
    part.sectionRuns = {{1, 1, end, {}}};
    part.flags |= HostTextBlockHeader::kSectionRuns;
    HostDocument document;
    document.parts.push_back(part);
    HostSection section;
    section.header.pageWidth = 15840;
    section.header.pageHeight = 12240;
    section.header.pageOptions = HostSectionRecord::kLandscape | HostSectionRecord::kEvenColumns;
    section.columns = {.count = 2, .lineBetween = HostColumnBlock::kLine, .spacing = 720};
    document.sections.push_back(section);
    return document;
}

TEST(RoundTrip, TheHostsPropertiesComeBack) {
    const Bytes once = WrittenAndRead(RichDocument().Serialize());
    ASSERT_FALSE(once.empty());
    const HostDocumentView document = ParseHostDocument(once);
    ASSERT_EQ(document.parts.size(), 1u);
    CFTextBlock view;
    view.Parse(document.parts[0]);
    // Goes by paragraph, not by format, because the reader may number the formats differently from
    // RichDocument. The run at the index holds a number from 1, and the format is found at that
    // number less one.
    const auto paragraph = [&](u32 index) { return view.ParaFormat(view.ParaRun(index).format - 1); };
    const FI_PARAFORMAT right = paragraph(1);
    EXPECT_EQ(FI_PARAFORMAT::kAlignment.Of(right.flags), FI_PARAFORMAT::kRight);
    EXPECT_TRUE(right.flags & FI_PARAFORMAT::kKeepWithNext);
    EXPECT_EQ(right.spaceBefore, 120);
    EXPECT_EQ(right.lineSpacing, 0x8000 | 300);
    EXPECT_TRUE(right.flags & FI_PARAFORMAT::kExactSpacing);
    EXPECT_EQ(right.tabs[0].kind, TabStop::kCentred);
    EXPECT_EQ(right.tabs[1].position, 5000);
    const FI_PARAFORMAT boxed = paragraph(2);
    EXPECT_EQ(boxed.border, 0x0F | 0x20 | 0x80);
    EXPECT_EQ(boxed.borderWidth, 30);
    EXPECT_EQ(boxed.borderDistance, 80);
    EXPECT_EQ(paragraph(4).numbering.style, NumberingRecord::kBullet);
    const FI_PARAFORMAT number = paragraph(5);
    EXPECT_EQ(number.numbering.style, NumberingRecord::kUpperRoman);
    EXPECT_EQ(number.numbering.value, 3);
    EXPECT_EQ(number.numbering.charAfter, u')');
    EXPECT_EQ(number.leftIndent, 720);
    // The heading's run must come back first and in one piece, followed by the run with baseline
    // -60; if the heading were cut in two, CharRun(1) would still belong to it.
    const FI_CHARRUN first = view.CharRun(0);
    const FI_CHARFORMAT loud = view.CharFormat(first.format - 1);
    EXPECT_EQ(loud.weight, FI_CHARFORMAT::kBold);
    EXPECT_EQ(loud.height, -280);
    EXPECT_EQ(loud.italic, 1);
    EXPECT_EQ(loud.underline, FI_CHARFORMAT::kDouble);
    EXPECT_EQ(loud.strikeOut, 1);
    EXPECT_EQ(first.color, 0x0000FFu);
    EXPECT_EQ(first.shading, 0x00FFFFu);
    EXPECT_EQ(view.CharRun(1).baseline, -60);
    ASSERT_EQ(document.sections.size(), 1u);
    const HostSectionView& section = document.sections[0];
    EXPECT_TRUE(section.header.pageOptions & HostSectionRecord::kLandscape);
    EXPECT_EQ(section.header.pageWidth, 15840u);
    EXPECT_EQ(section.columns.count, 2);
    EXPECT_EQ(section.columns.spacing, 720u);
    EXPECT_EQ(section.columns.lineBetween, HostColumnBlock::kLine);
}

// A right stop at the margin is one at the right indent of the paragraph's column: written there, it is read back
// as a margin stop, in one column or in two.
TEST(RoundTrip, AStopAtTheMarginStaysThere) {
    // With two columns the edge of the first column lies well inside the page margin, so a stop
    // measured from the page alone would pass for one column and fail for two.
    for (const u16 columns : {1, 2}) {
        HostTextBlock part = pvword::test::PlainBlock(u"Name\tPage");
        FI_PARAFORMAT format = Paragraph(0);
        // A non-zero indent keeps the column's edge and the paragraph's right indent apart. At 0
        // they would coincide, and a stop taken from the wrong one would go unseen.
        format.rightIndent = 360;
        format.tabs[0] = {TabStop::kRightMargin, 0};
        part.paraFormats = {format};
        part.flags |= HostTextBlockHeader::kParaFormatTails;
        part.sectionRuns = {{1, 1, static_cast<u16>(part.text.size() + 1), {}}};
        part.flags |= HostTextBlockHeader::kSectionRuns;
        HostDocument document;
        document.parts.push_back(part);
        HostSection section;
        section.header.pageOptions = HostSectionRecord::kEvenColumns;
        section.columns = {.count = columns, .spacing = 720};
        document.sections.push_back(section);
        const Bytes once = WrittenAndRead(document.Serialize());
        ASSERT_FALSE(once.empty());
        CFTextBlock view;
        view.Parse(ParseHostDocument(once).parts[0]);
        EXPECT_EQ(view.ParaFormat(view.ParaRun(0).format - 1).tabs[0].kind, TabStop::kRightMargin) << columns;
    }
}

// Three numbered paragraphs of one list: a deeper level numbered 1, a higher level, and the deeper level again at 2.
HostDocument DeeperHigherDeeper(u16 deeper, u16 higher) {
    HostTextBlock part = pvword::test::PlainBlock(u"Section\nClause\nSection again");
    FI_PARAFORMAT low = Paragraph(0);
    low.leftIndent = 720;
    low.firstLineIndent = -360;
    low.numbering.style = NumberingRecord::kArabic;
    low.numbering.level = deeper;
    low.numbering.follow = NumberingRecord::kFollowTab;
    low.numbering.flags = NumberingRecord::kRestart;
    low.numbering.value = 1;
    // Both later formats are copies of the first, so they keep its style, first line indent and
    // kRestart. A shared property has to be set before these copies to reach them.
    FI_PARAFORMAT high = low;
    high.numbering.level = higher;
    high.leftIndent = 360;
    FI_PARAFORMAT again = low;
    again.numbering.value = 2;
    part.paraFormats = {low, high, again};
    for (u16 i = 0; i < 3; ++i) part.paraRuns[i].format = static_cast<u16>(i + 1);
    part.flags |= HostTextBlockHeader::kParaFormatTails;
    HostDocument document;
    document.parts.push_back(part);
    return document;
}

// The higher level restarts the deeper one, which then starts at the number of its own override, not at the list's.
TEST(RoundTrip, ADeeperLevelStartsAgainAtItsOwnNumberBelowAHigherOne) {
    // Each pair is the deeper level, then the higher, the deeper having the larger number. {4, 2}
    // leaves a level between them that no paragraph uses; the other pairs are neighbours.
    const std::pair<u16, u16> levels[] = {{2, 1}, {3, 2}, {4, 2}, {4, 3}};
    for (const auto& [deeper, higher] : levels) {
        const Bytes once = WrittenAndRead(DeeperHigherDeeper(deeper, higher).Serialize());
        ASSERT_FALSE(once.empty());
        CFTextBlock view;
        view.Parse(ParseHostDocument(once).parts[0]);
        ASSERT_GE(view.Count(BlockTable::kParaRuns), 3u);
        EXPECT_EQ(view.ParaFormat(view.ParaRun(0).format - 1).numbering.value, 1) << deeper << " below " << higher;
        // Had the higher paragraph sent the deeper level back to the list's start, this would be
        // 1.
        EXPECT_EQ(view.ParaFormat(view.ParaRun(2).format - 1).numbering.value, 2) << deeper << " below " << higher;
    }
}

// Compares the second pass with the first, not with RichDocument. Values that the reader expresses
// in its own way are thus allowed, provided they no longer change after that. The number of facts
// is asserted first because the loop indexes both lists.
TEST(RoundTrip, WhatTheReaderGaveComesBackUnchanged) {
    const Bytes once = WrittenAndRead(RichDocument().Serialize());
    ASSERT_FALSE(once.empty());
    const Bytes twice = WrittenAndRead(once);
    ASSERT_FALSE(twice.empty());
    const Vector<String> before = Facts(once);
    const Vector<String> after = Facts(twice);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << i;
}

}  // namespace
}  // namespace pvword::fltexp::test
