#include <gtest/gtest.h>

#include "hostblock/document_block.h"
#include "hostblock/text_block.h"
#include "platform/base/byte_writer.h"
#include "reader/import.h"
#include "reader/support/word97_document.h"

namespace pvword::test {
namespace {

constexpr size_t kPlcfFldMomSlot = 16, kSttbfBkmkSlot = 21, kPlcfBkfSlot = 22;

// The first text part of what the import of the document gave, with hyperlinks asked for.
HostTextBlock ImportFirstPart(const Bytes& document) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_HYPERLINKS;
    u64 slot = kHostInterfaceVersion;
    EXPECT_EQ(ImportDocument(nullptr, PV_NO_FILE, document.data(), &slot, &params, 0), PV_OK);
    auto* const handle = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot));
    const auto* bytes = static_cast<const u8*>(GlobalLock(handle));
    const Bytes block(bytes, bytes + GlobalSize(handle));
    GlobalUnlock(handle);
    GlobalFree(handle);
    CFTextBlock part;
    part.Parse(ParseHostDocument(block).parts.at(0), 1);
    return HostTextBlock::FromView(part);
}

// The walker hands the marks of a field to the field reader and the bookmarks at their CPs.
TEST(FieldImport, AHyperlinkAndABookmarkInTheMainText) {
    Word97Document document;
    document.text = u"See \x13 HYPERLINK \"http://example.com/\" \x14site\x15 and more\r";
    const auto at = [&](char16_t mark) { return static_cast<u32>(document.text.find(mark)); };
    const u32 begin = at(0x13), separator = at(0x14), end = at(0x15), length = static_cast<u32>(document.text.size());
    document.runs = {{begin, begin + 1, kSpecial}, {separator, separator + 1, kSpecial}, {end, end + 1, kSpecial}};
    Bytes fields, bookmarkCps, bookmarkNames;
    ByteWriter(fields).U32(begin).U32(separator).U32(end).U32(length).U16(0x5813).U16(0xFF14).U16(0x8015);
    ByteWriter(bookmarkCps).U32(end + 5).U32(length).U32(0);
    ByteWriter(bookmarkNames).U16(0xFFFF).U16(1).U16(0).U16(4).Utf16(u"more");
    document.structures = {{kPlcfFldMomSlot, fields}, {kSttbfBkmkSlot, bookmarkNames}, {kPlcfBkfSlot, bookmarkCps}};

    const HostTextBlock part = ImportFirstPart(BuildWord97(document));
    EXPECT_EQ(part.text, u"See site and more\n");
    ASSERT_EQ(part.partRecords.size(), 2u);
    const HostPart& link = part.partRecords[0];
    EXPECT_EQ(link.head.kind, HostPartKind::kHyperlink);
    EXPECT_EQ(Utf16UpToNul(link.data), u"http://example.com/");
    EXPECT_EQ(part.partRecords[1].head.kind, HostPartKind::kBookmark);
    EXPECT_EQ(Utf16UpToNul(part.partRecords[1].data), u"more");
    const auto covered = std::ranges::find(part.charRuns, link.head.id, &FI_CHARRUN::recordId);
    ASSERT_NE(covered, part.charRuns.end());
    EXPECT_EQ(covered->first, 5);
    EXPECT_EQ(covered->count, 4);
}

}  // namespace
}  // namespace pvword::test
