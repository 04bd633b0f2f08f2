#pragma once
// Reads the save and settings records from their JSON text, tolerating damage member by member:
// a member of the wrong type or out of range adds one message to errors and keeps its default,
// members the record does not know are ignored, and reading goes on as far as it can. A value
// the JSON grammar refuses but whose place is clear (1e400, a bare NaN, a word, a text with bad
// UTF-8) is such a member error too, and the members after it are still read. No number is
// ever read as NaN or an infinity: the texts "NaN", "Infinity" and "-Infinity", which the writer
// uses for such values, are member errors as well, so a game never plays on with one.
// The text is damaged when it breaks off or goes wrong in its structure before the record ends,
// or nests deeper than maxDepth (refused while parsing, before any deep value is built, so a
// hostile file cannot exhaust the stack). It yields no record at all when it holds no object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/SaveData.h"
#include "records/SettingSaveData.h"

namespace redoubt {

class SaveJsonReader {
 public:
  static constexpr int maxDepth = 64;

  template <class Record>
  struct Reading {
    // Nothing when the text holds no object. For a damaged text, the whole members read before
    // the damage: a value is kept only once it has ended, a list entry only once it has closed.
    std::optional<Record> record;
    bool damaged = false;
    // Where a value was present but could not be read, so the member kept its default:
    // "wave", "redoubt.level", "research[1].level", "upgrades[0]" (an entry left out).
    std::vector<std::string> unreadableMembers;
    // The plain values that were read, at the root and in its records (not inside lists), named
    // as above: "wave", "redoubt.health". A member missing from here kept its default.
    std::vector<std::string> readMembers;
  };

  // The record, or nothing when the text is damaged or holds none.
  static std::optional<SaveData> ReadSaveData(std::string_view text, std::vector<std::string>& errors);
  static std::optional<SettingSaveData> ReadSettingSaveData(std::string_view text,
                                                            std::vector<std::string>& errors);

  // Everything the text yields, damaged or not.
  static Reading<SaveData> ReadSaveDataKeepingDamage(std::string_view text, std::vector<std::string>& errors);
  static Reading<SettingSaveData> ReadSettingSaveDataKeepingDamage(std::string_view text,
                                                                   std::vector<std::string>& errors);
};

}  // namespace redoubt
