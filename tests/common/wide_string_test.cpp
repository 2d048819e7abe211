/*
 * Covers small UTF-16 helpers: bounded comparison, trimming, ASCII upper-casing, character
 * replacement and length counting. Letters outside ASCII are never folded here, and the length
 * functions must cope with null, unreadable memory and odd addresses.
 */
#include "common/wide_string.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace pvword::test {
namespace {

TEST(WcsNICmp, FoldsOnlyAsciiLettersAndStopsAtTerminators) {
    // True means equal, unlike the zero of the C comparison functions.
    EXPECT_TRUE(WcsNICmp(u"symbol", u"SYMBOL", 6));
    EXPECT_FALSE(WcsNICmp(u"Symbol", u"Symbo", 6));
    EXPECT_TRUE(WcsNICmp(u"ab", u"ab", 10));
    // The embedded terminator ends the comparison, so "cd" behind it does not count.
    EXPECT_TRUE(WcsNICmp(u"ab", WStringView(u"ab\0cd", 5), 10));
    EXPECT_TRUE(WcsNICmp(u"abc", u"abd", 2));
    EXPECT_TRUE(WcsNICmp(u"x", u"y", 0));
    // Both pairs here differ by 0x20, just as ASCII letters do between cases, so folding by that
    // bit alone would wrongly match them.
    EXPECT_FALSE(WcsNICmp(u"\u00E9", u"\u00C9", 1));
    EXPECT_FALSE(WcsNICmp(u"[", u"{", 1));
}

TEST(WideString, TrimsReplacesAndUpperCases) {
    WString text = u"  a b  ";
    TrimSpaces(text);
    EXPECT_EQ(text, u"a b");
    text = u"\t\t";
    TrimSpaces(text);
    // Spaces are trimmed, tabs are not.
    EXPECT_EQ(text, u"\t\t");
    text = u"   ";
    TrimSpaces(text);
    EXPECT_EQ(text, u"");

    text = u"stra\u00DFe";
    EXPECT_TRUE(WStrToUpperAscii(text));
    EXPECT_EQ(text, u"STRA\u00DFE");
    text = u"123";
    // The result tells whether anything changed, and digits have no upper case.
    EXPECT_FALSE(WStrToUpperAscii(text));

    text = u"a\\b\\c";
    WStrReplaceChar(text, u'\\', u'/');
    EXPECT_EQ(text, u"a/b/c");
}

TEST(WideString, SafeLengthsRefuseNull) {
    EXPECT_EQ(SafeWcsLen(nullptr), -1);
    EXPECT_EQ(SafeStrLen(nullptr), -1);
    EXPECT_EQ(SafeWcsLen(u"abc"), 3);
    EXPECT_EQ(SafeStrLen(""), 0);
}

TEST(WideString, SafeLengthsStopWhereReadableMemoryEnds) {
    const long page = sysconf(_SC_PAGESIZE);
    void* pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // Making the second page inaccessible turns a read past the first into a fault, which the
    // length functions must report as -1 instead of crashing.
    ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, page, PROT_NONE), 0);
    char* last = static_cast<char*>(pages) + page - 4;
    std::memset(last, 'a', 4);  // no terminator before the unreadable page
    EXPECT_EQ(SafeStrLen(last), -1);
    EXPECT_EQ(SafeWcsLen(reinterpret_cast<const char16_t*>(last)), -1);
    // With a terminator in the page's last byte the length is found without touching the next
    // page.
    last[3] = 0;
    EXPECT_EQ(SafeStrLen(last), 3);
    munmap(pages, 2 * page);
}

// The length counts printable ASCII up to the first other unit, wherever it falls against the four-unit steps, and
// reads units at any alignment.
TEST(WideString, PrintableAsciiLengthStopsAtTheFirstOtherUnit) {
    // 0x0120 and 0x2020 have a printable low byte, so a check of single bytes would let them
    // through. Eleven units make two steps of four and a remainder of three, so the stop falls in
    // both.
    for (const char16_t other : {u'\x1F', u'\x80', u'\xE9', u'\x0120', u'\x2020', u'\xFFFF', u'\0', u'\n'}) {
        for (size_t at = 0; at < 11; ++at) {
            std::u16string text(11, u'a');
            text[at] = other;
            EXPECT_EQ(PrintableAsciiLength(text.data(), text.size()), at) << "unit " << int{other} << " at " << at;
        }
    }
    // Space, tilde and 0x7F all count. The literal is split because "abcdef" would otherwise be
    // read as more digits of \x7F.
    const std::u16string plain =
        u" ~\x7F"
        u"abcdefgh";
    EXPECT_EQ(PrintableAsciiLength(plain.data(), plain.size()), plain.size());
    EXPECT_EQ(PrintableAsciiLength(plain.data(), 0), 0u);
    // One spare byte in front lets the text start at an odd address.
    Bytes unaligned(1 + 2 * plain.size());
    std::memcpy(unaligned.data() + 1, plain.data(), 2 * plain.size());
    EXPECT_EQ(PrintableAsciiLength(unaligned.data() + 1, plain.size()), plain.size());
}

}  // namespace
}  // namespace pvword::test
