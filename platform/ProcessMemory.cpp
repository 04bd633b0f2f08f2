#include "platform/ProcessMemory.h"

#include <fstream>

#include <unistd.h>

namespace redoubt {

std::uint64_t ResidentMemoryBytes() {
  // statm's first figure is the virtual size, the second the resident set, both in pages.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t virtualPages = 0;
  std::uint64_t residentPages = 0;
  if (!(statm >> virtualPages >> residentPages)) return 0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? residentPages * static_cast<std::uint64_t>(pageSize) : 0;
}

}  // namespace redoubt
