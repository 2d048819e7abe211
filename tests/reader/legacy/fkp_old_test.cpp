#include "reader/legacy/fkp_old.h"

#include <gtest/gtest.h>

#include "reader/legacy/page128_format.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

void PutU32(Bytes& bytes, size_t at, u32 value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<u8>(value >> (8 * i));
}

// A 512-byte page of the older formats as page 1 of a stream: two runs from 0x300, the first with its property at
// byte 2 x 100, the second at 2 x 250, where a property of any length leaves the page.
Bytes OldPage(u8 runCount, u8 firstLength, u8 lastLength) {
    Bytes stream(2 * OldFormattedDiskPage::kSize, 0);
    const size_t page = OldFormattedDiskPage::kSize;
    for (u32 i = 0; i <= 2; ++i) PutU32(stream, page + 4 * i, 0x300 + 0x10 * i);
    stream[page + 12] = 100;
    stream[page + 13] = 250;
    stream[page + 200] = firstLength;
    stream[page + 500] = lastLength;
    stream[page + 511] = runCount;
    return stream;
}

// Run counts, property places and lengths that lead out of the page: a count is damage, a property is none.
TEST(OldFormattedDiskPage, NothingOutsideItsPageIsFollowed) {
    EXPECT_EQ(ErrorOf([] { OldFormattedDiskPage::Read(OldPage(0, 2, 2), 1, OldFkpKind::kCharacter); }),
              ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([] { OldFormattedDiskPage::Read(OldPage(102, 2, 2), 1, OldFkpKind::kCharacter); }),
              ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([] { OldFormattedDiskPage::Read(OldPage(72, 2, 2), 1, OldFkpKind::kWord6Paragraph); }),
              ErrorCode::kDamaged);
    EXPECT_EQ(ErrorOf([] { OldFormattedDiskPage::Read(OldPage(2, 2, 2), 2, OldFkpKind::kCharacter); }),
              ErrorCode::kRead);

    const OldFormattedDiskPage characters = OldFormattedDiskPage::Read(OldPage(2, 2, 20), 1, OldFkpKind::kCharacter);
    EXPECT_EQ(characters.FindRun(0x315), 1u);
    EXPECT_EQ(characters.FindRun(0x320), std::nullopt);
    EXPECT_EQ(characters.CharacterProperty(0).size(), 2u);
    EXPECT_TRUE(characters.CharacterProperty(1).empty());  // 20 bytes from byte 501

    const OldFormattedDiskPage paragraphs =
        OldFormattedDiskPage::Read(OldPage(2, 4, 6), 1, OldFkpKind::kWinWordParagraph);
    ASSERT_TRUE(paragraphs.ParagraphProperty(0).has_value());  // 8 bytes: the style code alone
    EXPECT_TRUE(paragraphs.ParagraphProperty(0)->grpprl.empty());
    EXPECT_FALSE(paragraphs.ParagraphProperty(1).has_value());  // 12 bytes from byte 501
}

// A 128-byte page: the FOD count in its last byte, FODs {fcLim, bfprop} from byte 4, properties at 4 + bfprop.
TEST(Page128Fkp, NothingOutsideItsPageIsFollowed) {
    Bytes file(2 * kPage128Size, 0);
    const size_t page = kPage128Size;
    PutU32(file, page, 0x80);
    PutU32(file, page + 4, 0x90);
    file[page + 8] = 100;  // a block of 2 bytes at 104
    PutU32(file, page + 10, 0xA0);
    file[page + 14] = 119;  // a block of 8 bytes at 123, beyond the page's last byte
    file[page + 104] = 2;
    file[page + 123] = 8;
    file[page + 127] = 22;
    EXPECT_EQ(ErrorOf([&] { Page128Fkp::Read(file, 1); }), ErrorCode::kDamaged);
    file[page + 127] = 2;
    const Page128Fkp fkp = Page128Fkp::Read(file, 1);
    EXPECT_EQ(fkp.FirstFc(), 0x80u);
    EXPECT_EQ(fkp.LimitFc(), 0xA0u);
    const std::pair<u32, std::optional<u32>> runs[] = {
        {0x7F, std::nullopt}, {0x8F, 0}, {0x90, 1}, {0xA0, std::nullopt}};
    for (const auto& [fc, run] : runs) EXPECT_EQ(fkp.FindRun(fc), run) << fc;
    EXPECT_EQ(fkp.Property(0).size(), 2u);
    EXPECT_TRUE(fkp.Property(1).empty());
    file[page + 15] = 0xFF;  // bfprop 0xFF77: far outside
    EXPECT_TRUE(Page128Fkp::Read(file, 1).Property(1).empty());
}

}  // namespace
}  // namespace pvword::test
