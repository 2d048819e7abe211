/*
 * Translates between field types and their keywords, and recognises hidden bookmark names. One
 * table, indexed by type, holds the keywords; a second, built from it during compilation, lists
 * the types in keyword order. FieldKeyword indexes the first directly, while FieldTypeFromKeyword
 * searches the second by bisection and reads the type found there. A new keyword therefore goes
 * into the first table alone, at the position of its type, and the static_asserts check that the
 * two still agree.
 */
#include "common/field_keywords.h"

#include <array>

#include "common/bisection.h"

namespace pvword {
namespace {

// Indexed by field type; the gaps are types without a keyword.
constexpr std::array<WStringView, kFieldTypeCount> kFieldKeywords = {u"",
                                                                     u"",
                                                                     u"",
                                                                     u"REF",
                                                                     u"XE",
                                                                     u"FTNREF",
                                                                     u"SET",
                                                                     u"IF",
                                                                     u"INDEX",
                                                                     u"TC",
                                                                     u"STYLEREF",
                                                                     u"RD",
                                                                     u"SEQ",
                                                                     u"TOC",
                                                                     u"INFO",
                                                                     u"TITLE",
                                                                     u"SUBJECT",
                                                                     u"AUTHOR",
                                                                     u"KEYWORDS",
                                                                     u"COMMENTS",
                                                                     u"LASTSAVEDBY",
                                                                     u"CREATEDATE",
                                                                     u"SAVEDATE",
                                                                     u"PRINTDATE",
                                                                     u"REVNUM",
                                                                     u"EDITTIME",
                                                                     u"NUMPAGES",
                                                                     u"NUMWORDS",
                                                                     u"NUMCHARS",
                                                                     u"FILENAME",
                                                                     u"TEMPLATE",
                                                                     u"DATE",
                                                                     u"TIME",
                                                                     u"PAGE",
                                                                     u"=",
                                                                     u"QUOTE",
                                                                     u"INCLUDE",
                                                                     u"PAGEREF",
                                                                     u"ASK",
                                                                     u"FILLIN",
                                                                     u"DATA",
                                                                     u"NEXT",
                                                                     u"NEXTIF",
                                                                     u"SKIPIF",
                                                                     u"MERGEREC",
                                                                     u"DDE",
                                                                     u"DDEAUTO",
                                                                     u"GLOSSARY",
                                                                     u"PRINT",
                                                                     u"EQ",
                                                                     u"GOTOBUTTON",
                                                                     u"MACROBUTTON",
                                                                     u"AUTONUMOUT",
                                                                     u"AUTONUMLGL",
                                                                     u"AUTONUM",
                                                                     u"IMPORT",
                                                                     u"LINK",
                                                                     u"SYMBOL",
                                                                     u"EMBED",
                                                                     u"MERGEFIELD",
                                                                     u"USERNAME",
                                                                     u"USERINITIALS",
                                                                     u"USERADDRESS",
                                                                     u"BARCODE",
                                                                     u"DOCVARIABLE",
                                                                     u"SECTION",
                                                                     u"SECTIONPAGES",
                                                                     u"INCLUDEPICTURE",
                                                                     u"INCLUDETEXT",
                                                                     u"FILESIZE",
                                                                     u"FORMTEXT",
                                                                     u"FORMCHECKBOX",
                                                                     u"NOTEREF",
                                                                     u"TOA",
                                                                     u"TA",
                                                                     u"MERGESEQ",
                                                                     u"",
                                                                     u"PRIVATE",
                                                                     u"DATABASE",
                                                                     u"AUTOTEXT",
                                                                     u"COMPARE",
                                                                     u"ADDIN",
                                                                     u"SUBSCRIBER",
                                                                     u"FORMDROPDOWN",
                                                                     u"ADVANCE",
                                                                     u"DOCPROPERTY",
                                                                     u"DISPLAYNFC",
                                                                     u"CONTROL",
                                                                     u"HYPERLINK",
                                                                     u"AUTOTEXTLIST",
                                                                     u"LISTNUM",
                                                                     u"HTMLCONTROL",
                                                                     u"BIDIOUTLINE",
                                                                     u"ADDRESSBLOCK",
                                                                     u"GREETINGLINE",
                                                                     u"SHAPE",
                                                                     u"CITATION",
                                                                     u"BIBLIOGRAPHY",
                                                                     u"SDTCELL",
                                                                     u"SDTRUN",
                                                                     u"SDTBLOCK",
                                                                     u"SDTROW"};

// The 4 counts the empty entries above: types 0, 1 and 2, and type 76 between MERGESEQ and
// PRIVATE. It has to change whenever a gap is filled or added.
constexpr size_t kKeywordCount = kFieldTypeCount - 4;

// The types that have a keyword, in the order of their keywords.
constexpr std::array<u32, kKeywordCount> SortKeywordIndex() {
    // Starts as zeros, as if naming type 0. Should fewer keywords turn up than expected, the zeros
    // left over would sort to the front, because type 0 has an empty keyword, and fail the check
    // for "=" below.
    std::array<u32, kKeywordCount> index{};
    size_t used = 0;
    for (u32 type = 0; type < kFieldTypeCount; ++type) {
        // Leaving out the gaps keeps empty strings from the index, so an empty keyword is not
        // found instead of matching some type without one. More keywords than the array holds
        // would write past its end, which constant evaluation rejects, so the build stops.
        if (!kFieldKeywords[type].empty()) index[used++] = type;
    }
    // Sorts the type numbers by the keywords they stand for, comparing code units. FindWStr
    // bisects in that same order, so a change to one needs the same change to the other. "=" comes
    // before the letters, and a keyword comes before a longer one that starts with it, as DDE
    // before DDEAUTO.
    std::ranges::sort(index, {}, [](u32 type) { return kFieldKeywords[type]; });
    return index;
}

// Computed by the compiler, so the index is ready before any code runs and needs no initialisation
// order or locking. It begins with type 34, the "=", and ends with type 4, the XE.
constexpr std::array<u32, kKeywordCount> kKeywordIndex = SortKeywordIndex();
// Guards the count against the table. An initialiser list shorter than kFieldTypeCount would
// compile, with empty views filling the end; they would be counted here as extra gaps and stop the
// build.
static_assert(std::ranges::count_if(kFieldKeywords, &WStringView::empty) == kFieldTypeCount - kKeywordCount);
// Spot-checks both ends of the sorted index. A new keyword that sorts before "=" or after "XE" has
// to be entered here as well. Two types with the same keyword would pass unnoticed, though a
// search can return just one of them, so keywords have to be distinct.
static_assert(kFieldKeywords[kKeywordIndex.front()] == u"=" && kFieldKeywords[kKeywordIndex.back()] == u"XE");

// The prefixes have to stay exactly four units long, because IsHiddenBookmarkName compares them
// with the first four units of a name; one of another length would never match.
constexpr std::array<WStringView, 4> kHiddenBookmarkPrefixes = {u"_Hlk", u"_Hlt", u"_Ref", u"_Toc"};

}  // namespace

// A type beyond the table and a gap inside it give the same empty view, so a caller can't tell the
// two apart. The views point to string literals and stay valid for the whole run.
WStringView FieldKeyword(u32 fieldType) {
    return fieldType < kFieldTypeCount ? kFieldKeywords[fieldType] : WStringView();
}

// Expects the bare keyword in capitals: u"REF" gives 3, while u"ref" or u"REF " with a trailing
// space gives kFieldNone. Folding case and cutting the keyword out of a field's text are left to
// the caller.
u32 FieldTypeFromKeyword(WStringView keyword) {
    // The projection turns an entry of the index into its keyword, so the bisection compares
    // strings although the array holds numbers.
    const i32 found = FindWStr(kKeywordIndex, keyword, [](u32 type) { return kFieldKeywords[type]; });
    // `found` is a position in the sorted index and not yet a type: "=" is found at 0, where the
    // index holds 34. The test for -1 has to come first, since it would otherwise be used as an
    // index.
    return found < 0 ? kFieldNone : kKeywordIndex[found];
}

// Compares with regard to case, and a prefix on its own does not count: "_Toc1" is hidden, while
// "_Toc", "_toc1" and "Toc12" are not.
bool IsHiddenBookmarkName(WStringView name) {
    return name.size() > 4 &&
           std::ranges::find(kHiddenBookmarkPrefixes, name.substr(0, 4)) != kHiddenBookmarkPrefixes.end();
}

}  // namespace pvword
