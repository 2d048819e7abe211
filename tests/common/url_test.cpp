/*
 * Checks ParseUrl, which rewrites a URL or path in place and returns offsets into the rewritten
 * text, along with the helpers that resolve dot segments and decode percent escapes. Since
 * separators may be inserted and empty marks dropped, offsets are meaningful just for the text
 * after the call. Most tests therefore go through Parse, which keeps the two together, and cut
 * components out with Slice.
 */
#include "common/url.h"

#include <gtest/gtest.h>

namespace pvword::test {
namespace {

// The rewritten text and the offsets that refer to it; offsets applied to the original text could
// cut in the wrong place.
struct Parsed {
    WString url;
    UrlParts parts;
};

Parsed Parse(WStringView text, u32 options = 0) {
    WString url(text);
    const UrlParts parts = ParseUrl(url, options);
    // Checked on each call, so a rewrite that changes the text without updating the lengths fails
    // whichever test triggers it.
    EXPECT_EQ(parts.totalLength, url.size());
    return {url, parts};
}

// The view points into parsed.url, so the Parsed must outlive it.
WStringView Slice(const Parsed& parsed, u32 start, u32 length) { return WStringView(parsed.url).substr(start, length); }

TEST(ParseUrl, DrivePathsGetTheirSeparatorAndSlashes) {
    const Parsed bare = Parse(u"C:");
    EXPECT_EQ(bare.url, u"C:/");
    EXPECT_EQ(bare.parts.kind, UrlKind::kDrivePath);
    // The path starts after the added slash, so a bare drive has an empty path at offset 3.
    EXPECT_EQ(bare.parts.pathStart, 3u);
    EXPECT_EQ(bare.parts.pathLength, 0u);

    const Parsed relative = Parse(u"c:dir\\file.doc#part");
    // The drive letter keeps its case; a slash is inserted after the colon, and backslashes turn
    // into slashes.
    EXPECT_EQ(relative.url, u"c:/dir/file.doc#part");
    EXPECT_EQ(Slice(relative, relative.parts.pathStart, relative.parts.pathLength), u"dir/file.doc");
    EXPECT_EQ(Slice(relative, relative.parts.fragmentStart, relative.parts.fragmentLength), u"part");
    EXPECT_EQ(relative.parts.hasScheme, 1u);
}

TEST(ParseUrl, UncPathsNameTheirServer) {
    const Parsed unc = Parse(u"\\\\server\\share\\a.doc");
    EXPECT_EQ(unc.url, u"//server/share/a.doc");
    EXPECT_EQ(unc.parts.kind, UrlKind::kUncPath);
    EXPECT_EQ(unc.parts.hostLength, 6u);
    EXPECT_EQ(Slice(unc, unc.parts.pathStart, unc.parts.pathLength), u"share/a.doc");
    EXPECT_EQ(Parse(u"\\\\server").parts.hostLength, 6u);
    // Two backslashes with no server, or with "?" in its place, are not a UNC path.
    EXPECT_EQ(Parse(u"\\\\").parts.kind, UrlKind::kNone);
    EXPECT_EQ(Parse(u"\\\\?\\C:").parts.kind, UrlKind::kNone);
}

TEST(ParseUrl, UrlsSplitIntoTheirComponents) {
    const Parsed http = Parse(u"HTTP://user@host.com:8080/a/b.htm?q=1#frag");
    EXPECT_EQ(http.url, u"http://user@host.com:8080/a/b.htm?q=1#frag");
    EXPECT_EQ(http.parts.kind, UrlKind::kUrl);
    EXPECT_EQ(http.parts.schemeIndex, 1u);
    EXPECT_EQ(http.parts.schemeLength, 4u);
    // authorityMark is the second slash, at 6. The host length spans user, host and port: 4 + 1 +
    // 8 + 5 = 18.
    EXPECT_EQ(Slice(http, http.parts.authorityMark + 1, http.parts.hostLength), u"user@host.com:8080");
    // One past the "@" at 11.
    EXPECT_EQ(http.parts.userEnd, 12u);
    // The port length includes the colon, so ":8080" counts 5.
    EXPECT_EQ(http.parts.portLength, 5u);
    EXPECT_EQ(http.parts.port, 8080u);
    EXPECT_EQ(Slice(http, http.parts.pathStart, http.parts.pathLength), u"a/b.htm");
    EXPECT_EQ(Slice(http, http.parts.queryStart, http.parts.queryLength), u"q=1");
    EXPECT_EQ(Slice(http, http.parts.fragmentStart, http.parts.fragmentLength), u"frag");
    // The main part ends where the query mark stands: the path starts at 26 and has 7 characters.
    EXPECT_EQ(http.parts.mainLength, 33u);

    const Parsed other = Parse(u"mailto:someone@example.com");
    EXPECT_EQ(other.parts.schemeIndex, kUnknownScheme);
    EXPECT_TRUE(other.parts.flags & url_flag::kOpaque);
    EXPECT_EQ(Parse(u"https://h").parts.hostLength, 1u);

    const Parsed relative = Parse(u"sub\\page.htm");
    EXPECT_EQ(relative.url, u"sub/page.htm");
    EXPECT_EQ(relative.parts.kind, UrlKind::kRelative);
    EXPECT_EQ(relative.parts.pathLength, 12u);
}

TEST(ParseUrl, EmptyQueryAndFragmentMarksAreDropped) {
    EXPECT_EQ(Parse(u"http://h/a#").url, u"http://h/a");
    EXPECT_EQ(Parse(u"http://h/a?").url, u"http://h/a");
    // Dropping the "?" moves the fragment one place to the left, and its offset must follow.
    const Parsed both = Parse(u"http://h/a?#x");
    EXPECT_EQ(both.url, u"http://h/a#x");
    EXPECT_EQ(Slice(both, both.parts.fragmentStart, both.parts.fragmentLength), u"x");
    EXPECT_EQ(Parse(u"#").url, u"");
}

TEST(ParseUrl, FileUrlsRegulariseTheirDrive) {
    // The old "|" form of a drive becomes a colon.
    const Parsed drive = Parse(u"file:///C|\\dir\\x.doc");
    EXPECT_EQ(drive.url, u"file:///C:/dir/x.doc");
    EXPECT_EQ(drive.parts.fileKind, FileUrlKind::kDrive);
    EXPECT_EQ(Parse(u"file:///C:").url, u"file:///C:/");
    EXPECT_EQ(Parse(u"file:///C:/").url, u"file:///C:/");
    EXPECT_EQ(Parse(u"file:///c:x.doc").url, u"file:///c:/x.doc");
    EXPECT_EQ(Parse(u"file://///server/share").parts.fileKind, FileUrlKind::kUnc);
}

TEST(ParseUrl, BasesBecomeDirectories) {
    struct Case {
        WStringView url;
        u32 options;
        WStringView base;
        UrlKind kind;
    };
    constexpr u32 kBase = url_option::kBase, kClose = url_option::kBase | url_option::kKeepLastSegment;
    // kBase cuts the query, the fragment and the last segment; keeping the last segment closes it
    // with a slash unless it already has one. Opaque and relative URLs cannot serve as a base, so
    // their text stays and the kind becomes kNone.
    constexpr Case kCases[] = {
        {u"http://h/dir/file.htm?x=1#y", kBase, u"http://h/dir/", UrlKind::kUrl},
        {u"http://h/dir/file.htm?x=1#y", kClose, u"http://h/dir/file.htm/", UrlKind::kUrl},
        {u"http://h/dir/", kBase, u"http://h/dir/", UrlKind::kUrl},
        {u"http://h/dir/", kClose, u"http://h/dir/", UrlKind::kUrl},
        {u"C:\\docs\\a.doc", kBase, u"C:/docs/", UrlKind::kDrivePath},
        {u"http://h/a?b", url_option::kMark, u"http://h/a", UrlKind::kUrl},
        {u"mailto:x", kBase, u"mailto:x", UrlKind::kNone},
        {u"docs/a.doc", kBase, u"docs/a.doc", UrlKind::kNone},
    };
    for (const Case& row : kCases) {
        const Parsed parsed = Parse(row.url, row.options);
        EXPECT_EQ(parsed.url, row.base);
        EXPECT_EQ(parsed.parts.kind, row.kind);
    }
    const Parsed closed = Parse(u"http://h/dir/file.htm", kClose);
    EXPECT_EQ(Slice(closed, closed.parts.pathStart, closed.parts.pathLength), u"dir/file.htm/");
    // With no path after the host, the path offset falls on the second slash of "//".
    EXPECT_EQ(Parse(u"http://h", kBase).parts.pathStart, 6u);
    EXPECT_TRUE(Parse(u"x", url_option::kMark).parts.flags & url_flag::kCallerOption);
}

TEST(ParseUrl, CharactersSetTheirFlags) {
    // Comparing the whole flags value also proves that no other flag is set.
    EXPECT_EQ(Parse(u"a b").parts.flags, url_flag::kControlOrBlank);
    EXPECT_EQ(Parse(u"\u00E9").parts.flags, url_flag::kNonAscii);
    // An escape needs two hexadecimal digits; "%4" at the end has one.
    EXPECT_EQ(Parse(u"a%4").parts.flags, url_flag::kStrayPercent);
    EXPECT_EQ(Parse(u"a%4a").parts.flags, url_flag::kPercentEscape);
}

TEST(RemoveDotSegments, ResolvesWhatItCan) {
    struct Case {
        WStringView path;
        WStringView resolved;
    };
    // A ".." removes a segment that has a slash before it. In "/a/../../b" the first cancels "a"
    // and the second stays, having nothing left to remove; "x/../../y" stays whole because "x" has
    // no slash in front.
    constexpr Case kCases[] = {
        {u"/a/./b/../c", u"/a/c"},    {u"/../x", u"/../x"},      {u"a/b/..", u"a/"},           {u"/a/.", u"/a/"},
        {u"/a/b/c/../../d", u"/a/d"}, {u"/a/../../b", u"/../b"}, {u"x/../../y", u"x/../../y"}, {u".", u"."},
        {u"/a/././b", u"/a/b"},
    };
    for (const Case& row : kCases) {
        WString path(row.path);
        RemoveDotSegments(path);
        EXPECT_EQ(path, row.resolved);
    }
}

TEST(PercentDecode, DecodesOnlyCompleteEscapes) {
    struct Case {
        WStringView text;
        WStringView decoded;
    };
    // Incomplete or non-hexadecimal escapes stay as text, and so does a percent sign that was
    // itself decoded: "%25%41" gives "%A".
    constexpr Case kCases[] = {{u"%41%4a%", u"AJ%"}, {u"%G1", u"%G1"}, {u"a%2", u"a%2"}, {u"%25%41", u"%A"}};
    for (const Case& row : kCases) {
        WString text(row.text);
        PercentDecode(text);
        EXPECT_EQ(text, row.decoded);
    }
    WString url = u"HTTP://h/a%20b";
    CanonicalizeUrl(url);
    EXPECT_EQ(url, u"http://h/a b");
}

}  // namespace
}  // namespace pvword::test
