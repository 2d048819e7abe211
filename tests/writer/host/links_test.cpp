/*
 * Checks how CFLinkBase rewrites link targets against a base and how it reports that base as a
 * location. SetBase comes first; MakeRelativeLink then edits the target in place and returns its
 * new length.
 */
#include "writer/host/links.h"

#include <gtest/gtest.h>

namespace pvword::fltexp {
namespace {

struct LinkCase {
    WStringView base;
    WStringView target;
    WStringView written;
};

TEST(Links, TargetsOnTheBasesRootBecomeRelative) {
    constexpr LinkCase kCases[] = {
        {u"C:\\Docs\\Text\\", u"C:\\Docs\\Pics\\a.png", u"..\\Pics\\a.png"},
        {u"c:\\docs\\text\\", u"C:\\Docs\\Text\\b.doc", u"b.doc"},
        {u"D:\\x\\", u"C:\\Docs\\Pics\\a.png", u"C:\\Docs\\Pics\\a.png"},
        {u"C:\\Docs\\", u"file:///C:/Docs/My%20Pics/a.png", u"My Pics\\a.png"},
        {u"\\\\server\\share\\docs\\", u"\\\\SERVER\\share\\img\\a.png", u"..\\img\\a.png"},
        {u"http://h/a/d/", u"http://H/a/b/c.htm?q=1#f", u"../b/c.htm?q=1#f"},
        {u"http://h/a/", u"https://h/a/x.htm", u"https://h/a/x.htm"},
        {u"http://h/a/", u"http://other/a/x.htm", u"http://other/a/x.htm"},
        {u"C:\\Docs\\", u"pics/a.png", u"pics\\a.png"},
        {u"http://h/a/", u"pics/a.png", u"pics/a.png"},
        {u"", u"C:\\Docs\\a.png", u"C:\\Docs\\a.png"},
        {u"", u"", u""},
    };
    for (const LinkCase& row : kCases) {
        CFLinkBase base;
        base.SetBase(row.base);
        WString target(row.target);
        EXPECT_EQ(base.MakeRelativeLink(target, 0), row.written.size())
            << std::string(row.target.begin(), row.target.end());
        EXPECT_EQ(target, row.written) << std::string(row.target.begin(), row.target.end());
    }
}

TEST(Links, TheFileLocationOfALocalBaseIsItsPath) {
    struct Case {
        WStringView base;
        WStringView location;
    };
    // A file URL loses its scheme and its %20 escapes and gets backslashes; a web base comes back
    // unchanged.
    constexpr Case kCases[] = {
        {u"file:///C:/My%20Docs/", u"C:\\My Docs\\"},
        {u"C:/Docs/", u"C:\\Docs\\"},
        {u"http://h/a/", u"http://h/a/"},
        {u"", u""},
    };
    for (const Case& row : kCases) {
        CFLinkBase base;
        base.SetBase(row.base);
        EXPECT_EQ(base.FileLocation(), row.location);
    }
}

}  // namespace
}  // namespace pvword::fltexp
