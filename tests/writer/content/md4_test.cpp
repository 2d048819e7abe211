/*
 * Checks the MD4 digest against published values, then the piecewise HashContext against the
 * one-call Md4Digest. The known values vouch for Md4Digest, which DigestOf wraps, and the second
 * test relies on that when it uses DigestOf as its reference. The last test fixes the order of
 * calls: Update any number of times, then Final, and Init before the context is used again.
 */
#include "writer/content/md4.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/record.h"

namespace pvword {
namespace {

std::string Hex(const Md4Value& digest) {
    std::string text;
    for (const u8 byte : digest) {
        // The upper four bits come first: the byte 0x31 becomes "31".
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return text;
}

std::string DigestOf(std::string_view message) {
    Md4Value digest{};
    // An ASSERT would not compile here, because it returns without a value from a function that
    // has to give a string.
    EXPECT_EQ(Md4Digest(digest, BytesOf(message)), 0u);
    return Hex(digest);
}

// The test suite of [RFC 1320] A.5.
TEST(Md4, MatchesTheTestSuiteOfTheRfc) {
    const struct {
        std::string_view message;
        std::string_view digest;
    } cases[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {"message digest", "d9130a8164549fe818874806e1c7014b"},
        {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "043f8582f241db351ce627e153e7f0e4"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "e33b4ddc9c38f2199c3e7b164fcc0536"},
    };
    for (const auto& [message, digest] : cases) EXPECT_EQ(DigestOf(message), digest) << message;
}

TEST(Md4, PiecesGiveTheDigestOfTheWhole) {
    // 55, 56 and 64 bytes are the lengths at which the padding moves into a block of its own.
    for (const size_t length : {55u, 56u, 63u, 64u, 65u, 200u}) {
        // One padding byte and eight length bytes must follow the message: 55 + 9 fills a block of
        // 64 exactly, while 56 + 9 needs a second one.
        const std::string message(length, 'x');
        HashContext context;
        // Seven does not divide 64, so for the longer messages a piece straddles the block
        // boundary: nine pieces end at 63 and the tenth runs across. substr shortens the last
        // piece when fewer than seven bytes remain.
        for (size_t at = 0; at < length; at += 7) {
            ASSERT_EQ(context.Update(BytesOf(std::string_view(message).substr(at, 7))), HashContext::Status::kOk);
        }
        Md4Value digest{};
        ASSERT_EQ(context.Final(digest), HashContext::Status::kOk);
        EXPECT_EQ(Hex(digest), DigestOf(message)) << length;
    }
}

TEST(Md4, AFinishedContextTakesNothingMore) {
    HashContext context;
    Md4Value digest{};
    // Final without an Update is allowed and gives the digest of the empty message.
    ASSERT_EQ(context.Final(digest), HashContext::Status::kOk);
    EXPECT_EQ(context.Update(BytesOf(std::string_view("a"))), HashContext::Status::kFinished);
    EXPECT_EQ(context.Final(digest), HashContext::Status::kFinished);
    context.Init();
    EXPECT_EQ(context.Update(BytesOf(std::string_view("a"))), HashContext::Status::kOk);
}

}  // namespace
}  // namespace pvword
