#pragma once

#include <cstddef>

// Blocks of several megabytes that are filled once and then read: the first touch of each of their pages costs a
// fault, and backing them with the system's large pages, where it offers them, saves nearly all of those faults.
namespace pvword::os {

// Asks for large pages under the block, before it is first written; a hint that the system may ignore.
void PreferLargePages(void* start, size_t size) noexcept;

}  // namespace pvword::os
