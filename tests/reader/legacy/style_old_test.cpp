/*
 * Builds old style sheets byte by byte, has CFOldStyleSheet read them, and checks which styles
 * exist, how their bases and defaults resolve and what host records come out. A sheet is a u16
 * standard count, three tables for names, character and paragraph properties, and a counted list
 * of next and base pairs. Entries in the tables and pairs go by position, so they all have to
 * start at the same style code. Expansion goes through the rig's shared style components, where
 * one style may lead to another, and several tests exist to show that this ends.
 */
#include "reader/legacy/style_old.h"

#include <gtest/gtest.h>

#include "legacy_rig.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

// A table of entries, each a length byte and its bytes (255 alone: none), behind a u16 that counts the table.
Bytes Table(std::initializer_list<Bytes> entries) {
    // The two bytes are placeholders until the size is known, low byte first. The count includes
    // them, so a table without entries is 02 00.
    Bytes table{0, 0};
    for (const Bytes& entry : entries) table.insert(table.end(), entry.begin(), entry.end());
    table[0] = static_cast<u8>(table.size());
    table[1] = static_cast<u8>(table.size() >> 8);
    return table;
}

// A name can have 254 characters at most, because a length byte of 255 means that there is no
// entry.
Bytes Name(std::string_view name) {
    Bytes entry{static_cast<u8>(name.size())};
    const Bytes text = Ascii(name);
    entry.insert(entry.end(), text.begin(), text.end());
    return entry;
}

struct PairSpec {
    u8 next, base;
};

// cstcStd tells how many entries come before style 0. With 33, the first entry is style 256 - 33 =
// 223 and the entry at index 33 is style 0; with 0, the first entry is style 0 itself.
Bytes Sheet(u16 cstcStd, const Bytes& names, const Bytes& chpx, const Bytes& papx,
            std::initializer_list<PairSpec> pairs) {
    Bytes sheet{static_cast<u8>(cstcStd), static_cast<u8>(cstcStd >> 8)};
    for (const Bytes* table : {&names, &chpx, &papx}) sheet.insert(sheet.end(), table->begin(), table->end());
    sheet.push_back(static_cast<u8>(pairs.size()));
    sheet.push_back(0);
    for (const PairSpec& pair : pairs) {
        sheet.push_back(pair.next);
        sheet.push_back(pair.base);
    }
    return sheet;
}

// More entries than there are style codes.
Bytes WrappingTable() {
    // Each zero is an entry of length 0, one more than kStcCount in all. The byte count is
    // correct, so only counting the entries can expose the table.
    Bytes table(2 + kStcCount + 1, 0);
    table[0] = static_cast<u8>(table.size());
    table[1] = static_cast<u8>(table.size() >> 8);
    return table;
}

// Widens each name byte to one UTF-16 unit and leaves the records' formatting alone, so that the
// tests can compare plain names.
class NameFormatter final : public HostStyleFormatter {
public:
    void FormatStyle(bool, HostStyleRecord&) override {}
    WString DecodeName(ByteSpan name) override { return WString(name.begin(), name.end()); }
};

// The names of the host records, in order.
Vector<std::u16string> RecordNames(const Bytes& records, u32 count) {
    Vector<std::u16string> names;
    ByteReader reader(records);
    for (u32 i = 0; i < count; ++i) {
        // The length is read through a separate reader at the current position, so Sub still takes
        // the record from its first byte, with the length field inside it.
        const u32 length = reader.At(reader.Position()).U32();
        ByteReader record = reader.Sub(length);
        record.Skip(HostStyleRecord::kLength);
        const WString name = record.TerminatedUtf16();
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

TEST(OldStyleSheet, EntriesStartAtTheCodeThatTheStandardCountGives) {
    LegacyRig rig(LegacyKind::kWinWord2);
    Vector<Bytes> names(33, Bytes{255});
    names[0] = Bytes{0};     // stc 223 under its built-in name
    names[31] = Bytes{255};  // stc 254 absent
    Bytes namesTable{0, 0};
    for (const Bytes& name : names) namesTable.insert(namesTable.end(), name.begin(), name.end());
    const Bytes more[] = {Bytes{0}, Name("Body,B")};  // stc 0 "Normal", stc 1 with an alias
    for (const Bytes& name : more) namesTable.insert(namesTable.end(), name.begin(), name.end());
    // One byte is enough for the count here: 2 + 33 + 1 + 7 = 43.
    namesTable[0] = static_cast<u8>(namesTable.size());
    ASSERT_TRUE(rig.oldStyles.Read(Sheet(33, namesTable, Table({}), Table({}), {})));
    EXPECT_TRUE(rig.oldStyles.HasStyle(223));
    EXPECT_TRUE(rig.oldStyles.HasStyle(0));
    EXPECT_TRUE(rig.oldStyles.HasStyle(1));
    EXPECT_FALSE(rig.oldStyles.HasStyle(254));
    EXPECT_FALSE(rig.oldStyles.HasStyle(2));

    NameFormatter formatter;
    u32 count = 0;
    const Bytes records = rig.oldStyles.BuildHostStyles(formatter, rig.current, count);
    // "Normal" leads although its entry comes after that of 223; the others keep the sheet's
    // order. The alias behind the comma is dropped.
    EXPECT_EQ(RecordNames(records, count), (Vector<std::u16string>{u"Normal", u"annotation reference", u"Body"}));
    EXPECT_EQ(rig.styles.HostIds()[0], 1);
    EXPECT_EQ(rig.styles.HostIds()[223], 2);
    EXPECT_EQ(rig.styles.HostIds()[1], 3);
    // Host ids count the records from 1. Style 5 is not in the sheet and gets the id of "Normal".
    EXPECT_EQ(rig.styles.HostIds()[5], 1);
}

TEST(OldStyleSheet, BaseCyclesAreCutBeforeTheRepeat) {
    LegacyRig rig(LegacyKind::kWinWord2);
    const Bytes names = Table({Name("Normal"), Name("A"), Name("B"), Name("C")});
    ASSERT_TRUE(rig.oldStyles.Read(Sheet(0, names, Table({}), Table({}), {{0, 222}, {1, 2}, {7, 3}, {3, 1}})));
    EXPECT_EQ(rig.oldStyles.Style(1).base, 2);
    EXPECT_EQ(rig.oldStyles.Style(2).base, 3);
    // From style 1 the bases run 2, 3 and back to 1. Only the link that closes the circle is
    // dropped, so 1 and 2 keep theirs.
    EXPECT_EQ(rig.oldStyles.Style(3).base, kStcNone);
    EXPECT_EQ(rig.oldStyles.Style(2).next, 2);  // next names an absent style
}

// The names of a sheet whose entries start at 240: "line number" and "Normal", all between absent.
Bytes LineNumberAndNormal() {
    // Sixteen entries for 240 to 255 precede the one for style 0, so the sheet has to be built
    // with a standard count of 16. The length 0 at both ends asks for the built-in name.
    Bytes names{0, 0};
    for (u32 stc = 240; stc < 256; ++stc) names.push_back(stc == 240 ? 0 : 255);
    names.push_back(0);
    names[0] = static_cast<u8>(names.size());
    return names;
}

TEST(OldStyleSheet, NormalNeverTakesABase) {
    LegacyRig rig(LegacyKind::kWinWord2);
    // "line number" (240) takes the properties of "Normal"; a base of 240 for "Normal" would recur without end.
    const Bytes names = LineNumberAndNormal();
    Bytes entries{0, 0};
    for (u32 i = 0; i < 17; ++i) entries.push_back(255);
    entries[0] = static_cast<u8>(entries.size());
    Bytes sheet = Sheet(16, names, entries, entries, {});
    // Sheet ended with a pair count of 0. These two bytes give way to a count of 17 and pairs made
    // in a loop, which an initializer list cannot hold.
    sheet.resize(sheet.size() - 2);
    sheet.push_back(17);
    sheet.push_back(0);
    for (u32 i = 0; i < 17; ++i) {
        sheet.push_back(static_cast<u8>(i == 16 ? 0 : 240 + i));
        sheet.push_back(i == 16 ? 240 : 0);
    }
    ASSERT_TRUE(rig.oldStyles.Read(sheet));
    EXPECT_EQ(rig.oldStyles.Style(0).base, kStcNone);
    CWState state;
    state.Reset(kAllParts);
    rig.oldStyles.ExpandStyle(state, 240, kAllParts);
    EXPECT_EQ(state.chp.hps, 20);
}

TEST(OldStyleSheet, NormalSelectingAStyleThatExpandsItEnds) {
    LegacyRig rig(LegacyKind::kWinWord2);
    // "Normal"'s properties select style 240, whose built-in defaults are "Normal"'s.
    const Bytes names = LineNumberAndNormal();
    Bytes papx{0, 0};
    for (u32 i = 0; i < 16; ++i) papx.push_back(255);
    // The length 9 covers seven bytes ahead of the sprm list and the two bytes of the sprm.
    // Sixteen absent entries before it put it at style 0.
    const Bytes normal = Hex("09 00 00 00 00 00 00 00 02 F0");  // old sprm 2: style 240
    papx.insert(papx.end(), normal.begin(), normal.end());
    papx[0] = static_cast<u8>(papx.size());
    ASSERT_TRUE(rig.oldStyles.Read(Sheet(16, names, Table({}), papx, {})));
    rig.styles.SelectStyle(240);
    // The outer selection and the sprm both name 240, so the real check is that SelectStyle
    // returns at all.
    EXPECT_EQ(rig.styles.StyleState().pap.istd, 240);
}

TEST(OldStyleSheet, BuiltInDefaultsOnlyWhereTheSheetWantsThem) {
    LegacyRig rig(LegacyKind::kWinWord2);
    Bytes names{0, 0};
    for (u32 stc = 254; stc < 256; ++stc) names.push_back(0);  // heading 1, Normal indent
    names.push_back(0);                                        // Normal
    names[0] = static_cast<u8>(names.size());
    // heading 1 wants the built-in paragraph defaults; Normal indent has its own: jc 1 (old sprm 5)
    const Bytes papx = Table({Bytes{255}, Hex("09 FF 00 00 00 00 00 00 05 01"), Bytes{255}});
    // In this table 255 calls for the built-in character defaults, which give heading 1 its bold
    // and its size of 24, while 0 is an entry that is present but empty.
    const Bytes chpx = Table({Bytes{255}, Bytes{0}, Bytes{0}});
    ASSERT_TRUE(rig.oldStyles.Read(Sheet(2, names, chpx, papx, {})));
    CWState heading;
    heading.Reset(kAllParts);
    rig.oldStyles.ExpandStyle(heading, 254, kParagraphPart | kCharacterPart);
    EXPECT_EQ(heading.pap.dyaBefore, 240u);
    EXPECT_EQ(heading.chp.fBold, 1);
    EXPECT_EQ(heading.chp.hps, 24);
    EXPECT_EQ(heading.chp.ftc[kAsciiFont], 2);

    CWState indent;
    indent.Reset(kAllParts);
    rig.oldStyles.ExpandStyle(indent, 255, kParagraphPart);
    EXPECT_EQ(indent.pap.jc, 1);
    // An entry of its own replaces the built-in paragraph defaults instead of adding to them, so
    // no indent appears beside jc 1.
    EXPECT_EQ(indent.pap.dxaLeft, 0);
}

TEST(OldStyleSheet, MalformedSheetsLeaveNoStyles) {
    // In order: a sheet that stops inside the first table's count, a style with neither a given
    // nor a built-in name, too many entries, and an entry that claims 9 bytes where one follows in
    // its table.
    for (const Bytes& sheet :
         {Hex("01 00 00"), Sheet(0, Table({Name("Normal"), Bytes{0}}), Table({}), Table({}), {}),  // stc 1 unnamed
          Sheet(0, Table({Name("Normal")}), WrappingTable(), Table({}), {}),
          Sheet(0, Table({Name("Normal")}), Table({Bytes{9, 1}}), Table({}), {})}) {
        LegacyRig rig(LegacyKind::kWinWord2);
        EXPECT_FALSE(rig.oldStyles.Read(sheet));
        // In the last three sheets the name of "Normal" is well formed and read before the fault,
        // so a failed Read must also discard what it had already taken in.
        EXPECT_FALSE(rig.oldStyles.HasStyle(0));
        EXPECT_EQ(rig.styles.HostIds()[0], 0);
    }
}

}  // namespace
}  // namespace pvword::test
