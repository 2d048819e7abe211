/*
 * Checks how CFHostStyles reads the host's style records, maps style ids to entries, adds styles
 * under unused names and finds equal ones. Entry numbers given to callers are one-based, so 0 is
 * free to mean none. Reading is all or nothing: a bad record leaves the table empty.
 */
#include "writer/host/styles.h"

#include <gtest/gtest.h>

#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

using test::StyleRecord;

Bytes Concatenated(std::initializer_list<Bytes> records) {
    Bytes all;
    for (const Bytes& record : records) all.insert(all.end(), record.begin(), record.end());
    return all;
}

TEST(HostStyles, ReadsEveryRecordWithItsKindAndOwnProperties) {
    CFHostStyles styles;
    const Bytes records = Concatenated({StyleRecord(u"Normal"), StyleRecord(u"Strong", 2)});
    styles.ReadStyleEntries(records, 2);
    ASSERT_EQ(styles.Entries().size(), 2u);
    EXPECT_EQ(styles.Entries()[1].name, u"Strong");
    EXPECT_EQ(styles.Entries()[1].kind, HostStyleRecord::kCharacterStyle);
    EXPECT_EQ(styles.Entries()[1].ownProperties, 0x005);
    // The map is indexed by id, and slot 0 belongs to no style.
    EXPECT_EQ(styles.IdMap(), (StyleIdMap{0, 1, 2}));
    EXPECT_EQ(styles.EntryForId(styles.IdMap(), 2), 2u);
    // Id 0 and the unknown id 9 both fall back to the first entry.
    EXPECT_EQ(styles.EntryForId(styles.IdMap(), 0), 1u);
    EXPECT_EQ(styles.EntryForId(styles.IdMap(), 9), 1u);
}

TEST(HostStyles, ARecordTooShortForItsNameDropsThemAll) {
    for (const Bytes& records :
         {Concatenated({StyleRecord(u"Normal"), StyleRecord(u"Short", 1, -2)}), StyleRecord(u"Normal"), Bytes(3)}) {
        CFHostStyles styles;
        styles.ReadStyleEntries(records, 2);
        EXPECT_TRUE(styles.Entries().empty());
        EXPECT_TRUE(styles.IdMap().empty());
        EXPECT_EQ(styles.HostCount(), 0u);
        // With no entries there is nothing to fall back to, so the answer is 0 and not 1.
        EXPECT_EQ(styles.EntryForId(styles.IdMap(), 1), 0u);
    }
}

TEST(HostStyles, AppendedStylesGetNamesOfTheirOwn) {
    CFHostStyles styles;
    const Bytes records = Concatenated({StyleRecord(u"Heading"), StyleRecord(u"[Box]"), StyleRecord(u"Area0")});
    styles.ReadStyleEntries(records, 3);
    struct Case {
        WStringView name;
        WStringView unique;
    };
    // The rows build on each other: the second Heading finds Heading_0 taken and gains another 0.
    // Brackets are removed before the suffix is added, a name already ending in 0 gets no
    // underscore, and an unused name stays as it is.
    for (const Case& row : {Case{u"Heading", u"Heading_0"}, Case{u"Heading", u"Heading_00"}, Case{u"[Box]", u"Box_0"},
                            Case{u"Area0", u"Area00"}, Case{u"Fresh", u"Fresh"}}) {
        auto style = ReadStyleRecord(StyleRecord(row.name));
        ASSERT_TRUE(style);
        const u32 index = styles.AddStyleEntry(*style);
        const FE_STYLE& added = styles.Entries()[index - 1];
        EXPECT_EQ(added.name, row.unique);
        // The length is in bytes and includes the two-byte terminator: Heading_0 has 9 characters,
        // so 20. The record's total length has to follow the changed name.
        EXPECT_EQ(added.record.nameLength, 2 * row.unique.size() + 2);
        EXPECT_EQ(added.record.length, HostStyleRecord::kLength + added.record.nameLength);
    }
}

TEST(HostStyles, FindsTheFirstIdenticalEntry) {
    CFHostStyles styles;
    const Bytes records = Concatenated({StyleRecord(u"A"), StyleRecord(u"B"), StyleRecord(u"B")});
    styles.ReadStyleEntries(records, 3);
    auto style = ReadStyleRecord(StyleRecord(u"B"));
    // Entries 2 and 3 are identical, and the lower number wins.
    EXPECT_EQ(styles.FindStyleEntry(*style), 2u);
    // The name still matches, but a different indent is enough to make the style another one.
    style->record.paraFormat.leftIndent = 720;
    EXPECT_EQ(styles.FindStyleEntry(*style), 0u);
}

}  // namespace
}  // namespace pvword::fltexp
