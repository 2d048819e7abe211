#include <gtest/gtest.h>

#include <random>

#include "legacy_rig.h"
#include "reader/legacy/font_tables_old.h"
#include "support/bytes.h"

// Random bytes through every reader of the older formats' formatting: property lists end quietly, tables either
// read or report damage, and nothing reads outside what it was given (the sanitizer build checks that).
namespace pvword::test {
namespace {

Bytes RandomBytes(std::mt19937& random, size_t maxSize) {
    Bytes bytes(random() % (maxSize + 1));
    for (u8& byte : bytes) byte = static_cast<u8>(random());
    return bytes;
}

constexpr LegacyKind kKinds[] = {LegacyKind::kWord6, LegacyKind::kWord6FarEast, LegacyKind::kWinWord2,
                                 LegacyKind::kWinWord1};

TEST(LegacyHostileInput, PropertyListsAndBlocksNeverFail) {
    std::mt19937 random(1);
    for (const LegacyKind kind : kKinds) {
        LegacyRig rig(kind);
        for (int i = 0; i < 3000; ++i) {
            const Bytes bytes = RandomBytes(random, 300);
            EXPECT_EQ(ErrorOf([&] { rig.Apply(bytes, static_cast<u8>(random() % 32)); }), ErrorCode::kNone);
            EXPECT_EQ(ErrorOf([&] { rig.ApplyBlock(bytes); }), ErrorCode::kNone);
            ASSERT_LE(rig.current.tap.itcMac, kMaxCellsPerRow);
            ASSERT_LE(rig.current.pap.tabs.itbdMac, static_cast<i16>(kMaxTabStops));
        }
    }
}

TEST(LegacyHostileInput, StyleSheetsAreReadOrRejectedWhole) {
    std::mt19937 random(2);
    for (int i = 0; i < 3000; ++i) {
        LegacyRig rig(i % 2 ? LegacyKind::kWinWord1 : LegacyKind::kWinWord2);
        Bytes sheet = RandomBytes(random, 400);
        // Mostly plausible table lengths, so that the walk gets past the first table.
        if (sheet.size() > 4) {
            sheet[2] = static_cast<u8>(random() % sheet.size());
            sheet[3] = 0;
        }
        if (!rig.oldStyles.Read(sheet)) continue;
        for (u32 stc = 0; stc < kStcCount; ++stc) {
            CWState state;
            state.Reset(kAllParts);
            rig.oldStyles.ExpandStyle(state, stc, kAllParts);
        }
    }
}

TEST(LegacyHostileInput, FontTablesReadOrReportDamage) {
    std::mt19937 random(3);
    CodePageEnvironment environment;
    environment.ansiCodePage = 1252;
    environment.installed = 0x1;
    CFCodePages codePages(environment);
    for (int i = 0; i < 3000; ++i) {
        Bytes table = RandomBytes(random, 200);
        if (table.size() > 2 && random() % 2) table[1] = 0;
        CFFontTable fonts;
        ReadFontsWord1(fonts, table);
        EXPECT_GE(fonts.Count(), 3u);
        for (const auto read : {+[](CFFontTable&f, ByteSpan t, CFCodePages&c) { ReadFontsWord2(f, t, c); },
                                +[](CFFontTable&f, ByteSpan t, CFCodePages&c) {
                                    Word6FontCodePage codePage{932, true, true, true};
                                    ReadFontTable6(f, t, c, codePage);
                                }}) {
            CFFontTable other;
            const ErrorCode code = ErrorOf([&] { read(other, table, codePages); });
            EXPECT_TRUE(code == ErrorCode::kNone || code == ErrorCode::kDamaged);
        }
    }
}

}  // namespace
}  // namespace pvword::test
