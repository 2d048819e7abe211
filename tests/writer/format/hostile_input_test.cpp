/*
 * Feeds random records to the list and section writers and checks that results stay in range and
 * that errors carry the expected code. One CFListTables and one CFSectionTable serve their whole
 * loops, so each call also meets the state left by the earlier ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "writer/format/list_tables.h"
#include "writer/format/section_properties.h"

// Records filled with arbitrary bytes, as a careless or hostile host might send them: the writers must neither crash
// nor write past what they own, and fail, if at all, with a code of their own.
namespace pvword::fltexp::test {
namespace {

template <Record T>
T RandomRecord(std::mt19937& random) {
    T record{};
    for (u8& byte : MutableBytesOf(record)) byte = static_cast<u8>(random());
    return record;
}

TEST(HostileInput, NumberingRecordsOfAnyContent) {
    // A fixed seed gives the same records on each run, so a failure can be repeated.
    std::mt19937 random(7);
    CFListTables lists(2);
    const Vector<WString> names = {u"a", u"bc"};
    for (int i = 0; i < 5000; ++i) {
        const NumberingRecord record = RandomRecord<NumberingRecord>(random);
        ListInput input;
        // The input only points at the record, which must outlive the call below.
        input.numbering = &record;
        input.format = RandomRecord<FI_CHARFORMAT>(random);
        input.leftIndent = static_cast<i16>(random());
        input.firstLineIndent = static_cast<i16>(random());
        input.fromStyle = (i % 3) == 0;
        // No exception is expected here, unlike in the section test: one that escapes fails the
        // test. When no list can be given, the override is 0, which the bounds below allow.
        const ListReference reference = lists.RegisterParagraphList(input, names);
        EXPECT_LT(reference.level, kListLevelCount);
        EXPECT_LE(reference.listOverride, CFListTables::kMaxLists);
    }
    WordStream table;
    FibImage fib;
    lists.WriteListTables(table, fib);
    EXPECT_EQ(fib.Slot(FibSlot::kPlfLst).fc, 0u);
}

TEST(HostileInput, SectionsOfAnyContent) {
    std::mt19937 random(11);
    CFSectionTable sections;
    for (int i = 0; i < 2000; ++i) {
        FE_SECTION section;
        section.view.header = RandomRecord<HostSectionRecord>(random);
        section.view.columns = RandomRecord<HostColumnBlock>(random);
        const HostBorderBlock borders = RandomRecord<HostBorderBlock>(random);
        // 0 to 199 bytes, so the length is often no multiple of an entry's size.
        Bytes widths(static_cast<size_t>(random() % 200));
        for (u8& byte : widths) byte = static_cast<u8>(random());
        section.view.widths = widths;
        section.view.spacings = widths;
        // The views refer to locals of this iteration, so BuildSepx must run before it ends.
        section.view.borders = BytesOf(borders);
        section.pageWidth = static_cast<u32>(random());
        section.firstPageNumber = static_cast<u32>(random());
        section.restartNumbering = (i % 2) == 0;
        try {
            sections.BuildSepx(section);
        } catch (const CFError& error) {
            // Refusing a section is allowed, but only with kInternal; an exception of another type
            // leaves the loop and fails the test.
            EXPECT_EQ(error.code, ErrorCode::kInternal);
        }
    }
}

}  // namespace
}  // namespace pvword::fltexp::test
