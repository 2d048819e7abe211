/*
 * Checks a walk over text blocks written back to back, in which the part ahead can be examined
 * before the walk moves on to it.
 */
#include "writer/host/main_parts.h"

#include <gtest/gtest.h>

#include "support/host_blocks.h"

namespace pvword::fltexp {
namespace {

// Writes one block per id, with that id on its first character run and one name, so each part can
// be told apart.
Bytes Parts(std::initializer_list<u16> firstRecordIds) {
    Bytes bytes;
    ByteWriter out(bytes);
    for (const u16 id : firstRecordIds) {
        HostTextBlock part = pvword::test::PlainBlock(u"Part");
        part.charRuns[0].recordId = id;
        part.names = {WString(u"name")};
        part.flags |= HostTextBlockHeader::kNames;
        part.WriteTo(out);
    }
    return bytes;
}

TEST(MainParts, WalksThePartsWithALookAtTheNext) {
    const Bytes bytes = Parts({0, 7, 0});
    CFMainParts parts;
    parts.Start(bytes, 3);
    ASSERT_TRUE(parts.NextMainPart());
    // The question is put to the first run of the part ahead, which holds 7, not to the current
    // part, whose id is 0.
    EXPECT_TRUE(parts.NextPartContinuesRecord(7));
    EXPECT_FALSE(parts.NextPartContinuesRecord(6));
    EXPECT_FALSE(parts.NextPartContinuesRecord(0));
    ASSERT_TRUE(parts.NextMainPart(CFTextBlock::kCollectNames));
    EXPECT_EQ(parts.Current().CharRun(0).recordId, 7);
    EXPECT_EQ(parts.Current().Names().size(), 1u);
    ASSERT_TRUE(parts.NextMainPart());
    EXPECT_EQ(parts.Current().CharRun(0).recordId, 0);
    // After the third of three parts nothing lies ahead, so the look-ahead gives null and the walk
    // ends.
    EXPECT_EQ(parts.Next(), nullptr);
    EXPECT_FALSE(parts.NextPartContinuesRecord(7));
    EXPECT_FALSE(parts.NextMainPart());
}

}  // namespace
}  // namespace pvword::fltexp
