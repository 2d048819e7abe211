#include "common/dib_to_wmf.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/graphics/dib.h"

namespace pvword {
namespace {

Bytes OnePixelDib(i32 width) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.Write(BitmapInfoHeader{.width = width, .height = 1, .bitCount = 24}).Zeros(4);
    return bytes;
}

TEST(DibToWmf, DrawsTheObjectsBitmap) {
    PresentationCache object;
    object.Set({.format = ClipboardFormat::kDib, .data = OnePixelDib(1)});
    CFBuffer out;
    const u32 size = DibToWmf(object, out);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(out.Size(), size);
    EXPECT_EQ(out.Data()[0], 1);  // a memory metafile
}

TEST(DibToWmf, GivesNothingWithoutADrawableBitmap) {
    PresentationCache metafileOnly;
    metafileOnly.Set({.format = ClipboardFormat::kMetafilePicture, .data = {1, 2}});
    PresentationCache broken;
    broken.Set({.format = ClipboardFormat::kDib, .data = OnePixelDib(0)});
    for (const PresentationCache* object : {&metafileOnly, &broken}) {
        CFBuffer out;
        out.Assign(ByteSpan(Bytes{7}));
        EXPECT_EQ(DibToWmf(*object, out), 0u);
        EXPECT_EQ(out.Size(), 1u);
    }
}

}  // namespace
}  // namespace pvword
