#pragma once
// The games the player exports: files in the data folder's "exports" folder, named by the time
// of the export ("redoubt-2027-01-04-2215.json"), holding the same text as the save file. Only
// plain names inside that folder are ever read or written there.

#include <optional>
#include <string>
#include <vector>

#include "session/SaveSystem.h"

namespace redoubt {

class GameExports {
 public:
  static inline const std::string folderName = "exports";

  // "redoubt-" + the local date and time to the minute + ".json".
  static std::string ExportName(const DateTime& time);
  // The exports folder of the location's data folder; nullptr when it has none.
  static Storage* Folder(const SaveLocation& location);
  // Writes text as a new export named by the location's clock ("-2", "-3" ... added when that
  // name is taken), synced before it is named; the name, or nothing (logged) when it could not
  // be written.
  static std::optional<std::string> Write(const std::string& text, const SaveLocation& location);
  // The exports there are, the one written last first (the greater name first on a tie).
  static std::vector<std::string> NewestFirst(const SaveLocation& location);
  // The first of them; nothing when there is none.
  static std::optional<std::string> Newest(const SaveLocation& location);
  // The text of the export of that name; false with the problem in words.
  static bool Read(const std::string& name, std::string& text, std::string& problem, const SaveLocation& location);
  // Whether name has the form of an export's name.
  static bool IsExportName(const std::string& name);
};

}  // namespace redoubt
