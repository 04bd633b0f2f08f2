#include "session/SaveSystem.h"

#include "core/DateTimeText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "core/EventManager.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"
#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"

#ifndef REDOUBT_VERSION
#define REDOUBT_VERSION "0.0.0"
#endif

namespace redoubt {
namespace {

Storage* storageInUse = nullptr;
const Clock* clockInUse = nullptr;

std::string& VersionInUse() {
  static std::string version = REDOUBT_VERSION;
  return version;
}

Storage& StorageAt(const SaveLocation& location) {
  if (location.storage) return *location.storage;
  if (storageInUse) return *storageInUse;
  static FileStorage defaultStorage;
  return defaultStorage;
}

const Clock& ClockAt(const SaveLocation& location) {
  if (location.clock) return *location.clock;
  return clockInUse ? *clockInUse : SystemClock::Shared();
}

void ShowFloatingMessage(const std::string& text) {
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(text)));
}

enum class VersionCheck { Valid, Newer, Invalid };

VersionCheck CheckVersion(const SaveData& saveData) {
  if (!saveData.version) return VersionCheck::Invalid;
  const auto saved = SaveSystem::ParseVersion(*saveData.version);
  if (!saved) return VersionCheck::Invalid;
  const auto game = SaveSystem::ParseVersion(SaveSystem::GameVersion());
  // A build without a readable version cannot tell newer saves apart, so it takes them.
  if (game && *saved > *game) return VersionCheck::Newer;
  return VersionCheck::Valid;
}

struct LoadedFile {
  std::string name;
  std::string text;
  bool readable = false;           // the storage gave its text
  bool parsed = false;             // Parse has run
  int saveCounter = 0;             // from the file's head, for ranking before it is parsed
  std::optional<SaveData> record;  // what the file held; when damaged, only what came before the damage
  bool damaged = true;             // unreadable, or broken off before the record ended
  VersionCheck version = VersionCheck::Invalid;
  std::vector<std::string> errors;    // logged when the file is looked at, one line each
  std::vector<std::string> warnings;  // logged after the errors

  bool Valid() const { return record && !damaged && version == VersionCheck::Valid; }
  // A damaged file that still holds a game to go on with: a readable version and a game that
  // is not new (a file cut off before newGame holds nothing but its version).
  bool PartlyValid() const { return record && damaged && version == VersionCheck::Valid && !record->newGame; }
  void LogErrors() {
    for (const std::string& error : errors) Log::Error(error);
    for (const std::string& warning : warnings) Log::Warning(warning);
    errors.clear();
    warnings.clear();
  }
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The save counter as the game writes it, second in the file ("saveCounter": 31); 0 when the
// head of the text holds none (a file from an older build, or a damaged one). Ranking the copies
// this way costs no parse of the files that are not loaded.
int PeekSaveCounter(std::string_view text) {
  static constexpr std::string_view key = "\"saveCounter\"";
  const std::size_t at = text.substr(0, 256).find(key);
  if (at == std::string_view::npos) return 0;
  std::size_t digits = at + key.size();
  const auto skipSpace = [&] {
    while (digits < text.size() && IsSpace(text[digits])) ++digits;
  };
  skipSpace();
  if (digits >= text.size() || text[digits] != ':') return 0;
  ++digits;
  skipSpace();
  int counter = 0;
  const auto result = std::from_chars(text.data() + digits, text.data() + text.size(), counter);
  return result.ec == std::errc() && counter > 0 ? counter : 0;
}

// Reads one save file's text; its parse waits until the file is looked at.
LoadedFile ReadSaveFile(const Storage& storage, const std::string& name) {
  LoadedFile loaded;
  loaded.name = name;
  if (const auto read = storage.Read(name, loaded.text); !read) {
    loaded.errors.push_back(read.error);
    return loaded;
  }
  loaded.readable = true;
  loaded.saveCounter = PeekSaveCounter(loaded.text);
  return loaded;
}

// Parses the file and checks its version quietly; the reading errors, one line each naming the
// file, wait in errors until the file is looked at.
void Parse(LoadedFile& loaded) {
  if (loaded.parsed) return;
  loaded.parsed = true;
  if (!loaded.readable) return;
  const std::string& name = loaded.name;
  std::vector<std::string> errors;
  auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(loaded.text, errors);
  for (const std::string& error : errors) loaded.errors.push_back(name + ": " + error);
  if (!reading.record) return;
  loaded.record = std::move(reading.record);
  loaded.damaged = reading.damaged;
  // Only a saved game holds newGame, and the game always writes it false; a value there that
  // cannot be read must not throw the game away. A missing member still means a new game.
  const auto& unreadable = reading.unreadableMembers;
  if (loaded.record->newGame && std::find(unreadable.begin(), unreadable.end(), "newGame") != unreadable.end()) {
    loaded.record->newGame = false;
    loaded.warnings.push_back(name + ": 'newGame' could not be read; the file holds a saved game and is loaded as one.");
  }
  const auto& read = reading.readMembers;
  loaded.record->redoubt.healthMissing = std::find(read.begin(), read.end(), "redoubt.health") == read.end();
  loaded.version = CheckVersion(*loaded.record);
}

// Parses the file if need be and logs what its reading found.
LoadedFile& LookAt(LoadedFile& loaded) {
  Parse(loaded);
  loaded.LogErrors();
  return loaded;
}

bool IsBackup(const std::string& name) {
  return name == SaveSystem::saveDataBackupPath || name == SaveSystem::autoSaveDataBackupPath;
}

// Newest first: by the save counter each game writes into its saves, then by file times (the
// moment each content was written; a copy keeps the time of the content it copies). The counter
// survives a folder copied without its times; files from builds before it count 0, so among
// them the times decide as they always did. The dates inside the files come from the game's
// clock, which a headless run drives ahead of real time and a player can set back, so they are
// not used. The first choice is the newer of the two save files (saveData.txt on a tie, a
// missing file counting as the oldest); every other copy follows by the same rule, save files
// ahead of backups on a tie. A backup always holds what its save file held before, so it never
// ranks ahead of its own save file, whatever its counter or date say (a backup made by an older
// build is dated when it was copied).
std::vector<LoadedFile> CopiesNewestFirst(const Storage& storage) {
  struct Rank {
    int counter;
    Storage::TimePoint written;
    auto operator<=>(const Rank&) const = default;
  };
  struct Copy {
    LoadedFile file;
    Rank rank;
  };
  const auto rankOf = [&](const LoadedFile& file) {
    return Rank{file.saveCounter, storage.LastWriteTime(file.name).value_or(Storage::TimePoint::min())};
  };
  std::vector<Copy> copies;
  for (const std::string& name : {SaveSystem::saveDataPath, SaveSystem::autoSaveDataPath}) {
    if (!storage.Exists(name)) continue;
    LoadedFile file = ReadSaveFile(storage, name);
    const Rank rank = rankOf(file);
    copies.push_back({std::move(file), rank});
  }
  const std::pair<const std::string&, const std::string&> backups[] = {
      {SaveSystem::saveDataBackupPath, SaveSystem::saveDataPath},
      {SaveSystem::autoSaveDataBackupPath, SaveSystem::autoSaveDataPath}};
  for (const auto& [backup, saveFile] : backups) {
    if (!storage.Exists(backup)) continue;
    LoadedFile file = ReadSaveFile(storage, backup);
    Rank rank = rankOf(file);
    const std::string& ownName = saveFile;  // a lambda may not capture a structured binding in C++20
    const auto own = std::find_if(copies.begin(), copies.end(), [&](const Copy& copy) { return copy.file.name == ownName; });
    if (own != copies.end()) rank = std::min(rank, own->rank);
    copies.push_back({std::move(file), rank});
  }
  // The list holds the save files ahead of the backups: the newer save file is the first
  // choice, and after it every copy is ranked.
  const auto newerFirst = [](const Copy& a, const Copy& b) { return a.rank > b.rank; };
  const auto saveFiles =
      std::count_if(copies.begin(), copies.end(), [](const Copy& copy) { return !IsBackup(copy.file.name); });
  std::stable_sort(copies.begin(), copies.begin() + saveFiles, newerFirst);
  std::stable_sort(copies.begin() + (saveFiles > 0 ? 1 : 0), copies.end(), newerFirst);
  std::vector<LoadedFile> order;
  for (Copy& copy : copies) order.push_back(std::move(copy.file));
  return order;
}

// "yyyyMMddTHHmmss" in local time.
std::string CompactLocalTime(const DateTime& time) {
  const CivilTime local = time.Local();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", local.year, local.month, local.day, local.hour,
                local.minute, local.second);
  return text;
}

// Copies a refused save file to "saveDataDamaged_<time>.txt" for the player to recover by hand;
// true once the copy is safely on the device, so the file itself may then be removed.
bool SetAside(const SaveLocation& location, const std::string& name) {
  Storage& storage = StorageAt(location);
  const std::string damagedCopy = "saveDataDamaged_" + CompactLocalTime(ClockAt(location).Now()) + ".txt";
  StorageResult result = storage.Copy(name, damagedCopy);
  if (result) result = storage.Sync(damagedCopy);
  if (result) result = storage.SyncFolder();
  if (!result) Log::Error(result.error);
  return static_cast<bool>(result);
}

void ShowDamagedMessages(const Storage& storage, const std::string& name) {
  Log::Warning("Save file in " + storage.PathOf(name) + " is damaged, starting a new game.");
  ShowFloatingMessage("Save file is damaged, starting a new game.");
  ShowFloatingMessage("You might be able to recover your progress from backup.");
  ShowFloatingMessage("More info on Discord.");
}

bool ParseNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::string SaveSystem::FormatDateTime(const DateTime& dateTime) { return FormatDateTimeText(dateTime); }

std::optional<DateTime> SaveSystem::ParseDateTime(std::string_view text) { return ParseDateTimeText(text); }

std::string SaveSystem::PathOf(const std::string& name, const SaveLocation& location) {
  return StorageAt(location).PathOf(name);
}

Storage& SaveSystem::StorageOf(const SaveLocation& location) { return StorageAt(location); }
const Clock& SaveSystem::ClockOf(const SaveLocation& location) { return ClockAt(location); }

void SaveSystem::UseStorage(Storage* storage) { storageInUse = storage; }
void SaveSystem::UseClock(const Clock* clock) { clockInUse = clock; }
void SaveSystem::SetGameVersion(std::string version) { VersionInUse() = std::move(version); }
const std::string& SaveSystem::GameVersion() { return VersionInUse(); }

bool SaveSystem::SaveDataJson(const SaveData& saveData, bool autoSave, const SaveLocation& location) {
  const std::string contents = SaveJsonWriter::Write(saveData);
  return autoSave ? SaveDataToStorage(contents, autoSaveDataPath, autoSaveDataBackupPath, location)
                  : SaveDataToStorage(contents, saveDataPath, saveDataBackupPath, location);
}

bool SaveSystem::SaveSettingsJson(const SettingSaveData& settingSaveData, const SaveLocation& location) {
  return SaveDataToStorage(SaveJsonWriter::Write(settingSaveData), settingsPath, settingsBackupPath, location);
}

namespace {

// The previous file is copied here first and renamed over its backup only once the new file
// has taken its place, so the backup is never lost to a save that does not happen.
std::string StagedBackupName(const std::string& backupPath) { return backupPath + ".tmp"; }

void DeleteIfPresent(Storage& storage, const std::string& name) {
  if (!storage.Exists(name)) return;
  if (const auto removed = storage.Delete(name); !removed) Log::Error(removed.error);
}

// Copies path (which exists) beside the backup; false, logged, when the copy failed.
bool StageBackup(Storage& storage, const std::string& path, const std::string& backupPath) {
  const std::string staged = StagedBackupName(backupPath);
  if (const auto copied = storage.Copy(path, staged); !copied) {
    Log::Error("Could not back up " + storage.PathOf(path) + ", the previous backup is kept: " + copied.error);
    DeleteIfPresent(storage, staged);
    return false;
  }
  return true;
}

bool CommitBackup(Storage& storage, const std::string& backupPath) {
  const std::string staged = StagedBackupName(backupPath);
  if (const auto renamed = storage.Rename(staged, backupPath); !renamed) {
    Log::Error("Could not replace the backup " + storage.PathOf(backupPath) + ": " + renamed.error);
    DeleteIfPresent(storage, staged);
    return false;
  }
  return true;
}

}  // namespace

bool SaveSystem::SaveDataToStorage(const std::string& contents, const std::string& path,
                                   const std::string& backupPath, const SaveLocation& location) {
  Storage& storage = StorageAt(location);
  // The target is only ever replaced whole, by a rename, so an interrupted save leaves the
  // previous file as it was and there is nothing to restore. The backup turns over only after
  // that rename: until the new file is in place, the previous backup is the older generation
  // a failed save must not lose.
  const std::string temporary = path + ".tmp";
  StorageResult result = storage.Write(temporary, contents);
  if (result) result = storage.Sync(temporary);
  const bool staged = result && storage.Exists(path) && StageBackup(storage, path, backupPath);
  if (result) result = storage.Rename(temporary, path);
  if (!result) {
    Log::Error("Could not save " + storage.PathOf(path) + ", the previous file is kept: " + result.error);
    DeleteIfPresent(storage, temporary);
    if (staged) DeleteIfPresent(storage, StagedBackupName(backupPath));
    return false;
  }
  if (staged) CommitBackup(storage, backupPath);
  // The new file is in place but may not survive a power loss until its name is synced.
  if (const auto synced = storage.SyncFolder(); !synced) {
    Log::Error("Saved " + storage.PathOf(path) + " but could not make it durable: " + synced.error);
    return false;
  }
  return true;
}

void SaveSystem::BackupExistingFile(const std::string& path, const std::string& backupPath,
                                    const SaveLocation& location) {
  Storage& storage = StorageAt(location);
  if (!storage.Exists(path)) return;
  // Never delete the backup first: a copy that then fails would leave no backup at all.
  if (!StageBackup(storage, path, backupPath) || !CommitBackup(storage, backupPath)) return;
  if (const auto synced = storage.SyncFolder(); !synced) Log::Error(synced.error);
}

SaveData SaveSystem::LoadDataJson(const std::string& /*customPath*/, const SaveLocation& location) {
  Storage& storage = StorageAt(location);
  std::vector<LoadedFile> copies = CopiesNewestFirst(storage);
  if (copies.empty()) {
    // A first start: nothing was lost, so the player is told nothing. The log keeps the line
    // for a game that was expected to load.
    Log::Warning("Save file not found, starting a new game.");
    return SaveData{};
  }

  // With a save file present it is the first choice, and every other copy is only a restore.
  // The session saves next with a counter above every copy's, so its next save ranks first.
  int highestCounter = 0;
  for (const LoadedFile& copy : copies) highestCounter = std::max(highestCounter, copy.saveCounter);
  const auto played = [highestCounter](SaveData& record) -> SaveData {
    record.saveCounter = highestCounter;
    return std::move(record);
  };
  const bool hasSaveFile = !IsBackup(copies.front().name);
  const std::string chosen = copies.front().name;
  std::vector<LoadedFile>& loaded = copies;
  LookAt(loaded.front());
  if (hasSaveFile) {
    LoadedFile& first = loaded.front();
    if (first.record && CheckIfSaveDataIsValid(*first.record) && !first.damaged) return played(*first.record);
    // A file from a newer game is refused outright: an older copy would quietly undo the newer
    // game's progress.
    if (first.version == VersionCheck::Newer) {
      ShowDamagedMessages(storage, chosen);
      SetAside(location, chosen);
      SaveData fresh;
      return played(fresh);
    }
  }

  std::optional<std::size_t> restored;
  for (std::size_t i = hasSaveFile ? 1 : 0; i < copies.size(); ++i) {
    if (i > 0) LookAt(loaded[i]);
    if (loaded[i].Valid()) {
      restored = i;
      break;
    }
    Log::Warning("Save file in " + storage.PathOf(copies[i].name) +
                 (loaded[i].version == VersionCheck::Newer ? " is from a newer version of the game" : " is damaged") +
                 "; it is not restored.");
  }

  if (restored) {
    LoadedFile& source = loaded[*restored];
    if (hasSaveFile) {
      Log::Warning("Save file in " + storage.PathOf(chosen) + " is damaged, restored the game from " +
                   storage.PathOf(source.name) + ".");
      ShowFloatingMessage("Save file is damaged, progress restored from " + source.name + ".");
      // Left in place, the damaged file would be copied over the good backup by the next save,
      // which may be the very copy the game was just restored from. It is kept in its copy.
      if (SetAside(location, chosen)) {
        if (const auto removed = storage.Delete(chosen); !removed) Log::Error(removed.error);
      }
    } else {
      Log::Warning("Save file not found, restored the game from " + storage.PathOf(source.name) + ".");
      ShowFloatingMessage("Save file not found, progress restored from " + source.name + ".");
      // Back in its save file, the game is what the next save moves into the backup, so the
      // good copy is never written over before a newer one exists.
      const bool autoSave = source.name == autoSaveDataBackupPath;
      SaveDataToStorage(source.text, autoSave ? autoSaveDataPath : saveDataPath, source.name, location);
    }
    return played(*source.record);
  }

  // No copy is whole: go on with what the newest readable one held before its damage.
  for (LoadedFile& file : loaded) {
    if (!LookAt(file).PartlyValid()) continue;
    if (hasSaveFile) {
      Log::Warning("Save file in " + storage.PathOf(chosen) + " is damaged, partly restored the game from " +
                   storage.PathOf(file.name) + ".");
      ShowFloatingMessage("Save file is damaged, progress partly restored from " + file.name + ".");
      SetAside(location, chosen);
    } else {
      Log::Warning("Save file not found, partly restored the game from " + storage.PathOf(file.name) + ".");
      ShowFloatingMessage("Save file not found, progress partly restored from " + file.name + ".");
    }
    return played(*file.record);
  }

  if (hasSaveFile) {
    ShowDamagedMessages(storage, chosen);
    SetAside(location, chosen);
  } else {
    const std::string message = "Save file not found, starting a new game.";
    Log::Warning(message);
    ShowFloatingMessage(message);
  }
  SaveData fresh;
  return played(fresh);
}

SettingSaveData SaveSystem::LoadSettingsJson(const SaveLocation& location) {
  Storage& storage = StorageAt(location);
  const auto read = [&storage](const std::string& name) {
    SaveJsonReader::Reading<SettingSaveData> reading;
    std::string text;
    if (const auto result = storage.Read(name, text); !result) {
      Log::Warning(result.error);
      return reading;
    }
    std::vector<std::string> errors;
    reading = SaveJsonReader::ReadSettingSaveDataKeepingDamage(text, errors);
    for (const std::string& error : errors) Log::Warning(name + ": " + error);
    return reading;
  };
  const bool hasSettings = storage.Exists(settingsPath);
  const bool hasBackup = storage.Exists(settingsBackupPath);
  if (!hasSettings && !hasBackup) return SettingSaveData{};

  SaveJsonReader::Reading<SettingSaveData> settings;
  if (hasSettings) {
    settings = read(settingsPath);
    if (settings.record && !settings.damaged) return std::move(*settings.record);
  }
  const std::string problem =
      hasSettings ? "Settings file in " + storage.PathOf(settingsPath) + " is damaged" : "Settings file not found";
  SaveJsonReader::Reading<SettingSaveData> backup;
  if (hasBackup) {
    backup = read(settingsBackupPath);
    if (backup.record && !backup.damaged) {
      Log::Warning(problem + ", restored the settings from " + storage.PathOf(settingsBackupPath) + ".");
      return std::move(*backup.record);
    }
  }
  for (auto* partial : {&settings, &backup}) {
    if (!partial->record) continue;
    const std::string& name = partial == &settings ? settingsPath : settingsBackupPath;
    Log::Warning(problem + ", kept the settings read from " + storage.PathOf(name) + " before its damage.");
    return std::move(*partial->record);
  }
  Log::Warning(problem + ", using the default settings.");
  return SettingSaveData{};
}

bool SaveSystem::CheckIfSaveDataIsValid(const SaveData& saveData) {
  switch (CheckVersion(saveData)) {
    case VersionCheck::Valid:
      return true;
    case VersionCheck::Newer: {
      const std::string message = "Trying to load save file from newer version of the game.";
      Log::Error(message);
      ShowFloatingMessage(message);
      return false;
    }
    case VersionCheck::Invalid:
      break;
  }
  return false;
}

SaveSystem::Checked SaveSystem::CheckGameText(std::string_view text) {
  Checked checked;
  LoadedFile file;
  file.name = "the text";
  file.text = std::string(text);
  file.readable = true;
  Parse(file);
  const auto firstError = [&file] {
    const std::string prefix = file.name + ": ";
    std::string error = file.errors.empty() ? std::string() : file.errors.front();
    if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
    return error;
  };
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    checked.problem = "it is empty";
  } else if (!file.record) {
    checked.problem = "it is not a saved game (" + firstError() + ")";
  } else if (file.damaged) {
    checked.problem = "it is cut off or broken (" + firstError() + ")";
  } else if (file.version == VersionCheck::Newer) {
    checked.problem = "it is from a newer version of the game (" + file.record->version.value_or("") + ")";
  } else if (file.version == VersionCheck::Invalid) {
    checked.problem = "it has no valid version";
  } else if (!file.errors.empty()) {
    // A load would go on with the member's default; an import that replaces a game does not.
    std::string error = firstError();
    static constexpr std::string_view lead = "Could not read member ";
    static constexpr std::string_view tail = "; it keeps its default.";
    if (error.size() > tail.size() && error.compare(error.size() - tail.size(), tail.size(), tail) == 0) {
      error.erase(error.size() - tail.size());
    }
    if (error.rfind(lead, 0) == 0) {
      const std::size_t colon = error.find(": ", lead.size());
      if (colon != std::string::npos) {
        error = "its member " + error.substr(lead.size(), colon - lead.size()) + " cannot be read (" +
                error.substr(colon + 2) + ")";
      }
    }
    checked.problem = error;
  } else if (file.record->newGame) {
    checked.problem = "it holds no game yet";
  } else {
    checked.record = std::move(file.record);
  }
  return checked;
}

std::optional<std::vector<int>> SaveSystem::ParseVersion(std::string_view text) {
  std::vector<int> components;
  while (true) {
    const std::size_t dot = text.find('.');
    int component = 0;
    if (!ParseNumber(text.substr(0, dot), component)) return std::nullopt;
    components.push_back(component);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
    if (components.size() == 4) return std::nullopt;
  }
  if (components.size() < 2) return std::nullopt;
  return components;
}

}  // namespace redoubt
