/*
 * Checks that the shared empty block parses as one complete block with no characters, and that
 * IsEmptyStory knows it by where it lies, not by what it holds.
 */
#include "writer/host/empty_story.h"

#include <gtest/gtest.h>

#include "hostblock/text_block.h"

namespace pvword::fltexp {
namespace {

TEST(EmptyStory, IsAWholeBlockWithoutCharacters) {
    CFTextBlock view;
    view.Parse(EmptyHostTextBlock());
    EXPECT_EQ(view.Block().size(), 246u);
    EXPECT_TRUE(view.Rest().empty());
    EXPECT_EQ(view.CharCount(), 0u);
    EXPECT_EQ(view.CharFormat(0).faceName[0], u'A');
    EXPECT_EQ(view.ParaFormat(0).tabs[13].position, 15876);
    EXPECT_TRUE(IsEmptyStory(EmptyHostTextBlock()));
    EXPECT_TRUE(IsEmptyStory({}));
    // Equal bytes at another address do not count as the empty story.
    const Bytes copy(view.Block().begin(), view.Block().end());
    EXPECT_FALSE(IsEmptyStory(copy));
}

}  // namespace
}  // namespace pvword::fltexp
