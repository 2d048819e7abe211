/*
 * Checks how link targets are parsed, resolved and read from a field. The first test feeds raw
 * field arguments to the parser. The next two build caller parameters from a set of bases, hand
 * them to CFHyperlinks with a document base, and compare the resolved target or the location it
 * reports. The last runs a whole field through FieldBench and reads the link back from the records
 * in its sink.
 */
#include "reader/content/hyperlinks.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/ole/hyperlink_object.h"
#include "reader/content/field_test_sink.h"

namespace pvword::test {
namespace {

// A null member stands for a base that the caller does not give, so {} means no base at all.
struct Bases {
    const char16_t* hyperlinkBase = nullptr;
    const char16_t* fallbackBase = nullptr;
    const char16_t* location = nullptr;
};

// The result borrows the strings of the given bases, which must outlive it; here they are
// literals. The braces zero every field not set below.
FilterParams ParamsWith(const Bases& bases) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_HYPERLINKS;
    params.hyperlinkBase = bases.hyperlinkBase;
    params.fallbackBase = bases.fallbackBase;
    params.location = bases.location;
    return params;
}

// Quotes of either kind enclose spaces, and a doubled backslash gives one. An \l that follows \o
// "tip" yields no location, while \l alone leaves the target empty.
TEST(Hyperlinks, ArgumentsNameATargetAndALocation) {
    struct Case {
        WStringView arguments;
        WStringView target, location;
    } cases[] = {
        {u"\"http://a.example/x y\" \\l \"part 2\"", u"http://a.example/x y", u"part 2"},
        {u"  'C:\\\\docs\\\\a.doc' ", u"C:\\docs\\a.doc", u""},
        {u"plain.htm \\o \"tip\" \\l skipped", u"plain.htm", u""},
        {u"\\l mark", u"", u"mark"},
        {u"", u"", u""},
    };
    for (const Case& test : cases) {
        const HyperlinkArguments link = ParseHyperlinkArguments(test.arguments);
        EXPECT_EQ(link.target, test.target);
        EXPECT_EQ(link.location, test.location);
    }
}

TEST(Hyperlinks, RelativeTargetsAreResolvedAgainstTheChosenBase) {
    struct Case {
        Bases bases;
        WStringView documentBase;
        WStringView target, resolved;
    } cases[] = {
        {{u"C:\\Work\\Docs\\"}, u"", u"report 1.doc", u"C:\\Work\\Docs\\report 1.doc"},
        {{u"http://example.com/a/b/"}, u"", u"../c/page.htm?q=1#top", u"http://example.com/a/c/page.htm?q=1#top"},
        {{u"http://example.com/a/"}, u"", u"/root.htm", u"http://example.com/root.htm"},
        {{}, u"http://site.example/docs/", u"x.htm", u"http://site.example/docs/x.htm"},
        {{nullptr, u"\\\\server\\share\\file.doc"}, u"", u"sub/x.doc", u"\\\\server\\share\\sub\\x.doc"},
        {{}, u"", u"sub/x.doc", u"sub\\x.doc"},  // no base: it stays relative, as a path
        {{}, u"", u"file:///C:/My%20Files/a.doc", u"C:\\My Files\\a.doc"},
        {{}, u"", u"mailto:someone@example.com", u"mailto:someone@example.com"},
        // Escapes are decoded, whether parsing made the URL regular first or found it so.
        {{}, u"", u"http://example.com/a%20b.htm", u"http://example.com/a b.htm"},
        {{}, u"", u"HTTP://example.com/x%41.htm?", u"http://example.com/xA.htm"},
        // An absolute target names its own place, wherever the document itself lies.
        {{nullptr, nullptr, u"C:\\Docs\\me.doc"},
         u"",
         u"http://example.com/a/page.htm",
         u"http://example.com/a/page.htm"},
        {{nullptr, nullptr, u"C:\\Docs\\me.doc"}, u"", u"D:\\Other\\x.doc", u"D:\\Other\\x.doc"},
    };
    for (const Case& test : cases) {
        const FilterParams params = ParamsWith(test.bases);
        // The cast only satisfies the constructor's parameter type: params is a const object, so
        // writing through this pointer would be undefined.
        const CFCallerParameters caller(const_cast<FilterParams*>(&params));
        CFHyperlinks links(caller);
        // The document base has to be given before resolving, since relative targets are measured
        // against it.
        links.ReadDocumentLocation(test.documentBase);
        WString target(test.target);
        // The target is rewritten in place and its new length returned, hence the mutable copy
        // above.
        EXPECT_EQ(links.ResolveHyperlink(target, resolve_option::kCanonicalize), test.resolved.size());
        EXPECT_EQ(target, test.resolved);
    }
}

// "not a base" is passed over for the document base, and a fallback naming a file is cut to its
// folder: C:\Work\letter.doc gives C:\Work\.
TEST(Hyperlinks, TheDocumentLocationIsTheFirstUsableBaseAsAPath) {
    struct Case {
        Bases bases;
        WStringView documentBase, location;
    } cases[] = {
        {{u"file:///D:/Shared/Plans/"}, u"http://ignored.example/", u"D:\\Shared\\Plans\\"},
        {{u"not a base"}, u"http://site.example/docs/", u"http://site.example/docs/"},
        {{nullptr, u"C:\\Work\\letter.doc"}, u"", u"C:\\Work\\"},
        {{}, u"", u""},
    };
    for (const Case& test : cases) {
        const FilterParams params = ParamsWith(test.bases);
        const CFCallerParameters caller(const_cast<FilterParams*>(&params));
        CFHyperlinks links(caller);
        EXPECT_EQ(links.ReadDocumentLocation(test.documentBase), test.location);
    }
}

// A HYPERLINK field whose instruction names nothing readable takes its link from the object stored in "Data".
TEST(Hyperlinks, TheStoredObjectWinsOverTheInstruction) {
    // Sixteen bytes of padding put the object at a position other than zero.
    Bytes data(16);
    const u32 position = static_cast<u32>(data.size());
    const Bytes object = WriteHyperlinkObject(u"http://stored.example/page", u"anchor\x01junk");
    // The first number counts everything: a header of 4 + 2 + 62 = 68 bytes, the single byte 8,
    // then the object.
    ByteWriter(data).U32(static_cast<u32>(68 + 1 + object.size())).U16(68).Zeros(62).U8(8).Append(object);

    FilterParams params = ParamsWith({});
    FieldBench bench(&params);
    bench.content.hyperlinks.SetDataStream(data, false);
    bench.state.chp.fData = 1;
    bench.state.chp.fcPic = position;
    bench.Feed(u"{LIENHYPERTEXTE \"http://typed.example\" \x01|text}", {88});
    ASSERT_EQ(bench.sink.records.List().size(), 1u);
    // Target and location are joined by #, and the location ends before its \x01.
    EXPECT_EQ(Utf16UpToNul(bench.sink.records.List()[0].data), u"http://stored.example/page#anchor");

    Bytes damaged = data;
    // Cutting at 16 + 70 leaves the header, the byte 8 and one byte of the object, while the
    // length still claims all of it. The link then comes from the instruction.
    damaged.resize(position + 70);
    FieldBench fallback(&params);
    fallback.content.hyperlinks.SetDataStream(damaged, false);
    fallback.state.chp.fData = 1;
    fallback.state.chp.fcPic = position;
    fallback.Feed(u"{HYPERLINK \"http://typed.example/\" \x01|text}", {88});
    ASSERT_EQ(fallback.sink.records.List().size(), 1u);
    EXPECT_EQ(Utf16UpToNul(fallback.sink.records.List()[0].data), u"http://typed.example/");
}

}  // namespace
}  // namespace pvword::test
