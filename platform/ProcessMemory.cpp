#include "platform/ProcessMemory.h"

#include <fstream>

#include <unistd.h>

namespace redoubt {

std::uint64_t ReservedMemoryBytes() {
  // The first figure of statm is the whole virtual size, in pages.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return 0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? pages * static_cast<std::uint64_t>(pageSize) : 0;
}

}  // namespace redoubt
