// The whole load path on a data folder with failing storage operations (see SplitFolder for the input's form).

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return redoubt::fuzzing::RunCheck(data, size, &redoubt::fuzzing::CheckFolder);
}
