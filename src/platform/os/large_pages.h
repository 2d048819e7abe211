#pragma once

#include <cstddef>

// Blocks of several megabytes that are filled once and then read: the first touch of each of their pages costs a
// fault, which is dear (dearer still in a virtual machine). Backing them with the system's large pages where it offers
// them, and mapping all their pages in one call, saves most of that.
namespace pvword::os {

// Prepares the block before it is first written; hints that the system may ignore.
void PrepareLargeBlock(void* start, size_t size) noexcept;

}  // namespace pvword::os
