#pragma once
// Free memory, as the heap view shows it. DOS showed the free heap of the
// program; on Linux the nearest honest figure is the memory the system says
// it can still give to programs without swapping.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/base/scoped_seam.h"

namespace mtw {

// Available memory in bytes (MemAvailable of /proc/meminfo, else the free
// physical pages). 0 when the system tells nothing.
uint64_t AvailableMemory();

// The MemAvailable figure of a /proc/meminfo text, in bytes; false when the
// text has no such line.
bool ParseMemAvailable(std::string_view meminfo, uint64_t* bytes);

// Tests replace the source; an empty function restores the system's.
std::function<uint64_t()> SetMemorySource(std::function<uint64_t()> source);
using ScopedMemorySource = ScopedSeam<&SetMemorySource>;

}  // namespace mtw
