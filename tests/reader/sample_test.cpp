#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "hostblock/document_block.h"
#include "hostblock/text_block.h"
#include "reader/import.h"
#include "support/imported_blocks.h"

namespace pvword::test {
namespace {

// samples/reader-sample.doc, which LibreOffice wrote from samples/reader-sample.fodt.
Bytes SampleDocument() {
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.rfind("/tests/")) + "/samples/reader-sample.doc";
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Sample, ADocumentThatAnotherProgramWroteReadsWhole) {
    const Bytes document = SampleDocument();
    ASSERT_FALSE(document.empty());
    HGLOBAL input = GlobalAlloc(GMEM_MOVEABLE, document.size());
    std::copy(document.begin(), document.end(), static_cast<u8*>(GlobalLock(input)));
    GlobalUnlock(input);
    u64 slot = kHostInterfaceVersion;
    ASSERT_EQ(ImportDocument(input, PV_NO_FILE, nullptr, &slot, nullptr, 0), PV_OK);
    GlobalFree(input);
    auto* const handle = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot));
    const auto* bytes = static_cast<const u8*>(GlobalLock(handle));
    ExpectConsistentBlock({bytes, GlobalSize(handle)});
    const HostDocumentView view = ParseHostDocument({bytes, GlobalSize(handle)});
    CFTextBlock part;
    part.Parse(view.parts.at(0));
    const HostTextBlock main = HostTextBlock::FromView(part);
    EXPECT_TRUE(main.text.starts_with(u"A sample document for the reader\n"));
    EXPECT_NE(main.text.find(u"accented \u00E9 and a euro sign \u20AC."), WString::npos);
    EXPECT_NE(main.text.find(u"indent.\vAfter"), WString::npos);
    EXPECT_NE(main.text.find(u"follows: and ends"), WString::npos) << "hidden text stays out";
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
    GlobalUnlock(handle);
    GlobalFree(handle);
}

}  // namespace
}  // namespace pvword::test
