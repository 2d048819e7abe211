/*
 * Checks how CFCallerParameters reads a host's FilterParams block and writes the page and title
 * back into it. It works on the block through the pointer it was given, so the block has to
 * outlive it, and WriteResults changes the block even through a const object. A block that cannot
 * be written counts as absent.
 */
#include "reader/input/caller_params.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace pvword::test {
namespace {

// The field type that the list entry "REF" names.
constexpr u32 kRef = 3;

TEST(CallerParameters, KeptFieldsFromTheCallersList) {
    FilterParams params{};
    params.options = PV_OPTION_KEEP_FIELDS;
    // The entry matches in spite of its lower case and surrounding spaces. The two zeros in a row
    // form the empty entry, so TOC after them is not reached.
    const char16_t list[] = u" hyperlink \0\0TOC\0";
    params.keptFields = list;
    const CFCallerParameters caller(&params);
    EXPECT_TRUE(caller.KeepFieldAsField(kFieldHyperlink, false));
    EXPECT_FALSE(caller.KeepFieldAsField(kFieldToc, false)) << "the list ends at its empty entry";

    // An unknown name is passed over and does not end the list. The literal's own terminator
    // supplies the closing empty entry.
    const char16_t unknown[] = u"NOSUCHFIELD\0REF\0";
    params.keptFields = unknown;
    EXPECT_TRUE(CFCallerParameters(&params).KeepFieldAsField(kRef, false));
}

TEST(CallerParameters, WithoutAListTheUsualFieldsAreKept) {
    // Value initialisation leaves keptFields null, which means that the caller gave no list.
    FilterParams params{};
    params.options = PV_OPTION_KEEP_FIELDS;
    const CFCallerParameters caller(&params);
    EXPECT_TRUE(caller.KeepFieldAsField(kFieldToc, false));
    EXPECT_TRUE(caller.KeepFieldAsField(kRef, false));
    EXPECT_FALSE(caller.KeepFieldAsField(kFieldPage, false));
    EXPECT_FALSE(caller.KeepFieldAsField(kFieldHyperlink, false));
    EXPECT_TRUE(caller.KeepFieldAsField(kFieldNumPages, false));
    EXPECT_FALSE(caller.KeepFieldAsField(kFieldNumPages, true)) << "page counts in headers are interpreted";

    // Without the option no field is kept, not even one from the usual set.
    params.options = 0;
    EXPECT_FALSE(CFCallerParameters(&params).KeepFieldAsField(kFieldToc, false));
}

TEST(CallerParameters, AReadOnlyBlockCountsAsNone) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* mapping = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    auto* params = new (mapping) FilterParams{};
    // The import refuses version 1700, but a block that counts as none raises no objection to its
    // version.
    params->version = 1700;
    // The protection comes after the block is filled, as any later write to the page would fault.
    mprotect(mapping, page, PROT_READ);
    const CFCallerParameters caller(params);
    EXPECT_FALSE(caller.Given());
    HostObjectRecord record{};
    caller.WriteResults(record, u"Title");  // writes nothing, and does not fault
    munmap(mapping, page);
}

TEST(CallerParameters, PageAndTitleGoBack) {
    FilterParams params{};
    params.options = PV_OPTION_TITLE;
    params.title = GlobalAlloc(GMEM_MOVEABLE, 8);  // the host's earlier title is freed
    const CFCallerParameters caller(&params);
    HostObjectRecord page{};
    page.pageWidth = 11906;
    page.leftMargin = 1134;
    // The record and the host's block each have their own value for no colour, and one has to be
    // translated into the other.
    page.pageColor = HostObjectRecord::kNoPageColor;
    caller.WriteResults(page, u"Title");
    EXPECT_EQ(params.pageWidth, 11906u);
    EXPECT_EQ(params.leftMargin, 1134);
    EXPECT_EQ(params.pageColor, PV_NO_PAGE_COLOR);
    // The block is packed, so its handle is copied out before gtest takes a reference to it.
    const HGLOBAL title = params.title;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(WStringView(static_cast<const char16_t*>(GlobalLock(title))), u"Title");
    GlobalUnlock(title);
    // The title now belongs to the host, which frees it.
    GlobalFree(title);

    // The handle has just been freed. Left in place, it would be freed again as the host's earlier
    // title.
    params.title = nullptr;
    caller.WriteResults(page, u"");
    const HGLOBAL none = params.title;
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace pvword::test
