// Write, read, write on one text as a save and as settings, and a playable save restored beside a torn copy.

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return redoubt::fuzzing::RunCheck(data, size, &redoubt::fuzzing::CheckRoundTrip);
}
