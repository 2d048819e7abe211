/*
 * Finds the format names of Word fields in one sorted table and gives their indexes and number
 * format codes. A name is looked up in ever looser steps: exactly as written, then among other
 * spellings whose case still matters, then upper-cased. The later steps lead back to an index of
 * the first table, and the argument is rewritten to the name found there. A small scanner cuts
 * field instructions into switches and feeds their arguments to this lookup. The case formats of
 * form fields follow the same pattern with tables of their own.
 */
#include "common/format_names.h"

#include <array>

#include "common/bisection.h"
#include "common/wide_string.h"

namespace pvword {
namespace {

struct NumberFormatRecord {
    WStringView name;
    u32 code;
};

// Sorted by name; the position of a record is the index that the lookups return.
constexpr std::array<NumberFormatRecord, kNumberFormatNameCount> kNumberFormats = {{
    {u"AIUEO", 20},         {u"ALPHABETIC", 3},    {u"ARABICABJAD", 48},  {u"ARABICALPHA", 46},  {u"Arabic", 0},
    {u"ArabicDash", 57},    {u"BAHTTEXT", 255},    {u"CHARFORMAT", 255},  {u"CHINESENUM1", 37},  {u"CHINESENUM2", 38},
    {u"CHINESENUM3", 39},   {u"CHOSUNG", 25},      {u"CIRCLENUM", 18},    {u"Caps", 255},        {u"CardText", 6},
    {u"DBCHAR", 14},        {u"DBNUM1", 10},       {u"DBNUM2", 11},       {u"DBNUM3", 16},       {u"DBNUM4", 17},
    {u"DollarText", 255},   {u"FirstCap", 255},    {u"GANADA", 24},       {u"GB1", 26},          {u"GB2", 27},
    {u"GB3", 28},           {u"GB4", 29},          {u"HEBREW1", 45},      {u"HEBREW2", 47},      {u"HINDIARABIC", 51},
    {u"HINDICARDTEXT", 52}, {u"HINDILETTER1", 49}, {u"HINDILETTER2", 50}, {u"Hex", 8},           {u"IROHA", 21},
    {u"KANJINUM1", 41},     {u"KANJINUM2", 42},    {u"KANJINUM3", 43},    {u"Lower", 255},       {u"MERGEFORMAT", 255},
    {u"OrdText", 7},        {u"Ordinal", 5},       {u"Roman", 1},         {u"SBCHAR", 15},       {u"THAIARABIC", 54},
    {u"THAICARDTEXT", 55},  {u"THAILETTER", 53},   {u"Upper", 255},       {u"VIETCARDTEXT", 56}, {u"ZODIAC1", 30},
    {u"ZODIAC2", 31},       {u"ZODIAC3", 32},      {u"alphabetic", 4},    {u"roman", 2},
}};
// The lookups bisect, so a name out of code-unit order would be missed. Capitals sort before small
// letters, which puts ARABICALPHA before Arabic.
static_assert(IsStrictlySorted(kNumberFormats, &NumberFormatRecord::name));

// The indexes of the formats that the lookups adjust.
constexpr i32 kAlphabeticUpper = 1, kAlphabeticLower = 52, kRomanUpper = 42, kRomanLower = 53;
constexpr i32 kCaps = 13, kFirstCap = 21;

struct SpellingRecord {
    WStringView name;
    // A position in kNumberFormats, or in kCaseFormats for kCaseFormatAliases. A row inserted
    // there shifts these numbers and constants such as kRomanUpper, which must then be renumbered
    // by hand.
    u32 index;
};

// Spellings that differ from a canonical name in more than the case of ASCII letters.
constexpr std::array<SpellingRecord, 11> kNumberFormatVariants = {{
    {u"ALPHABETISCH", 1},
    {u"ARABIC", 4},
    {u"ARABISCH", 4},
    {u"Alphabetic", 1},
    {u"ROMAN", 42},
    {u"Roman", 42},
    {u"R\u00D6MISCH", 42},
    {u"aLPHABETISCH", 52},
    {u"alphabetisch", 52},
    {u"r\u00D6MISCH", 53},
    {u"r\u00F6misch", 53},
}};
static_assert(IsStrictlySorted(kNumberFormatVariants, &SpellingRecord::name));

// Upper-cased names, canonical and translated, matched after the argument was upper-cased.
constexpr std::array<SpellingRecord, 31> kNumberFormatAliases = {{
    {u"ALLEINITIAL", 13},
    {u"ALPHABETISCH", 1},
    {u"ARABE", 4},
    {u"ARABIC", 4},
    {u"ARABICDASH", 5},
    {u"ARABISCH", 4},
    {u"CAPS", 13},
    {u"CARDTEXT", 14},
    {u"COMFORMATO", 39},
    {u"DOLLARTEXT", 20},
    {u"FIRSTCAP", 21},
    {u"FORMATVERBINDEN", 39},
    {u"FUSIONFORMAT", 39},
    {u"GROSSBUCHSTABEN", 47},
    {u"GRO\u00DFSCHRIFT", 47},
    {u"GRUNDTEXT", 14},
    {u"HEX", 33},
    {u"INITIAL", 13},
    {u"KLEINBUCHSTABEN", 38},
    {u"KLEINSCHRIFT", 38},
    {u"LOWER", 38},
    {u"MIN\u00DAS", 38},
    {u"ORDINAL", 41},
    {u"ORDNUNGSZAHL", 41},
    {u"ORDTEXT", 40},
    {u"ROMAN", 42},
    {u"R\u00D6MISCH", 42},
    {u"SATZANFANGGROSS", 21},
    {u"UPPER", 47},
    {u"W\u00C4HRUNGSTEXT", 20},
    {u"ZEICHENFORMAT", 7},
}};
static_assert(IsStrictlySorted(kNumberFormatAliases, &SpellingRecord::name));

// The host's case formats, and their spellings sorted without regard to ASCII case for the second search.
constexpr std::array<WStringView, 4> kCaseFormats = {u"First capital", u"Lowercase", u"Title case", u"Uppercase"};
static_assert(IsStrictlySorted(kCaseFormats));

constexpr std::array<SpellingRecord, 8> kCaseFormatAliases = {{
    {u"Erster Buchstabe gross", 0},
    {u"First capital", 0},
    {u"Grossbuchstaben", 3},
    {u"Kleinbuchstaben", 1},
    {u"Lowercase", 1},
    {u"Satzanfang gross", 2},
    {u"Title case", 2},
    {u"Uppercase", 3},
}};
static_assert(IsStrictlySorted(kCaseFormatAliases, &SpellingRecord::name));
// FindWStrNoCase bisects the same table by this second order, so a new spelling must fit both.
static_assert(IsStrictlySorted(kCaseFormatAliases, &SpellingRecord::name, NoCaseLess{}));

i32 Canonical(WString& argument, i32 index) {
    argument = kNumberFormats[index].name;
    return index;
}

bool StartsLowerCase(WStringView text) { return !text.empty() && text[0] >= u'a' && text[0] <= u'z'; }

// The upper-cased name, searched first among the canonical names and then among the aliases.
i32 FindUpperCased(const WString& argument, bool initialIsFirstCap) {
    WString upper = argument;
    // A name that was upper case from the start has already missed the canonical names in
    // NumberFormatFromName. Upper-casing hides the first letter's case, which separates the two
    // alphabetic formats, so it is read from the original argument: aLPHABETIC gives 52, not 1.
    if (WStrToUpperAscii(upper)) {
        const i32 index = FindWStr(kNumberFormats, upper, &NumberFormatRecord::name);
        if (index == kAlphabeticUpper && argument[0] == u'a') return kAlphabeticLower;
        if (index >= 0) return index;
    }
    const i32 alias = FindWStr(kNumberFormatAliases, upper, &SpellingRecord::name);
    if (alias < 0) return -1;
    i32 index = static_cast<i32>(kNumberFormatAliases[alias].index);
    // The aliases hold only the capital variant of these two formats; a small first letter selects
    // the other one, so rOMAN finds 42 and becomes 53.
    if (StartsLowerCase(argument) && index == kAlphabeticUpper) index = kAlphabeticLower;
    if (StartsLowerCase(argument) && index == kRomanUpper) index = kRomanLower;
    // Comparing the spelling keeps CAPS and ALLEINITIAL, which share index 13, from becoming
    // FirstCap.
    if (index == kCaps && initialIsFirstCap && upper == u"INITIAL") index = kFirstCap;
    return index;
}

// Walks a field instruction as Word's switch parser does: blanks are the characters below 33.
class SwitchScanner {
public:
    explicit SwitchScanner(WStringView text) : m_text(text) {}

    // Steps over the field's keyword; false when the instruction ends first.
    bool SkipKeyword() {
        if (!SkipBlanks()) return false;
        if (m_text[m_at] == u'"') {
            // A quoted keyword may hold blanks. Without its closing quote it takes up the rest of
            // the text, and no switches remain.
            const size_t closing = m_text.find(u'"', m_at + 1);
            m_at = closing == WStringView::npos ? m_text.size() : closing + 1;
            return closing != WStringView::npos;
        }
        // An instruction that starts with a backslash has no keyword; the position stays there so
        // that NextSwitch finds this switch.
        if (m_text[m_at] != u'\\') SkipWord();
        return true;
    }

    // The character of the next switch and its argument; false at the end of the instruction.
    bool NextSwitch(char16_t& name, WStringView& argument) {
        SkipBlanks();
        // Text before the backslash is passed over. With no backslash left the position becomes
        // the size, and the increment below ends the walk, as it does for a backslash that is the
        // last character.
        m_at = std::min(m_text.find(u'\\', m_at), m_text.size());
        if (++m_at >= m_text.size()) return false;
        name = m_text[m_at++];
        // A name of two letters counts as one switch, and only its first letter is reported.
        if (IsAsciiLetter(name) && m_at < m_text.size() && IsAsciiLetter(m_text[m_at])) ++m_at;
        // ReadArgument reads the character at the position, so one must be left. A last switch
        // without an argument is therefore not reported.
        if (!SkipBlanks()) return false;
        argument = ReadArgument();
        return true;
    }

private:
    static bool IsBlank(char16_t unit) { return unit < 33; }

    bool SkipBlanks() {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) ++m_at;
        return m_at < m_text.size();
    }

    void SkipWord() {
        while (m_at < m_text.size() && !IsBlank(m_text[m_at])) ++m_at;
    }

    WStringView ReadArgument() {
        if (m_text[m_at] != u'"') {
            const size_t start = m_at;
            SkipWord();
            return m_text.substr(start, m_at - start);
        }
        const size_t start = m_at + 1;
        // A missing closing quote lets the argument run to the end of the text.
        const size_t end = std::min(m_text.find(u'"', start), m_text.size());
        m_at = std::min(end + 1, m_text.size());
        return m_text.substr(start, end - start);
    }

    WStringView m_text;
    size_t m_at = 0;
};

}  // namespace

i32 NumberFormatFromSwitches(WStringView instruction, i32 defaultCode) {
    SwitchScanner scanner(instruction);
    if (!scanner.SkipKeyword()) return defaultCode;
    char16_t name = 0;
    WStringView argument;
    while (scanner.NextSwitch(name, argument)) {
        if (name != u'*' || argument.empty()) continue;
        // NumberFormatFromName may rewrite its argument, and the instruction is only a view.
        WString copy(argument);
        const i32 index = NumberFormatFromName(copy);
        if (index < 0) return defaultCode;
        // A text format has no code to return, so the search goes on: in PAGE \* MERGEFORMAT \*
        // roman the first name is passed over and the second gives 2.
        if (kNumberFormats[index].code != kNoNumberFormat) return static_cast<i32>(kNumberFormats[index].code);
    }
    return defaultCode;
}

WStringView NumberFormatName(u32 index) { return index < kNumberFormatNameCount ? kNumberFormats[index].name : u""; }
u32 NumberFormatCode(u32 index) {
    return index < kNumberFormatNameCount ? kNumberFormats[index].code : kNoNumberFormat;
}

i32 NumberFormatFromName(WString& argument, bool initialIsFirstCap) {
    // An exact hit leaves the argument untouched and tells Roman, 42, from roman, 53, by case
    // alone.
    if (const i32 index = FindWStr(kNumberFormats, argument, &NumberFormatRecord::name); index >= 0) return index;
    if (const i32 variant = FindWStr(kNumberFormatVariants, argument, &SpellingRecord::name); variant >= 0) {
        return Canonical(argument, static_cast<i32>(kNumberFormatVariants[variant].index));
    }
    const i32 index = FindUpperCased(argument, initialIsFirstCap);
    return index < 0 ? -1 : Canonical(argument, index);
}

void NormalizeCaseFormat(WString& format) {
    if (format.empty() || FindWStr(kCaseFormats, format) >= 0) return;
    i32 alias = FindWStr(kCaseFormatAliases, format, &SpellingRecord::name);
    // UPPERCASE misses both exact searches, is found here as alias 7 and becomes Uppercase through
    // index 3.
    if (alias < 0) alias = FindWStrNoCase(kCaseFormatAliases, format, &SpellingRecord::name);
    if (alias >= 0) format = kCaseFormats[kCaseFormatAliases[alias].index];
}

}  // namespace pvword
