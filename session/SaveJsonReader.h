#pragma once
// Reads the save and settings records from their JSON text, tolerating damage member by member:
// a member of the wrong type or out of range adds one message to errors and keeps its default,
// members the record does not know are ignored, and reading goes on as far as it can.
// The text yields no record at all when it is not JSON, its root is not an object, or it nests
// deeper than maxDepth (refused while parsing, before any deep value is built, so a hostile file
// cannot exhaust the stack).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/SaveData.h"
#include "session/SettingSaveData.h"

namespace redoubt {

class SaveJsonReader {
 public:
  static constexpr int maxDepth = 64;

  static std::optional<SaveData> ReadSaveData(std::string_view text, std::vector<std::string>& errors);
  static std::optional<SettingSaveData> ReadSettingSaveData(std::string_view text,
                                                            std::vector<std::string>& errors);
};

}  // namespace redoubt
