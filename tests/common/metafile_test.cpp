#include "common/metafile.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace pvword::test {
namespace {

constexpr std::string_view kHeader = "0100 0900 0003";

TEST(Metafile, RectangleCoversTheExtent) {
    const Bytes expected = Hex(std::string(kHeader) +
                               "1D000000 0000 07000000 0000"
                               "05000000 0B02 0000 0000"
                               "05000000 0C02 2000 1000"
                               "07000000 1B04 2000 1000 0000 0000"
                               "03000000 0000");
    EXPECT_EQ(MakeRectangleWmf(0x10, 0x20), expected);
}

TEST(Metafile, FilledPaintsTheBackgroundColour) {
    const Bytes expected = Hex(std::string(kHeader) +
                               "26000000 0000 0B000000 0000"
                               "05000000 0B02 0000 0000"
                               "05000000 0C02 2000 1000"
                               "05000000 0102 3412 5600"
                               "0B000000 320A 0000 0000 0000 0200 0000 0000 1000 2000"
                               "03000000 0000");
    EXPECT_EQ(MakeFilledWmf(0x10, 0x20, 0x561234), expected);
}

}  // namespace
}  // namespace pvword::test
