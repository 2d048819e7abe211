/*
 * Maps a telephone country code to a Windows language identifier by binary search in a fixed
 * table. The table is built at compile time and never changes, so a lookup keeps no state and can
 * run on several threads at once. A code without an entry of its own gives kNeutralLanguage.
 */
#include "common/language.h"

#include <algorithm>

#include "common/bisection.h"

namespace pvword {
namespace {

struct CountryLanguage {
    u16 countryCode;
    u16 languageId;
};

// Telephone country codes and the Windows language identifier of the country's main language.
constexpr CountryLanguage kCountryLanguages[] = {
    {1, 0x0409},   {2, 0x1009},   {7, 0x0419},   {20, 0x0C01},  {27, 0x1C09},  {30, 0x0408},  {31, 0x0413},
    {32, 0x0813},  {33, 0x040C},  {34, 0x040A},  {36, 0x040E},  {39, 0x0410},  {40, 0x0418},  {41, 0x0807},
    {43, 0x0C07},  {44, 0x0809},  {45, 0x0406},  {46, 0x041D},  {47, 0x0414},  {48, 0x0415},  {49, 0x0407},
    {51, 0x280A},  {52, 0x080A},  {54, 0x2C0A},  {55, 0x0416},  {56, 0x340A},  {57, 0x240A},  {58, 0x200A},
    {60, 0x043E},  {61, 0x0C09},  {62, 0x0421},  {63, 0x3409},  {64, 0x1409},  {65, 0x1004},  {66, 0x041E},
    {81, 0x0411},  {82, 0x0412},  {84, 0x042A},  {86, 0x0804},  {90, 0x041F},  {91, 0x0820},  {92, 0x0420},
    {212, 0x1801}, {213, 0x1401}, {216, 0x1C01}, {218, 0x1001}, {263, 0x3009}, {298, 0x0438}, {351, 0x0816},
    {352, 0x1007}, {353, 0x1809}, {354, 0x040F}, {355, 0x041C}, {358, 0x040B}, {359, 0x0402}, {370, 0x0427},
    {371, 0x0426}, {372, 0x0425}, {374, 0x042B}, {375, 0x0423}, {380, 0x0422}, {381, 0x081A}, {385, 0x041A},
    {386, 0x0424}, {389, 0x042F}, {420, 0x0405}, {421, 0x041B}, {501, 0x2809}, {502, 0x100A}, {503, 0x440A},
    {504, 0x480A}, {505, 0x4C0A}, {506, 0x140A}, {507, 0x180A}, {591, 0x400A}, {593, 0x300A}, {595, 0x3C0A},
    {598, 0x380A}, {673, 0x083E}, {852, 0x0C04}, {853, 0x1404}, {886, 0x0404}, {961, 0x3001}, {962, 0x2C01},
    {963, 0x2801}, {964, 0x0801}, {965, 0x3401}, {966, 0x0401}, {967, 0x2401}, {968, 0x2001}, {971, 0x3801},
    {972, 0x040D}, {973, 0x3C01}, {974, 0x4001}, {994, 0x042C}, {995, 0x0437},
};
// The binary search below relies on this order. An entry added out of place, or a second one for
// the same country code, stops the build instead of making lookups miss.
static_assert(IsStrictlySorted(kCountryLanguages, &CountryLanguage::countryCode));

}  // namespace

u16 CountryCodeToLcid(u32 countryCode) {
    // The search gives the first entry not below the code, so a gap lands on a neighbour: 35 finds
    // the entry of 36, and only the equality test turns that into kNeutralLanguage. A code above
    // 995 gives the end, which must be ruled out before the entry is read.
    const auto* found = std::ranges::lower_bound(kCountryLanguages, countryCode, {}, &CountryLanguage::countryCode);
    return found != std::end(kCountryLanguages) && found->countryCode == countryCode ? found->languageId
                                                                                     : kNeutralLanguage;
}

}  // namespace pvword
