#pragma once

#include <cstddef>

// Blocks of a quarter of a megabyte or more that are filled once and then read: the first touch of each of their pages
// costs a fault, which is dear (dearer still in a virtual machine). Mapping all their pages in one call, and backing
// them with the system's large pages where it offers them, saves most of that.
namespace pvword::os {

// Prepares the block before it is first written; hints that the system may ignore.
void PrepareLargeBlock(void* start, size_t size) noexcept;

}  // namespace pvword::os
