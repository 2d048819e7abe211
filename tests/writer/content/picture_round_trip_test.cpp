// Pictures and objects written, then read back by the filter's reader, arrive with the bytes they left with.
#include <gtest/gtest.h>

#include "hostblock/host_text_block.h"
#include "writer/content/picture_blip.h"
#include "writer/content/picture_fixtures.h"
#include "writer/support/exported_document.h"

namespace pvword::fltexp {
namespace {

TEST(PictureRoundTrip, PngJpegAndEmfComeBackByteForByte) {
    for (const std::string_view kind : {"png", "jpg", "emf"}) {
        const Bytes data = kind == "png" ? test::RedPng(40) : test::NoiseBytes(700);
        const test::ReadBack back =
            test::WriteAndRead(test::DocumentWithObject(test::PictureItem(test::PicturePayload(kind, data))));
        ASSERT_FALSE(back.view.parts.empty());
        CFTextBlock part;
        part.Parse(back.view.parts[0]);
        ASSERT_EQ(part.Objects().size(), 1u) << kind;
        const std::optional<HostPicture> picture = ReadHostPicture(part.Objects()[0].payload);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->kind, kind);
        EXPECT_TRUE(std::ranges::equal(picture->data, data)) << kind;
    }
}

}  // namespace
}  // namespace pvword::fltexp
