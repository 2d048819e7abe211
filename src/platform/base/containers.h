/*
 * Binds the standard containers to FAlloc and FFree, so that their memory is counted by a heap
 * watch and a failed allocation surfaces as std::bad_alloc.
 */
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/heap.h"
#include "platform/base/types.h"

// The standard containers, on the module heap.
namespace pvword {

template <class T>
struct HeapAllocator {
    using value_type = T;

    HeapAllocator() = default;
    // Node-based containers and allocate_shared rebind the allocator to their own internal types,
    // which needs this conversion.
    template <class U>
    HeapAllocator(const HeapAllocator<U>&) {}

    // NOLINTNEXTLINE(bugprone-sizeof-expression): containers of pointers are meant too.
    T* allocate(size_t count) { return static_cast<T*>(FAlloc(count * sizeof(T))); }
    void deallocate(T* block, size_t) { FFree(block); }

    // The allocator has no state, so a container may free or take over a block that another one
    // allocated.
    friend bool operator==(const HeapAllocator&, const HeapAllocator&) { return true; }
};

template <class T>
using Vector = std::vector<T, HeapAllocator<T>>;
template <class T>
using Deque = std::deque<T, HeapAllocator<T>>;
using Bytes = Vector<u8>;
using String = std::basic_string<char, std::char_traits<char>, HeapAllocator<char>>;
using WString = std::basic_string<char16_t, std::char_traits<char16_t>, HeapAllocator<char16_t>>;

template <class Key>
struct Hash : std::hash<Key> {};
// The standard library hashes only strings with its default allocator; hashing the view covers
// this one.
template <>
struct Hash<WString> : std::hash<WStringView> {};

template <class Key, class Value, class Hasher = Hash<Key>>
using HashMap = std::unordered_map<Key, Value, Hasher, std::equal_to<>, HeapAllocator<std::pair<const Key, Value>>>;
template <class Key, class Value, class Less = std::less<>>
using Map = std::map<Key, Value, Less, HeapAllocator<std::pair<const Key, Value>>>;

// The object and its reference counts share one block.
template <class T, class... Arguments>
std::shared_ptr<T> MakeShared(Arguments&&... arguments) {
    return std::allocate_shared<T>(HeapAllocator<T>(), std::forward<Arguments>(arguments)...);
}

}  // namespace pvword
