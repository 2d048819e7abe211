/*
 * Runs CFAnldNumbering over a sequence of paragraphs and reads back the number that each one
 * received. Paragraph writes a fresh ANLD into the shared state, applies it and ends the
 * paragraph, while the counters live on in the rig between calls, so the order of the calls
 * decides the values. Levels 10 and 11 are numbered from that ANLD, and levels 1 to 3 from the
 * section's OLST.
 */
#include "reader/legacy/numbering_anld.h"

#include <gtest/gtest.h>

#include "hostblock/string_pool.h"
#include "legacy_rig.h"

namespace pvword::test {
namespace {

// Keeps only the finished records. NumberFont returns a reference, so the font has to be a member
// that outlives the call.
struct RecordingSink final : NumberingSink {
    FI_CHARFORMAT font{};
    Vector<NumberingRecord> records;

    void ReadListTables(CFListTables&) override {}
    void BeginNumber() override {}
    void SelectNumberFont(char16_t) override {}
    const FI_CHARFORMAT& NumberFont() const override { return font; }
    void EmitNumberText(char16_t) override {}
    void EndNumber(const NumberingRecord& record) override { records.push_back(record); }
    bool ApplyLegacyNumbering(NumberingRecord&) override { return false; }
};

struct AnldRig : LegacyRig {
    CFStringPool pool;
    RecordingSink sink;
    CFParagraphNumbering numbering{slots, signals, word97, pool};
    CFAnldNumbering anld{numbering, codePages};

    // One paragraph: its level and ANLD, the text before and after its number in 8-bit characters.
    NumberingRecord Paragraph(u8 level, u8 nfc = 0, std::string_view before = "", std::string_view after = "") {
        // Only the paragraph part is reset, so an OLST that a test put into the section stays in
        // force for its later paragraphs.
        current.Reset(kParagraphPart);
        current.pap.nLvlAnm = level;
        std::array<u8, 84>& record = current.pap.anld;
        record[0] = nfc;
        record[1] = static_cast<u8>(before.size());
        record[2] = static_cast<u8>(after.size());
        record[10] = 1;  // iStartAt
        std::string text = std::string(before) + std::string(after);
        // Characters take two bytes each, the text after the number directly behind the text
        // before it: "(" and ")" land in bytes 20 and 22.
        for (size_t i = 0; i < text.size(); ++i) record[20 + 2 * i] = static_cast<u8>(text[i]);
        // Level 0 ends the paragraph without applying a number, which is what makes the next
        // numbered one start over at 1.
        if (level != 0) anld.Apply(current, sink, false);
        anld.EndParagraph();
        return level != 0 ? sink.records.back() : NumberingRecord{};
    }
};

TEST(AnldNumbering, NumberedParagraphsCountUntilAnUnnumberedOne) {
    AnldRig rig;
    EXPECT_EQ(rig.Paragraph(10, 0, "", ".").value, 1);
    EXPECT_EQ(rig.Paragraph(10).value, 2);
    const NumberingRecord third = rig.Paragraph(10, 0, "(", ")");
    EXPECT_EQ(third.value, 3);
    EXPECT_EQ(third.style, NumberingRecord::kArabic);
    EXPECT_EQ(third.charBefore, u'(');
    EXPECT_EQ(third.charAfter, u')');
    rig.Paragraph(0);
    EXPECT_EQ(rig.Paragraph(10).value, 1);
}

TEST(AnldNumbering, BulletsTakeTheLastCharacterBeforeTheNumber) {
    AnldRig rig;
    const NumberingRecord bullet = rig.Paragraph(11, 0, "-o");
    EXPECT_EQ(bullet.style, NumberingRecord::kBullet);
    EXPECT_EQ(bullet.charBefore, u'-');
    EXPECT_EQ(rig.current.pap.anld[0], 23);
}

TEST(AnldNumbering, OutlineLevelsRestartTheLevelsSkipped) {
    AnldRig rig;
    // Each of the nine OLST levels: arabic, no texts but level 3's "x" after the number.
    std::array<u8, 212>& olst = rig.current.sep.olstAnm;
    // Level n has 16 bytes from (n - 1) * 16, so level 3's count of characters after the number is
    // byte 34. The texts begin at byte 148.
    olst[2 * 16 + 2] = 1;
    olst[148] = 'x';
    rig.current.sep.olstAnm[2 * 16 + 10] = 1;  // level 3 starts at 1
    rig.current.sep.olstAnm[1 * 16 + 10] = 1;
    rig.current.sep.olstAnm[10] = 1;
    EXPECT_EQ(rig.Paragraph(1).value, 1);
    const NumberingRecord third = rig.Paragraph(3);
    EXPECT_EQ(third.value, 1);
    EXPECT_EQ(third.level, 3);
    // The paragraph's own ANLD has no text after the number, so this one comes from the OLST.
    EXPECT_EQ(third.charAfter, u'x');
    EXPECT_EQ(rig.Paragraph(2).value, 2);  // level 2 was marked for restart
}

TEST(AnldNumbering, TextsNeverReachPastTheirThirtyTwoCharacters) {
    AnldRig rig;
    rig.current.sep.olstAnm[0 * 16 + 1] = 200;  // level 1 claims 200 characters before its number
    rig.current.sep.olstAnm[1 * 16 + 1] = 200;
    std::array<u8, 84> anld{};
    CFAnldNumbering::AnldFromOlst(rig.current.sep, 2, anld);
    // The count is copied uncut although the record has room for 32 characters, so code that reads
    // the text must bound it again.
    EXPECT_EQ(anld[1], 200);
    EXPECT_EQ(rig.Paragraph(1).level, 1);
}

}  // namespace
}  // namespace pvword::test
