#pragma once

#include <algorithm>
#include <functional>
#include <ranges>

#include "common/wide_string.h"
#include "platform/base/types.h"

// Searches in the sorted tables of words that the filter shares: keywords, format names, URL schemes, form-field
// words. Strings compare by their UTF-16 code units; a key matches only an entry of the same length.
namespace pvword {

// Orders as the no-case tables are sorted: A-Z fold to a-z, nothing else.
struct NoCaseLess {
    constexpr bool operator()(WStringView a, WStringView b) const {
        return std::ranges::lexicographical_compare(a, b, {}, ToLowerAscii, ToLowerAscii);
    }
};

constexpr bool EqualNoCase(WStringView a, WStringView b) {
    return std::ranges::equal(a, b, {}, ToLowerAscii, ToLowerAscii);
}

// For the static_asserts of the tables.
template <std::ranges::random_access_range Table, class Projection = std::identity, class Less = std::less<>>
constexpr bool IsStrictlySorted(const Table& table, Projection project = {}, Less less = {}) {
    return std::ranges::adjacent_find(table, std::not_fn(less), project) == std::ranges::end(table);
}

// The index of the entry whose string equals the key, or -1.
template <std::ranges::random_access_range Table, class Projection = std::identity>
constexpr i32 FindWStr(const Table& table, WStringView key, Projection project = {}) {
    const auto found = std::ranges::lower_bound(table, key, std::less<>{}, project);
    if (found == std::ranges::end(table) || WStringView(std::invoke(project, *found)) != key) return -1;
    return static_cast<i32>(found - std::ranges::begin(table));
}

// The same in a table sorted by `NoCaseLess`, matching without regard to the case of ASCII letters.
template <std::ranges::random_access_range Table, class Projection = std::identity>
constexpr i32 FindWStrNoCase(const Table& table, WStringView key, Projection project = {}) {
    const auto found = std::ranges::lower_bound(table, key, NoCaseLess{}, project);
    if (found == std::ranges::end(table) || !EqualNoCase(std::invoke(project, *found), key)) return -1;
    return static_cast<i32>(found - std::ranges::begin(table));
}

}  // namespace pvword
