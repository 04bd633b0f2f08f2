// A save file loaded into the game's own scene and played for a few seconds (see GameSceneCheck.h).

#include "fuzz/FuzzTarget.h"
#include "fuzz/GameSceneCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return redoubt::fuzzing::Report(
      redoubt::fuzzing::CheckGameScene(std::string_view(reinterpret_cast<const char*>(data), size)));
}
