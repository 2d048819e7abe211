/*
 * Drives the older formats' property, style sheet and font readers with generated input and checks
 * only what must hold for any bytes: the kind of error, the limits on counts, and that an accepted
 * style sheet can be expanded. Each test has its own fixed seed, so a failing round comes back in
 * every run. RandomBytes gives pure noise, while RandomSheet gives sheets with a sound outer
 * layout that get deeper into the reader. The last test uses sound input instead and makes one
 * allocation after another fail.
 */
#include <gtest/gtest.h>

#include <random>

#include "legacy_rig.h"
#include "platform/base/heap.h"
#include "reader/legacy/font_tables_old.h"
#include "support/bytes.h"

// Random bytes through every reader of the older formats' formatting: property lists end quietly, tables either
// read or report damage, and nothing reads outside what it was given (the sanitizer build checks that).
namespace pvword::test {
namespace {

Bytes RandomBytes(std::mt19937& random, size_t maxSize) {
    // The size runs from 0 to maxSize inclusive, so empty input turns up as well.
    Bytes bytes(random() % (maxSize + 1));
    for (u8& byte : bytes) byte = static_cast<u8>(random());
    return bytes;
}

// The least that BuildHostStyles needs: styles are left as they are, and each byte of a name
// becomes one character.
class PlainFormatter final : public HostStyleFormatter {
public:
    void FormatStyle(bool, HostStyleRecord&) override {}
    WString DecodeName(ByteSpan name) override { return WString(name.begin(), name.end()); }
};

constexpr LegacyKind kKinds[] = {LegacyKind::kWord6, LegacyKind::kWord6FarEast, LegacyKind::kWinWord2,
                                 LegacyKind::kWinWord1};

TEST(LegacyHostileInput, PropertyListsAndBlocksNeverFail) {
    std::mt19937 random(1);
    for (const LegacyKind kind : kKinds) {
        // One rig serves all 3000 rounds, so each list is applied on top of whatever state the
        // earlier ones left.
        LegacyRig rig(kind);
        for (int i = 0; i < 3000; ++i) {
            const Bytes bytes = RandomBytes(random, 300);
            EXPECT_EQ(ErrorOf([&] { rig.Apply(bytes, static_cast<u8>(random() % 32)); }), ErrorCode::kNone);
            EXPECT_EQ(ErrorOf([&] { rig.ApplyBlock(bytes); }), ErrorCode::kNone);
            // These stop the test at once, since later rounds would go on with a state that is
            // already out of bounds.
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
            // Bytes 2 and 3 are the first table's length, low byte first. The remainder is cut to
            // a byte, so in a 300-byte sheet 299 becomes 43.
            sheet[2] = static_cast<u8>(random() % sheet.size());
            sheet[3] = 0;
        }
        if (!rig.oldStyles.Read(sheet)) continue;
        // Every style code is expanded, including those that the sheet does not define.
        for (u32 stc = 0; stc < kStcCount; ++stc) {
            CWState state;
            state.Reset(kAllParts);
            rig.oldStyles.ExpandStyle(state, stc, kAllParts);
        }
    }
}

// A style sheet of the stored layout whose entries and pairs are random: names mostly valid, properties not.
Bytes RandomSheet(std::mt19937& random) {
    // One count serves all three tables and the pairs, so the parts of the sheet agree with each
    // other.
    const u32 count = random() % 40;
    const auto table = [&](auto entry) {
        // The length word is reserved first and filled in last, because it counts itself.
        Bytes bytes{0, 0};
        for (u32 i = 0; i < count; ++i) {
            const Bytes item = entry();
            bytes.insert(bytes.end(), item.begin(), item.end());
        }
        bytes[0] = static_cast<u8>(bytes.size());
        bytes[1] = static_cast<u8>(bytes.size() >> 8);
        return bytes;
    };
    Bytes sheet{static_cast<u8>(random() % 40), 0};
    const Bytes names = table([&] {
        // Two names in three are the single letter "n". The others are a lone byte, 0 or 255.
        return random() % 3 ? Bytes{1, 'n'} : Bytes{static_cast<u8>(random() % 2 ? 0 : 255)};
    });
    const auto properties = [&] {
        Bytes item = RandomBytes(random, 16);
        // The size is taken before the byte is inserted, so the length does not count itself.
        item.insert(item.begin(), static_cast<u8>(item.size()));
        return random() % 4 ? item : Bytes{255};
    };
    // A braced list is evaluated from left to right, so the random numbers are drawn in a fixed
    // order and a seed always gives the same sheet.
    for (const Bytes& part : {names, table(properties), table(properties)})
        sheet.insert(sheet.end(), part.begin(), part.end());
    sheet.push_back(static_cast<u8>(count));
    sheet.push_back(0);
    // Two bytes for each entry: two in three are small, 0 to 7, and so likely to name an entry
    // that exists. The rest lie between 222 and 255.
    for (u32 i = 0; i < 2 * count; ++i)
        sheet.push_back(static_cast<u8>(random() % 3 ? random() % 8 : 222 + random() % 34));
    return sheet;
}

TEST(LegacyHostileInput, RandomStyleSheetsExpandAndBuild) {
    std::mt19937 random(4);
    u32 read = 0;
    for (int i = 0; i < 2000; ++i) {
        LegacyRig rig(i % 2 ? LegacyKind::kWinWord1 : LegacyKind::kWinWord2);
        if (!rig.oldStyles.Read(RandomSheet(random))) continue;
        ++read;
        for (u32 stc = 0; stc < kStcCount; ++stc) rig.styles.SelectStyle(stc);
        PlainFormatter formatter;
        u32 records = 0;
        rig.oldStyles.BuildHostStyles(formatter, rig.current, records);
    }
    // Guards the test itself: if the generator came to produce mostly rejected sheets, the loop
    // would check almost nothing and still pass.
    EXPECT_GT(read, 500u);
}

TEST(LegacyHostileInput, FontTablesReadOrReportDamage) {
    std::mt19937 random(3);
    CodePageEnvironment environment;
    environment.ansiCodePage = 1252;
    environment.known = kAllCodePageBits;
    environment.installed = 0x1;
    CFCodePages codePages(environment);
    for (int i = 0; i < 3000; ++i) {
        Bytes table = RandomBytes(random, 200);
        // Clearing the high byte keeps the length below 256, near the real size of at most 200, so
        // that more tables get past the length check.
        if (table.size() > 2 && random() % 2) table[1] = 0;
        CFFontTable fonts;
        ReadFontsWord1(fonts, table);
        // This reader reports no damage: whatever the bytes are, the three built-in fonts are
        // there.
        EXPECT_GE(fonts.Count(), 3u);
        // The unary plus turns each lambda into a plain function pointer. Without it the two would
        // have different types and could not share one list.
        for (const auto read : {+[](CFFontTable&f, ByteSpan t, CFCodePages&c) { ReadFontsWord2(f, t, c); },
                                +[](CFFontTable&f, ByteSpan t, CFCodePages&c) {
                                    // Made anew for each call, because the reader may change it.
                                    Word6FontCodePage codePage{932, true, true, true};
                                    ReadFontTable6(f, t, c, codePage);
                                }}) {
            CFFontTable other;
            const ErrorCode code = ErrorOf([&] { read(other, table, codePages); });
            EXPECT_TRUE(code == ErrorCode::kNone || code == ErrorCode::kDamaged);
        }
    }
}

TEST(LegacyHostileInput, FailedAllocationsLeakNothing) {
    // "Normal" with a bold block, stc 1 "Body" on it with a centred paragraph.
    const Bytes sheet = Hex("00 00  0E 00 06") + Ascii("Normal") + Hex("04") + Ascii("Body") +
                        Hex("07 00 03 01 00 00 FF") + Hex("0E 00 FF 0A 01 00 00 00 00 00 00 05 01 00") +
                        Hex("02 00 00 DE 00 00");
    const Bytes grpprl = Hex("3C 01 4E 02 01 00 14 68 01 0F 05 00 01 D0 02 00");
    // Round n makes the nth allocation fail, so each allocation on the path gets its turn.
    for (u64 failing = 1;; ++failing) {
        // The watch stands outside the try block, so everything created inside has been destroyed
        // by the time live blocks are counted, whether or not an exception was thrown.
        HeapWatch watch(failing);
        try {
            LegacyRig rig(LegacyKind::kWinWord2);
            ASSERT_TRUE(rig.oldStyles.Read(sheet));
            PlainFormatter formatter;
            u32 count = 0;
            EXPECT_EQ(rig.oldStyles.BuildHostStyles(formatter, rig.current, count).empty(), false);
            rig.Apply(grpprl);
            CFFontTable fonts;
            ReadFontsWord1(fonts, Hex("08 00 06 12") + Ascii("Ab") + Hex("00"));
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        // A round in which no allocation failed has run the whole path, so there is nothing
        // further to try.
        if (!watch.HasFailedOne()) break;
    }
}

}  // namespace
}  // namespace pvword::test
