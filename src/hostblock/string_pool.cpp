/*
 * Stores each distinct name once, in order of addition, and finds it again by binary search over a
 * separate sorted array of entry numbers, so ids stay fixed as names are added.
 */
#include "hostblock/string_pool.h"

#include <algorithm>

#include "platform/base/arithmetic.h"

namespace pvword {

u32 CFStringPool::Add(WStringView name) {
    const auto nameOf = [this](u32 entry) { return WStringView(m_strings[entry]); };
    const auto place = std::ranges::lower_bound(m_sorted, name, {}, nameOf);
    if (place != m_sorted.end() && nameOf(*place) == name) return *place + 1;
    if (name.empty()) return 0;
    const u32 entry = static_cast<u32>(m_strings.size());
    // Two bytes per code unit and two for the terminator: "ab" adds 6.
    const u32 total = Narrow<u32>(i64{m_byteTotal} + 2 * static_cast<i64>(name.size()) + 2);
    // Room first, so that nothing can fail between storing the name and indexing it.
    const auto at = place - m_sorted.begin();
    // Reserving may invalidate `place`, hence the offset.
    m_sorted.reserve(m_sorted.size() + 1);
    m_strings.emplace_back(name);
    m_sorted.insert(m_sorted.begin() + at, entry);
    m_byteTotal = total;
    return entry + 1;
}

u32 CFStringPool::AddChars(const char16_t* characters, u32 count) {
    if (characters == nullptr || count == 0) return 0;
    return Add(WStringView(characters, count));
}

}  // namespace pvword
