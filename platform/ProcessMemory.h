#pragma once
// How much memory the process holds, for the debug overlay.

#include <cstdint>

namespace redoubt {

// Bytes of the process that sit in memory now (its resident set, not the address space it has
// reserved); 0 where the platform does not say.
std::uint64_t ResidentMemoryBytes();

}  // namespace redoubt
