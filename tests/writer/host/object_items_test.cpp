/*
 * Checks two helpers for embedded objects: one reads a storage size from a payload header and
 * remembers a decision between calls, the other hands out unique object names. Both keep state, so
 * the order of the calls in each test matters.
 */
#include "writer/host/object_items.h"

#include <gtest/gtest.h>

#include "hostblock/object_records.h"
#include "platform/base/byte_writer.h"

namespace pvword::fltexp {
namespace {

Bytes OlePayload(u32 storageSize, std::string_view className = HostOleHeader::kClassName, size_t extra = 20) {
    HostOleHeader header{};
    // The framing count is the whole payload length less four, so it must agree exactly with the
    // number of bytes.
    header.following = static_cast<u32>(sizeof(header) + extra - 4);
    header.classNameLength = static_cast<u16>(className.size());
    std::ranges::copy(className.substr(0, header.className.size()), header.className.begin());
    header.storageSize = storageSize;
    Bytes bytes;
    ByteWriter(bytes).Write(header).Zeros(extra);
    return bytes;
}

TEST(ObjectItems, TheFirstFramedPayloadDecidesWhetherTheHostWritesItsHeader) {
    CFObjectItemCheck check;
    EXPECT_EQ(check.CheckObjectItemHeader(Bytes(30)), 0u);
    EXPECT_EQ(check.CheckObjectItemHeader(OlePayload(12)), 12u);
    // The class name no longer matters here, because the first framed payload has already settled
    // the question.
    EXPECT_EQ(check.CheckObjectItemHeader(OlePayload(7, "NotOurItem")), 7u);
    Bytes unframed = OlePayload(5);
    // One surplus byte makes the length disagree with the header's count.
    unframed.push_back(0);
    EXPECT_EQ(check.CheckObjectItemHeader(unframed), 0u);
    // A payload that fails the framing clears what the first one decided.
    EXPECT_EQ(check.CheckObjectItemHeader(OlePayload(5)), 0u);

    CFObjectItemCheck other;
    // Here the first framed payload carries another class name, so later payloads give 0 even with
    // the expected one.
    EXPECT_EQ(other.CheckObjectItemHeader(OlePayload(12, "NotOurItem")), 0u);
    EXPECT_EQ(other.CheckObjectItemHeader(OlePayload(12)), 0u);
    EXPECT_EQ(other.CheckObjectItemHeader(OlePayload(60)), 0u);
}

TEST(ObjectNames, TakenAndReservedNamesGetANumberedPrefix) {
    CFObjectNames names;
    EXPECT_EQ(names.UniqueObjectName(u"Box"), 1u);
    EXPECT_EQ(names.UniqueObjectName(u"Box"), 2u);
    // The result is the name's one-based place in the pool, and the prefix number is the pool's
    // size before the call: the third name gets 2. An empty name is prefixed even when it is new.
    EXPECT_EQ(names.UniqueObjectName(u""), 3u);
    EXPECT_EQ(names.Pool().Strings()[1], u"_pv_id_1_Box");
    EXPECT_EQ(names.Pool().Strings()[2], u"_pv_id_2_");
    const WString reserved = names.Pool().Strings()[1];
    EXPECT_EQ(names.UniqueObjectName(reserved), 4u);
    EXPECT_EQ(names.Pool().Strings()[3], u"_pv_id_3__pv_id_1_Box");
}

}  // namespace
}  // namespace pvword::fltexp
