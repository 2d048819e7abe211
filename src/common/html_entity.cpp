/*
 * Turns the text between '&' and ';' into one character: a '#' form is read as a decimal number,
 * anything else is looked up in a small sorted table.
 */
#include "common/html_entity.h"

#include <array>

#include "common/bisection.h"
#include "common/numbers.h"

namespace pvword {
namespace {

constexpr std::array<HtmlEntity, 6> kHtmlEntities = {{
    {u"amp", u'&'},
    {u"apos", u'\''},
    {u"gt", u'>'},
    {u"lt", u'<'},
    {u"nbsp", 0xA0},
    {u"quot", u'"'},
}};
static_assert(IsStrictlySorted(kHtmlEntities, &HtmlEntity::name));

// What a numeric reference to a control character or past the 16-bit range becomes.
constexpr char16_t kUnrepresentable = u'X';

char16_t DecodeNumericEntity(WStringView digits) {
    if (digits.empty() || !std::ranges::all_of(digits, IsAsciiDigit)) return 0;
    const i32 value = WStrToInt(digits);
    // Value 0 also becomes 'X', because a result of 0 means that nothing was decoded: #65 gives
    // 'A', #31 gives 'X' and #x41 gives 0.
    return value < 32 || value > 0xFFFF ? kUnrepresentable : static_cast<char16_t>(value);
}

}  // namespace

std::span<const HtmlEntity> HtmlEntities() { return kHtmlEntities; }

char16_t DecodeHtmlEntity(WStringView name) {
    if (name.empty()) return 0;
    if (name[0] == u'#') return DecodeNumericEntity(name.substr(1));
    const i32 found = FindWStr(kHtmlEntities, name, &HtmlEntity::name);
    return found < 0 ? char16_t{0} : kHtmlEntities[found].character;
}

}  // namespace pvword
