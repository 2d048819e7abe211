#pragma once

#include "platform/base/arithmetic.h"
#include "platform/base/containers.h"
#include "platform/base/error.h"
#include "platform/base/record.h"

namespace pvword {

// Records kept once each, found again through a hash of their bytes; indexes are 1-based, as in the host block.
template <Record T>
class InternedRecords {
public:
    // The index of an equal record, which is added when there is none.
    u16 Intern(const T& record) {
        // Runs of text take the same format again and again; the last one found is tried before any hashing.
        if (m_last != 0 && SameBytes(BytesOf(m_records[m_last - 1]), BytesOf(record))) return m_last;
        m_last = Find(record);
        return m_last;
    }

    // Removes the record with this index; the caller lowers the higher indexes where they are used.
    void Erase(u16 index) {
        m_records.erase(m_records.begin() + (index - 1));
        Rehash();
    }

    void Clear() {
        m_records.clear();
        m_byHash.clear();
        m_last = 0;
    }

    void Assign(Vector<T> records) {
        m_records = std::move(records);
        Rehash();
    }

    size_t Size() const { return m_records.size(); }
    const T& At(u16 index) const { return m_records[index - 1]; }
    const Vector<T>& All() const { return m_records; }

private:
    u16 Find(const T& record) {
        const size_t hash = HashBytes(BytesOf(record));
        const auto [first, last] = m_byHash.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (SameBytes(BytesOf(m_records[it->second - 1]), BytesOf(record))) return it->second;
        }
        m_records.push_back(record);
        const u16 index = Narrow<u16>(m_records.size(), ErrorCode::kInternal);
        m_byHash.emplace(hash, index);
        return index;
    }

    void Rehash() {
        m_last = 0;
        m_byHash.clear();
        for (size_t i = 0; i < m_records.size(); ++i) {
            m_byHash.emplace(HashBytes(BytesOf(m_records[i])), static_cast<u16>(i + 1));
        }
    }

    Vector<T> m_records;
    u16 m_last = 0;  // the index that the last call gave, 0 none
    std::unordered_multimap<size_t, u16, std::hash<size_t>, std::equal_to<>,
                            HeapAllocator<std::pair<const size_t, u16>>>
        m_byHash;
};

}  // namespace pvword
