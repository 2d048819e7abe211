/*
 * Writes host documents to bytes and parses them again, checking that the content returns, that
 * sizes computed beforehand match what is written, and that contradictory bytes are refused. The
 * damaged cases start from a good document and overwrite single fields at computed offsets, so
 * they depend on the order in which Serialize lays out header, parts and record.
 */
#include "hostblock/document_block.h"

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/host_blocks.h"

namespace pvword::test {
namespace {

HostDocument TwoSections() {
    HostDocument document;
    document.parts.push_back(PlainBlock(u"First part\nends"));
    document.parts.push_back(PlainBlock(u"Second"));
    document.parts[1].flags |= HostTextBlockHeader::kSectionRuns;
    // Sections are numbered from 1, so this break needs the second of the two sections below.
    // Position 7 is one past the six letters of the text.
    document.parts[1].sectionRuns.push_back({.section = 2, .first = 1, .position = 7});
    document.record.SetTitle(u"Minutes");
    document.sections.resize(2);
    document.sections[0].stories[kOddFooter] = PlainBlock(u"page");
    return document;
}

TEST(DocumentBlock, AWrittenDocumentReadsBackWhole) {
    const HostDocument document = TwoSections();
    const Bytes bytes = document.Serialize();
    EXPECT_EQ(bytes.size(), document.SerializedSize());

    const HostDocumentView view = ParseHostDocument(bytes);
    EXPECT_EQ(view.header.version, kHostInterfaceVersion);
    ASSERT_EQ(view.parts.size(), 2u);
    CFTextBlock part;
    part.Parse(view.parts[1]);
    EXPECT_EQ(part.Text(), u"Second");
    ASSERT_TRUE(view.record);
    EXPECT_EQ(view.record->title, u"Minutes");
    ASSERT_EQ(view.sections.size(), 2u);
    EXPECT_TRUE(view.sections[0].HasStory(kOddFooter));
    // The second section has no stories, so only its header and one column block make up its size.
    EXPECT_EQ(view.sections[1].header.size, view.sections[1].header.headerLength + sizeof(HostColumnBlock));
}

TEST(DocumentBlock, SizesAreKnownBeforeWriting) {
    HostTextBlock block = PlainBlock(u"sized");
    // Sets all known flags, including those whose parts stay empty here, so that the computed size
    // has to agree for them too.
    block.flags = HostTextBlockHeader::kKnownFlags;
    block.names = {u"one"};
    block.tableList.push_back({1, 1, {HostCell{.first = 1, .last = 5, .format = 0}}});
    block.floatingObjects.push_back({{}, Hex("01 02 03")});
    EXPECT_EQ(block.SerializedSize(), block.Serialize().size());
    HostSection section;
    section.stories[kEvenHeader] = block;
    section.columnWidths = {1, 2};
    Bytes bytes;
    ByteWriter out(bytes);
    section.WriteTo(out);
    EXPECT_EQ(section.SerializedSize(), bytes.size());
}

Bytes WithoutSections() {
    HostDocument document;
    document.parts.push_back(PlainBlock(u"x"));
    return document.Serialize();
}

TEST(DocumentBlock, ABlockThatContradictsItselfIsRefused) {
    const Bytes good = WithoutSections();
    Bytes noParts = good;
    // The number of parts is the 16-bit field at offset 2, after the version.
    ByteWriter(MutableByteSpan(noParts).subspan(2)).U16(0);
    Bytes unclosed = good;
    // The parts end in a 32-bit word that has to be zero; writing 1 there leaves them unclosed.
    // The word after it, at partsEnd + 4, is set to 1000 to take the record beyond the end.
    const size_t partsEnd = sizeof(HostDocumentHeader) + PlainBlock(u"x").SerializedSize();
    ByteWriter(MutableByteSpan(unclosed).subspan(partsEnd)).U32(1);
    Bytes recordPastTheEnd = good;
    ByteWriter(MutableByteSpan(recordPastTheEnd).subspan(partsEnd + 4)).U32(1000);
    HostDocument unknownSection = TwoSections();
    // The break still names section 2, but only one section is left.
    unknownSection.sections.pop_back();

    struct Case {
        const char* what;
        Bytes bytes;
        ErrorCode code;
    };
    const Case cases[] = {
        {"shorter than its header", Hex("08 07 01 00"), ErrorCode::kNotADocument},
        {"no parts", noParts, ErrorCode::kNotADocument},
        {"parts not closed", unclosed, ErrorCode::kInternal},
        {"record past the end", recordPastTheEnd, ErrorCode::kInternal},
        {"a break names no section", unknownSection.Serialize(), ErrorCode::kInternal},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { ParseHostDocument(c.bytes); }), c.code) << c.what;
    // Cuts start at a full header, since anything shorter gives kNotADocument instead, and the
    // longest tried is three bytes short of the whole.
    for (size_t length = sizeof(HostDocumentHeader); length + 2 < good.size(); ++length)
        EXPECT_EQ(ErrorOf([&] { ParseHostDocument(ByteSpan(good).first(length)); }), ErrorCode::kInternal) << length;
}

TEST(DocumentBlock, ADocumentRecordThatFailsItsCheckIsLeftOut) {
    Bytes bytes = WithoutSections();
    // The record begins 8 bytes after the parts, behind the two 32-bit words that follow them.
    const size_t header = sizeof(HostDocumentHeader) + PlainBlock(u"x").SerializedSize() + 8;
    ByteWriter(MutableByteSpan(bytes).subspan(header)).U16(40);
    const HostDocumentView view = ParseHostDocument(bytes);
    // A bad record does not refuse the document: parsing succeeds without a record, while its raw
    // bytes are still handed out at full size.
    EXPECT_FALSE(view.record);
    EXPECT_EQ(view.recordBytes.size(), sizeof(HostObjectRecord));
}

}  // namespace
}  // namespace pvword::test
