#pragma once

#include "platform/base/containers.h"

// Names (of fonts, styles, objects) that a block or record refers to by a 1-based id, 0 meaning none.
namespace pvword {

class CFStringPool {
public:
    // The id of the name, added when it is new; the empty name is never stored and has id 0.
    u32 Add(WStringView name);
    // The same for characters given by pointer and count; none give 0.
    u32 AddChars(const char16_t* characters, u32 count);

    // In order of addition: the name with id k is entry k - 1.
    const Vector<WString>& Strings() const { return m_strings; }
    // Entry numbers in the order of their names (by UTF-16 code unit).
    const Vector<u32>& SortedIndex() const { return m_sorted; }
    // The size of the names as a block's name list: each with its terminator.
    u32 ByteTotal() const { return m_byteTotal; }
    bool Empty() const { return m_strings.empty(); }

private:
    Vector<WString> m_strings;
    Vector<u32> m_sorted;
    u32 m_byteTotal = 0;
};

}  // namespace pvword
