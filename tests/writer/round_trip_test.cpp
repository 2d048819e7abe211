// What the writer writes, read back by the filter's reader, says the same as the host's block it came from.
#include <gtest/gtest.h>

#include "hostblock/document_block.h"
#include "reader/import.h"
#include "support/host_blocks.h"
#include "writer/host/styles.h"
#include "writer/support/exported_document.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

using pvword::test::PlainBlock;
using test::ReadBack;
using test::WriteAndRead;

// Builds one part with two paragraphs in different sizes and two styles. Both styles carry the
// second size, so the first run differs from its style and the second does not.
HostDocument StyledDocument() {
    HostDocument document;
    HostTextBlock part = PlainBlock(u"Small text\nBody");
    part.charFormats.push_back(part.charFormats[0]);
    part.charFormats[1].height = -240;
    // Eleven characters are "Small text" and its line break. The second run starts at 12 and
    // covers "Body" and the end mark, so the two runs leave no gap.
    part.charRuns[0].count = 11;
    FI_CHARRUN second = part.charRuns[0];
    // Formats and styles are numbered from 1, so this is charFormats[1].
    second.format = 2;
    second.first = 12;
    second.count = 5;
    part.charRuns.push_back(second);
    part.charRuns[0].styleId = part.charRuns[1].styleId = 1;
    part.paraRuns[0].styleId = 1;
    part.paraRuns[1].styleId = 2;
    document.parts.push_back(part);
    Bytes normal = test::StyleRecord(u"Normal");
    // The fixed head is read out, changed and copied back over the start of the record, which
    // leaves the name behind it untouched.
    HostStyleRecord head = ByteReader(normal).Read<HostStyleRecord>();
    head.charFormat = part.charFormats[1];
    head.builtIn = 1;
    CopyBytes(normal, BytesOf(head));
    // A style that says all that its paragraph says: the paragraph has no properties of its own.
    Bytes quote = test::StyleRecord(u"Quote");
    HostStyleRecord quoteHead = ByteReader(quote).Read<HostStyleRecord>();
    quoteHead.charFormat = part.charFormats[1];
    quoteHead.paraFormat = part.paraFormats[0];
    CopyBytes(quote, BytesOf(quoteHead));
    normal.insert(normal.end(), quote.begin(), quote.end());
    // The count must match the two records joined in the buffer, and the string list below names
    // them in the same order.
    document.record.SetData(2, normal);
    document.record.SetStringList({WString(u"Normal"), WString(u"Quote")});
    return document;
}

TEST(RoundTrip, TextAndSizesAgainstTheirStyle) {
    const ReadBack back = WriteAndRead(StyledDocument());
    ASSERT_EQ(back.view.parts.size(), 1u);
    CFTextBlock part;
    part.Parse(back.view.parts[0]);
    // The reader returns the part's end mark as a line break, hence one more than went in.
    EXPECT_EQ(part.Text(), u"Small text\nBody\n");
    ASSERT_GE(part.Count(BlockTable::kCharRuns), 2u);
    // -200 survives only if the writer stored the run's difference from its style's -240.
    EXPECT_EQ(part.CharFormat(part.CharRun(0).format - 1).height, -200);
    EXPECT_EQ(part.CharFormat(part.CharRun(1).format - 1).height, -240);
    // The second paragraph keeps its own style, though it has no properties but its style's.
    ASSERT_TRUE(back.view.record);
    const Vector<ByteSpan> styles = SubRecords(*back.view.record);
    // The number may differ from the one that went in, so the style is checked by name. The range
    // test below guards the one-based index.
    const u16 quote = part.ParaRun(1).styleId;
    ASSERT_TRUE(quote >= 1 && quote <= styles.size());
    const auto record = ReadStyleRecord(styles[quote - 1]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, u"Quote");
}

TEST(RoundTrip, SectionsAndTheirHeaders) {
    HostDocument document;
    HostTextBlock first = PlainBlock(u"One\n");
    // Section 1 covers "One" and its line break, 1 to 4. Section 2 begins on the end mark at 5 and
    // goes on in the second part, so four sections' worth of breaks would be wrong: there are two.
    first.sectionRuns = {{1, 1, 4, {}}, {2, 5, 5, {}}};
    first.flags |= HostTextBlockHeader::kSectionRuns;
    HostTextBlock second = PlainBlock(u"Two");
    second.sectionRuns = {{2, 1, 4, {}}};
    second.flags |= HostTextBlockHeader::kSectionRuns;
    document.parts = {first, second};
    HostSection withHeader;
    withHeader.stories[kOddHeader] = PlainBlock(u"Head");
    withHeader.header.pageWidth = 11906;
    // One record for each section number used in the breaks; the second has no stories.
    document.sections = {withHeader, HostSection{}};
    const ReadBack back = WriteAndRead(document);
    ASSERT_EQ(back.view.sections.size(), 2u);
    EXPECT_EQ(back.view.sections[0].header.pageWidth, 11906u);
    ASSERT_TRUE(back.view.sections[0].HasStory(kOddHeader));
    CFTextBlock header;
    header.Parse(back.view.sections[0].slots[kOddHeader].block);
    // Only the header's own characters are compared, so marks that follow them do not matter.
    EXPECT_EQ(header.Text().substr(0, 4), u"Head");
}

}  // namespace
}  // namespace pvword::fltexp
