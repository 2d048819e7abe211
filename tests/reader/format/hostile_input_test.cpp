/*
 * Takes small valid tables and runs them through the readers in two ways: with one byte changed at
 * a time, and with one allocation failing at a time. The Use functions build fresh readers on each
 * call, so no run sees the state of another. Damage may be tolerated or reported as kDamaged, and
 * a failed allocation must leave no live block behind.
 */
#include <gtest/gtest.h>

#include "common/msdoc/sprm.h"
#include "format_fixtures.h"
#include "platform/base/byte_writer.h"
#include "platform/base/heap.h"
#include "reader/format/font_table.h"
#include "reader/format/list_tables.h"
#include "support/bytes.h"

// Valid tables damaged byte by byte, and every allocation failed in turn: errors come as error codes, never as
// crashes or leaks.
namespace pvword::test {
namespace {

using namespace sprm;

// The styles refer to each other and to themselves: Strong is style 2, has the paragraph style 1
// as its base and names style 2 in its own properties. Expanding them therefore also tests that
// such references come to an end.
Bytes SampleStyleSheet() {
    return StyleSheet({
        {u"Normal", 1, 4095, 0, Join({Sprm(kPJc, {1}), Sprm16(kPIlfo, 1)}), Sprm(kCFBold, {1})},
        {u"Heading 1", 1, 0, 0, Join({Sprm(kPChgTabsPapx, {0, 1, 0xD0, 0x02, 1}), Sprm16(kPIstd, 0)}),
         Sprm16(kCIstd, 2)},
        {.name = u"Strong",
         .sgc = 2,
         .istdBase = 1,
         .chpx = Join({Sprm16(kCIstd, 2), Sprm(kCMajority, {0x35, 0x08, 1})})},
    });
}

// Reads and expands the sheet as a document does.
void UseStyleSheet(const Bytes& sheet) {
    FormatRig rig;
    if (!rig.styles.Read(sheet, 2, StyleSheetFormat::kWord97)) return;
    // Goes one index past the last style, so a reference beyond the sheet is tried too.
    for (u32 istd = 0; istd < rig.styles.Count() + 1; ++istd) {
        rig.styles.SelectStyle(istd);
        rig.Apply(Join({Sprm16(kPIstd, static_cast<u16>(istd)), Sprm16(kCIstd, static_cast<u16>(istd))}));
    }
}

void UseLists(ByteSpan lists, u32 lcbPlfLst, ByteSpan overrides) {
    CFStringPool pool;
    CFListTables tables;
    tables.Read(lists, lcbPlfLst, overrides, pool);
    tables.ResetCounters();
}

Bytes SampleFonts() {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(2);
    for (const std::u16string_view name : {u"Arial", u"Symbol"}) {
        // The size byte is the 40-byte head, the name and its two-byte terminator, minus one: 51
        // for Arial.
        writer.U8(static_cast<u8>(40 + 2 * name.size() + 2 - 1)).U8(0x26).U16(400).U8(0).U8(0).Zeros(10);
        writer.U32(1).Zeros(12).U32(1).U32(0).TerminatedUtf16(name);
    }
    return bytes;
}

template <class Use>
void ExpectOnlyErrorCodesWhenDamaged(const Bytes& sample, Use use) {
    // The sample must be accepted undamaged, or the runs below would prove nothing.
    ASSERT_EQ(ErrorOf([&] { use(sample); }), ErrorCode::kNone);
    for (size_t at = 0; at < sample.size(); ++at) {
        // Zero and 0xFF drive counts and lengths to their extremes, and flipping the top bit
        // changes a byte by 128. Each run starts from a new copy, so only one byte differs.
        for (const u8 value : {u8{0x00}, u8{0xFF}, static_cast<u8>(sample[at] ^ 0x80)}) {
            Bytes damaged = sample;
            damaged[at] = value;
            const ErrorCode code = ErrorOf([&] { use(damaged); });
            EXPECT_TRUE(code == ErrorCode::kNone || code == ErrorCode::kDamaged) << at;
        }
    }
}

TEST(HostileInput, DamagedTablesGiveDamageAtWorst) {
    ExpectOnlyErrorCodesWhenDamaged(SampleStyleSheet(), UseStyleSheet);
    ExpectOnlyErrorCodesWhenDamaged(SampleFonts(), [](const Bytes& bytes) { CFFontTable().Read(bytes); });
    u32 lcbPlfLst = 0;
    // List and override share the id 9, so the override finds its list. The length of the list
    // table is passed undamaged; only the bytes it describes change.
    const Bytes lists = ListBytes({{9, {{std::u16string{u'\0', u'.'}, 0, 1, 0, Sprm16(kPDxaLeft, 720)}}}}, lcbPlfLst);
    const Bytes overrides = OverrideBytes({{9, 3}});
    ExpectOnlyErrorCodesWhenDamaged(lists, [&](const Bytes& bytes) { UseLists(bytes, lcbPlfLst, overrides); });
    ExpectOnlyErrorCodesWhenDamaged(overrides, [&](const Bytes& bytes) { UseLists(lists, lcbPlfLst, bytes); });
}

TEST(HostileInput, FailedAllocationsLeakNothing) {
    // The inputs are built before the HeapWatch exists, so their blocks are not counted as live.
    const Bytes sheet = SampleStyleSheet();
    u32 lcbPlfLst = 0;
    const Bytes lists = ListBytes({{9, {{std::u16string{u'\0', u'.'}}}}}, lcbPlfLst);
    const Bytes overrides = OverrideBytes({{9, 3}});
    // Run n lets allocation n fail. The loop ends with the first run in which none failed, which
    // means that n has passed the last allocation.
    for (u64 failing = 1;; ++failing) {
        HeapWatch watch(failing);
        try {
            UseStyleSheet(sheet);
            UseLists(lists, lcbPlfLst, overrides);
        } catch (const std::bad_alloc&) {
        }
        // Checked after the try block, when the readers are destroyed on both paths, with and
        // without the exception.
        EXPECT_EQ(watch.LiveBlocks(), 0) << failing;
        if (!watch.HasFailedOne()) break;
    }
}

}  // namespace
}  // namespace pvword::test
