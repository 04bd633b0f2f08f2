#pragma once
// The last three games the player may go back to, kept in the data folder's "restore" folder:
// the game as it stood before each fall's reset, and the game an import or a restore replaced.
// Slot 1 is the newest. A new one moves the others down a slot and the fourth drops out; it is
// written whole and synced before any slot moves, so a failed write leaves them as they were.

#include <optional>
#include <string>
#include <vector>

#include "session/SaveSystem.h"

namespace redoubt {

class RestorePoints {
 public:
  static inline const std::string folderName = "restore";
  static constexpr int kKept = 3;

  // The file of a slot, 1 (the newest) to kKept.
  static std::string SlotName(int slot);

  struct Entry {
    int slot = 0;
    bool broken = false;  // the file does not read as a game; it cannot be restored
    std::string problem;  // why, when broken
    std::string date;     // when the game was kept, "dd/MM/yyyy HH:mm"
    int wave = 0;
    int level = 0;
  };
  // The restore points there are, newest first.
  static std::vector<Entry> List(const SaveLocation& location);
  // "04/01/2027 22:15, wave 41, level 12", or that it is broken.
  static std::string Describe(const Entry& entry);

  // Keeps text as the newest restore point; false (logged) when it could not be written.
  static bool Keep(const std::string& text, const SaveLocation& location);
  // The game of a slot, checked as an import is.
  static SaveSystem::Checked Read(int slot, const SaveLocation& location);
  // A save's text with the Redoubt's health left out, so the game it holds starts with the
  // Redoubt whole: kept at a fall, the health is 0, and the game would fall again at once.
  static std::string WithoutRedoubtHealth(const std::string& text);
  // The record's text as it reads back the same: without the Redoubt's health when the record
  // came from a text that had none.
  static std::string TextOf(const SaveData& record);
};

}  // namespace redoubt
