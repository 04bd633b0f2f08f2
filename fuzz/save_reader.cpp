// The save reader, the validity check and the writer on one save text.

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return redoubt::fuzzing::RunCheck(data, size, &redoubt::fuzzing::CheckSaveRead);
}
