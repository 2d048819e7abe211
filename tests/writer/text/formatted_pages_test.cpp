/*
 * Feeds character runs and paragraphs to the formatted page builder and checks the 512-byte pages
 * and the bin tables that result. The Writer fixture keeps the document stream and the running fc
 * in step: text is added first, then the run or paragraph that ends at the new fc is flushed.
 * Finish comes last, since it stores the final fc and writes the tables from the pages gathered so
 * far. Some tests read the page bytes back, others look only at the first FCs or at the property
 * list last built.
 */
#include "writer/text/formatted_pages.h"

#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "support/bytes.h"

namespace pvword::fltexp::test {
using namespace pvword::test;
namespace {

struct Writer {
    // Members are constructed in this order, and the property lists and the pages take references
    // to those above them, so the order must be kept.
    DefaultTabs tabs;
    WordStreams streams;
    FibImage fib;
    CFPropertyLists lists{tabs, streams.data};
    CFFormattedPages pages{lists, tabs, fib};
    FE_FORMAT style;
    // Equals the 1024 zero bytes that the constructor puts in the stream, so fc is also the stream
    // offset where the text ends.
    u32 fc = 1024;

    Writer() {
        // Paragraph gives its copies the same stops, so tabs make no difference between a
        // paragraph and its style.
        style.paragraph.tabs = tabs.Stops();
        streams.document.Zeros(1024);
    }

    void Text(u32 characters) {
        // The characters are zeros, as the tests depend only on how much text there is.
        streams.document.Zeros(2 * characters);
        fc += 2 * characters;
    }

    void Run(u32 characters, const FE_CHP& chp) {
        Text(characters);
        FE_CHP copy = chp;
        pages.FlushChpx(copy, style, fc);
    }

    void Paragraph(u32 characters, const FE_PAP& pap) {
        Text(characters);
        FE_PAP copy = pap;
        copy.format.tabs = tabs.Stops();
        pages.FlushPapx(copy, style, fc, {});
    }

    void Finish() {
        // The end of the text must be known before the tables are written, because the pages are
        // placed after it.
        fib.Fields().base.fcMac = fc;
        pages.WriteBinTables(streams);
    }
};

// [MS-DOC] 2.9.33 ChpxFkp, read back: the FC bounds and each stretch's offset byte.
struct Fkp {
    Vector<u32> fcs;
    Vector<u8> offsets;
};

Fkp ReadChpxFkp(ByteSpan page) {
    // The last byte of the page holds the number of stretches. A count of 3 means four FCs of four
    // bytes from the start of the page, then three offset bytes.
    const u8 count = page[511];
    ByteReader reader(page);
    Fkp fkp;
    for (u32 i = 0; i <= count; ++i) fkp.fcs.push_back(reader.U32());
    for (u32 i = 0; i < count; ++i) fkp.offsets.push_back(reader.U8());
    return fkp;
}

FE_CHP Bold() {
    FE_CHP chp;
    chp.bold = true;
    return chp;
}

TEST(FormattedPages, EqualRunsMergeAndLaterRepeatsShareTheirList) {
    Writer w;
    w.Run(3, Bold());
    w.Run(2, Bold());
    w.Run(4, FE_CHP{});
    w.Run(1, Bold());
    w.Paragraph(0, FE_PAP{});
    w.Finish();
    ASSERT_EQ(w.pages.RunPages().Pages().size(), 1u);
    const Fkp fkp = ReadChpxFkp(w.pages.RunPages().Pages()[0]);
    // The runs of 3 and 2 characters become one stretch, 1024 + 2 * 5 = 1034; then 4 characters
    // end at 1042 and the last one at 1044.
    EXPECT_EQ(fkp.fcs, (Vector<u32>{1024, 1034, 1042, 1044}));
    ASSERT_EQ(fkp.offsets.size(), 3u);
    EXPECT_EQ(fkp.offsets[0], fkp.offsets[2]);
    // An offset of 0 marks a stretch that has no property list, here the run equal to the style.
    EXPECT_EQ(fkp.offsets[1], 0);
    const ByteSpan page = w.pages.RunPages().Pages()[0];
    // Offsets count two-byte words, hence the doubling. The list is a length byte of 3, the bold
    // sprm 0x0835 in little-endian order and its operand 1.
    EXPECT_EQ(Bytes(page.begin() + 2 * fkp.offsets[0], page.begin() + 2 * fkp.offsets[0] + 4), Hex("03 3508 01"));
}

TEST(FormattedPages, PagesFollowTheTextOnAPageOfTheirOwnAndTheBinTablesFindThem) {
    Writer w;
    w.Run(256, Bold());
    w.Paragraph(0, FE_PAP{});
    w.Finish();
    // fcMac 1536 lies on a page boundary: the pages start one page later.
    ASSERT_EQ(w.fc, 1536u);
    // One page of runs and one of paragraphs follow from 2048, which makes them pages 4 and 5 of
    // 512 bytes.
    EXPECT_EQ(w.streams.document.End(), 2048u + 2 * 512);
    EXPECT_EQ(w.fib.Fields().rgLw97.cpnBteChp, 1u);
    EXPECT_EQ(w.fib.Fields().rgLw97.cpnBtePap, 1u);
    const FcLcb chpx = w.fib.Slot(FibSlot::kPlcfBteChpx);
    const FcLcb papx = w.fib.Slot(FibSlot::kPlcfBtePapx);
    // A bin table for one page is two FCs and a page number, three values of four bytes.
    EXPECT_EQ(chpx.lcb, 12u);
    EXPECT_EQ(papx.fc, chpx.fc + 12);
    ByteReader table(w.streams.table.Contents());
    EXPECT_EQ(table.U32(), 1024u);
    EXPECT_EQ(table.U32(), 1536u);
    EXPECT_EQ(table.U32(), 4u);
    // Skips the two FCs of the paragraph table to reach its page number.
    table.Seek(papx.fc + 8);
    EXPECT_EQ(table.U32(), 5u);
}

TEST(FormattedPages, AParagraphThatDoesNotFitStartsTheNextPage) {
    Writer w;
    FE_PAP pap;
    pap.format.leftIndent = 100;
    u32 paragraphs = 0;
    // Runs until the first page is complete, so the test needs no fixed number of paragraphs.
    while (w.pages.ParagraphPages().Pages().empty()) {
        pap.format.rightIndent = static_cast<i16>(++paragraphs);  // a list of its own each time
        w.Paragraph(1, pap);
    }
    // No run was flushed before, so this one of zero new characters stretches over all the text
    // entered in the loop.
    w.Run(0, FE_CHP{});
    w.Finish();
    const Vector<u32>& firstFcs = w.pages.ParagraphPages().FirstFcs();
    // Two pages give two first FCs, and the end of the text closes the list.
    ASSERT_EQ(firstFcs.size(), 3u);
    // The page filled with one paragraph less than was entered; the next page begins with that paragraph.
    const ByteSpan first = w.pages.ParagraphPages().Pages()[0];
    const u32 entered = first[511];
    EXPECT_EQ(entered + 1, paragraphs);
    EXPECT_EQ(firstFcs[1], 1024 + 2 * entered);
    EXPECT_EQ(firstFcs[2], w.fc);
}

TEST(FormattedPages, ARightMarginStopBecomesARightStopWhereTheLineEnds) {
    struct Case {
        i16 rightIndent;
        std::string_view tabsTail;  // the tabs sprm's added stops: 2000 (left) and the right stop
    };
    // The right stop lands at 8640 less the right indent: 8640 is C0 21 in little-endian order,
    // 7920 is F0 1E, and the negative indent gives 9000, 28 23. The last two bytes are the kinds
    // of the two stops.
    const Case cases[] = {{0, "02 D007 C021 00 02"}, {720, "02 D007 F01E 00 02"}, {-360, "02 D007 2823 00 02"}};
    for (const Case& c : cases) {
        Writer w;
        FE_PAP pap;
        pap.format.rightIndent = c.rightIndent;
        pap.format.tabs = {};
        pap.format.tabs[0] = {u8(TabKind::kLeft), 2000};
        pap.format.tabs[1] = {u8(TabKind::kRightMargin), 0};
        w.Text(1);
        w.pages.FlushPapx(pap, w.style, w.fc, {.availableWidth = 8640});
        EXPECT_EQ(w.pages.ParagraphPages().Entries(), 1u);
        const ByteSpan list = w.lists.Papx();
        // The tail is one count byte, two positions of two bytes and two kind bytes, seven in all.
        EXPECT_EQ(Bytes(list.end() - 7, list.end()), Hex(c.tabsTail)) << "right indent " << c.rightIndent;
    }
}

TEST(FormattedPages, NoTextAtAllIsAnInternalError) {
    Writer w;
    // fcMac equals the start of the text and nothing was flushed, so there is no stretch for a
    // table to describe.
    w.fib.Fields().base.fcMac = 1024;
    EXPECT_EQ(ErrorOf([&] { w.pages.WriteBinTables(w.streams); }), ErrorCode::kInternal);
}

}  // namespace
}  // namespace pvword::fltexp::test
