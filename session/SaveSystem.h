#pragma once
// The save and settings files: writes a record as JSON with one backup of the previous file,
// loads the newer of the normal save and the autosave, refuses damaged files and files from a
// newer game, and reads and writes the settings file. Stateless apart from where it works:
// the storage (the data folder), the clock that names damaged copies, and the game's version.
//
// Every write goes to a temporary file that is synced and then renamed over the target, so a
// crash or a full disk mid-save leaves the previous file whole; a failed sync is a failed save.
// A damaged save is set aside, and before a new game is started the other save file and then
// the two backups are tried, newest first by file time; when no copy is whole, the game goes on
// from what the newest readable copy held before its damage. Without any save file, a backup is
// loaded and put back in its save file. Damaged settings come back from their backup likewise.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "records/SaveData.h"
#include "records/SettingSaveData.h"

namespace redoubt {

class Storage;

// Where one caller's files live: its data folder, and the clock that names damaged copies. An
// empty member means the default place (UseStorage, UseClock).
struct SaveLocation {
  Storage* storage = nullptr;
  const Clock* clock = nullptr;
};

class SaveSystem {
 public:
  // File names inside the data folder.
  static inline const std::string settingsPath = "settings.txt";
  static inline const std::string settingsBackupPath = "settingsBackup.txt";
  static inline const std::string saveDataPath = "saveData.txt";
  static inline const std::string saveDataBackupPath = "saveDataBackup.txt";
  static inline const std::string autoSaveDataPath = "autoSaveData.txt";
  static inline const std::string autoSaveDataBackupPath = "autoSaveDataBackup.txt";

  // The game's form of every stored date-time: "dd/MM/yyyy HH:mm:sszzz", local time and offset.
  static std::string FormatDateTime(const DateTime& dateTime);
  // Reads that form back; nothing when the text is not in it.
  static std::optional<DateTime> ParseDateTime(std::string_view text);

  // The default place, for calls that name no SaveLocation (tests and tools that read or write
  // files directly); the game's components are built with theirs. nullptr (the default) means
  // the user's data folder and the system clock.
  static void UseStorage(Storage* storage);
  static void UseClock(const Clock* clock);
  // The version written into saves and compared on load; the build's version by default.
  static void SetGameVersion(std::string version);
  static const std::string& GameVersion();

  // Where a file of the data folder lives, as messages name it.
  static std::string PathOf(const std::string& name, const SaveLocation& location = {});
  // The data folder of that location (the default one when it names none).
  static Storage& StorageOf(const SaveLocation& location);
  static const Clock& ClockOf(const SaveLocation& location);

  // Writes saveData to the autosave or the normal save file; false (with the error logged)
  // when the file could not be written and synced, in which case the previous file stands.
  static bool SaveDataJson(const SaveData& saveData, bool autoSave, const SaveLocation& location = {});
  static bool SaveSettingsJson(const SettingSaveData& settingSaveData, const SaveLocation& location = {});
  // Backs up path, then replaces it with contents through a synced temporary file.
  static bool SaveDataToStorage(const std::string& contents, const std::string& path, const std::string& backupPath,
                                const SaveLocation& location = {});
  // Replaces backupPath with a copy of path, if path exists; failures are logged only.
  static void BackupExistingFile(const std::string& path, const std::string& backupPath,
                                 const SaveLocation& location = {});

  // The record to play with; a new record (newGame true) when no copy holds a game.
  // customPath is not used.
  static SaveData LoadDataJson(const std::string& customPath = "", const SaveLocation& location = {});
  static SettingSaveData LoadSettingsJson(const SaveLocation& location = {});
  // False for a record without a valid version, or from a newer game (which is also reported).
  static bool CheckIfSaveDataIsValid(const SaveData& saveData);

  // A game brought in from outside (an import, a restore point), read by the same reader and
  // guards as a load. It replaces a game that stands, so it is taken only whole: refused (with
  // the problem in words, and nothing logged as a load would) when the text holds no record, is
  // cut off or broken, has no valid version or a newer one, holds no game, or has a member the
  // reader cannot take (a text for a number, a number beyond its type). Values the reader takes
  // but a game cannot reach are held to their range, with their warnings, as the game loads it.
  struct Checked {
    std::optional<SaveData> record;  // nothing when refused
    std::string problem;             // why it was refused; empty when taken
  };
  static Checked CheckGameText(std::string_view text);

  // A dotted version of two to four non-negative integers; nothing when text is not one.
  // Compared as vectors, a missing component is lower than any present one (1.2 < 1.2.0).
  static std::optional<std::vector<int>> ParseVersion(std::string_view text);
};

}  // namespace redoubt
