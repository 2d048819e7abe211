/*
 * Checks the byte image that CFHyperlinkProperties builds from the links added to it: a count of
 * integers and strings, then for each link four integers and two strings. Links that are refused
 * must leave no trace in it.
 */
#include "writer/file/property_hyperlinks.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace pvword::fltexp {
namespace {

using test::ErrorOf;
using test::Hex;

TEST(HyperlinkProperties, OneFieldLinkWithoutLocation) {
    CFHyperlinkProperties links;
    links.AddHyperlinkProperty(u"a", u"", HyperlinkKind::kField);
    // Six properties for one link. A string's length counts its terminator, so the empty one has
    // length 1 and is padded from two bytes to four.
    EXPECT_EQ(links.Blob(), Hex("06000000"
                                "03000000 00000000  03000000 00000000  03000000 00000000  03000000 05000000"
                                "1F000000 02000000 6100 0000"
                                "1F000000 01000000 0000 0000"));
}

TEST(HyperlinkProperties, CountsBothKindsAndPadsEachString) {
    CFHyperlinkProperties links;
    links.AddHyperlinkProperty(u"ab", u"top", HyperlinkKind::kLinkedPicture);
    links.AddHyperlinkProperty(u"", u"x", HyperlinkKind::kField);
    const Bytes blob = links.Blob();
    // "ab" takes 8 bytes of heading, 6 of text and 2 of padding.
    ASSERT_EQ(blob.size(), 4u + (32 + 16 + 16) + (32 + 12 + 12));
    EXPECT_EQ(blob[0], 12);
    // The fourth integer's value lies at 3 * 8 + 4.
    EXPECT_EQ(blob[4 + 28], 1);
    EXPECT_EQ(blob[4 + 64 + 28], 5);
    EXPECT_EQ(links.Count(), 2u);
}

TEST(HyperlinkProperties, RefusesWhatNoCallerProduces) {
    CFHyperlinkProperties links;
    EXPECT_EQ(ErrorOf([&] { links.AddHyperlinkProperty(u"", u"", HyperlinkKind::kField); }), ErrorCode::kInternal);
    EXPECT_EQ(ErrorOf([&] { links.AddHyperlinkProperty(u"a", u"", HyperlinkKind{2}); }), ErrorCode::kInternal);
    EXPECT_TRUE(links.Blob().empty());
}

}  // namespace
}  // namespace pvword::fltexp
