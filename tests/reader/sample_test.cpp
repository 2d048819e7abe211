/*
 * Imports a .doc file from the samples directory and checks the text, the character formats and
 * the section that come out. SampleDocument loads the bytes, ImportBytes turns them into a host
 * block, and the test reads that block through its parsed view and its first part.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "hostblock/document_block.h"
#include "support/imported_blocks.h"

namespace pvword::test {
namespace {

// samples/reader-sample.doc, which LibreOffice wrote from samples/reader-sample.fodt.
Bytes SampleDocument() {
    // Cuts the source path at its last "/tests/": /src/tests/reader/sample_test.cpp leads to
    // /src/samples/reader-sample.doc. A file that cannot be opened yields no bytes, which the
    // test's first assertion catches.
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.rfind("/tests/")) + "/samples/reader-sample.doc";
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Sample, ADocumentThatAnotherProgramWroteReadsWhole) {
    const Bytes document = SampleDocument();
    ASSERT_FALSE(document.empty());
    const ImportOutcome outcome = ImportBytes(document);
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    const HostTextBlock main = FirstPartOf(outcome.block);
    EXPECT_TRUE(main.text.starts_with(u"A sample document for the reader\n"));
    EXPECT_NE(main.text.find(u"accented \u00E9 and a euro sign \u20AC."), WString::npos);
    EXPECT_NE(main.text.find(u"indent.\vAfter"), WString::npos);
    EXPECT_NE(main.text.find(u"follows: and ends"), WString::npos) << "hidden text stays out";
    // Run positions and format numbers count from 1, hence the + 1 after find and the - 1 on the
    // index. A word that is not found wraps to position 0, before the first character, and gives a
    // blank format.
    const auto formatAt = [&](WStringView word) {
        const u32 position = static_cast<u32>(main.text.find(word)) + 1;
        for (const FI_CHARRUN& run : main.charRuns) {
            if (position >= run.first && position < u32{run.first} + run.count) return main.charFormats[run.format - 1];
        }
        return FI_CHARFORMAT{};
    };
    EXPECT_EQ(formatAt(u"bold words").weight, FI_CHARFORMAT::kBold);
    EXPECT_EQ(formatAt(u"larger italic").italic, 1);
    EXPECT_EQ(formatAt(u"larger italic").height, -280);
    EXPECT_EQ(formatAt(u"Plain").weight, FI_CHARFORMAT::kNormal);
    ASSERT_EQ(view.sections.size(), 1u);
    EXPECT_TRUE(view.sections[0].HasStory(kOddHeader));
    EXPECT_TRUE(view.sections[0].HasStory(kOddFooter));
}

}  // namespace
}  // namespace pvword::test
