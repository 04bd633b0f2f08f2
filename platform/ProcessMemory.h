#pragma once
// How much memory the process has reserved from the system, for the debug overlay.

#include <cstdint>

namespace redoubt {

// Bytes of address space the process holds; 0 where the platform does not say.
std::uint64_t ReservedMemoryBytes();

}  // namespace redoubt
