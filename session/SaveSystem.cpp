#include "session/SaveSystem.h"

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

Storage& ActiveStorage() {
  if (storageInUse) return *storageInUse;
  static FileStorage defaultStorage;
  return defaultStorage;
}

const Clock& ActiveClock() { return clockInUse ? *clockInUse : SystemClock::Shared(); }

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
  std::optional<SaveData> record;  // set only when the file is readable
  VersionCheck version = VersionCheck::Invalid;
  bool Valid() const { return record && version == VersionCheck::Valid; }
};

// Reads one save file and checks its version quietly; every reading error is logged,
// one line each, naming the file.
LoadedFile ReadSaveFile(const std::string& name) {
  LoadedFile loaded;
  std::string text;
  if (const auto read = ActiveStorage().Read(name, text); !read) {
    Log::Error(read.error);
    return loaded;
  }
  std::vector<std::string> errors;
  loaded.record = SaveJsonReader::ReadSaveData(text, errors);
  for (const std::string& error : errors) Log::Error(name + ": " + error);
  if (loaded.record) loaded.version = CheckVersion(*loaded.record);
  return loaded;
}

// When a save was written: the time it records, or else the file's own time.
Storage::TimePoint WrittenAt(const std::string& name, const SaveData& record) {
  if (record.lastPlayed) {
    if (const auto lastPlayed = SaveSystem::ParseDateTime(*record.lastPlayed)) return lastPlayed->utc;
  }
  return ActiveStorage().LastWriteTime(name).value_or(Storage::TimePoint::min());
}

struct Restored {
  std::string name;
  SaveData record;
};

// The newest valid copy among the files other than the damaged one.
std::optional<Restored> FindRestorableCopy(const std::string& damaged) {
  const std::string candidates[] = {SaveSystem::saveDataPath, SaveSystem::autoSaveDataPath,
                                    SaveSystem::saveDataBackupPath, SaveSystem::autoSaveDataBackupPath};
  std::optional<Restored> best;
  Storage::TimePoint bestTime{};
  for (const std::string& name : candidates) {
    if (name == damaged || !ActiveStorage().Exists(name)) continue;
    LoadedFile loaded = ReadSaveFile(name);
    if (!loaded.Valid()) {
      Log::Warning("Save file in " + ActiveStorage().PathOf(name) +
                   (loaded.version == VersionCheck::Newer ? " is from a newer version of the game"
                                                          : " is damaged too") +
                   "; it is not restored.");
      continue;
    }
    const auto time = WrittenAt(name, *loaded.record);
    if (!best || time > bestTime) {
      bestTime = time;
      best = Restored{name, std::move(*loaded.record)};
    }
  }
  return best;
}

// "yyyyMMddTHHmmss" in local time.
std::string CompactLocalTime(const DateTime& time) {
  const CivilTime local = time.Local();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", local.year, local.month, local.day, local.hour,
                local.minute, local.second);
  return text;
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

std::string SaveSystem::FormatDateTime(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  // Widened first: the magnitude of the lowest int does not fit in an int.
  const long long offset = std::llabs(static_cast<long long>(dateTime.utcOffsetMinutes));
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d%c%02lld:%02lld", local.day, local.month,
                local.year, local.hour, local.minute, local.second, dateTime.utcOffsetMinutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::optional<DateTime> SaveSystem::ParseDateTime(std::string_view text) {
  // dd/MM/yyyy HH:mm:ss+hh:mm
  if (text.size() != 25) return std::nullopt;
  const auto separatorsMatch = text[2] == '/' && text[5] == '/' && text[10] == ' ' && text[13] == ':' &&
                               text[16] == ':' && (text[19] == '+' || text[19] == '-') && text[22] == ':';
  if (!separatorsMatch) return std::nullopt;
  CivilTime local;
  int offsetHours = 0;
  int offsetMinutes = 0;
  if (!ParseNumber(text.substr(0, 2), local.day) || !ParseNumber(text.substr(3, 2), local.month) ||
      !ParseNumber(text.substr(6, 4), local.year) || !ParseNumber(text.substr(11, 2), local.hour) ||
      !ParseNumber(text.substr(14, 2), local.minute) || !ParseNumber(text.substr(17, 2), local.second) ||
      !ParseNumber(text.substr(20, 2), offsetHours) || !ParseNumber(text.substr(23, 2), offsetMinutes)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                            day{static_cast<unsigned>(local.day)}};
  if (local.year < 1 || !date.ok() || local.hour > 23 || local.minute > 59 || local.second > 59 ||
      offsetHours > 14 || offsetMinutes > 59) {
    return std::nullopt;
  }
  const int offset = (offsetHours * 60 + offsetMinutes) * (text[19] == '-' ? -1 : 1);
  return DateTime::FromLocal(local, offset);
}

void SaveSystem::UseStorage(Storage* storage) { storageInUse = storage; }
void SaveSystem::UseClock(const Clock* clock) { clockInUse = clock; }
void SaveSystem::SetGameVersion(std::string version) { VersionInUse() = std::move(version); }
const std::string& SaveSystem::GameVersion() { return VersionInUse(); }

bool SaveSystem::SaveDataJson(const SaveData& saveData, bool autoSave) {
  const std::string contents = SaveJsonWriter::Write(saveData);
  return autoSave ? SaveDataToStorage(contents, autoSaveDataPath, autoSaveDataBackupPath)
                  : SaveDataToStorage(contents, saveDataPath, saveDataBackupPath);
}

bool SaveSystem::SaveSettingsJson(const SettingSaveData& settingSaveData) {
  return SaveDataToStorage(SaveJsonWriter::Write(settingSaveData), settingsPath, settingsBackupPath);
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
                                   const std::string& backupPath) {
  Storage& storage = ActiveStorage();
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

void SaveSystem::BackupExistingFile(const std::string& path, const std::string& backupPath) {
  Storage& storage = ActiveStorage();
  if (!storage.Exists(path)) return;
  // Never delete the backup first: a copy that then fails would leave no backup at all.
  if (!StageBackup(storage, path, backupPath) || !CommitBackup(storage, backupPath)) return;
  if (const auto synced = storage.SyncFolder(); !synced) Log::Error(synced.error);
}

SaveData SaveSystem::LoadDataJson(const std::string& /*customPath*/) {
  Storage& storage = ActiveStorage();
  const bool hasSave = storage.Exists(saveDataPath);
  const bool hasAutoSave = storage.Exists(autoSaveDataPath);
  if (!hasSave && !hasAutoSave) {
    const std::string message = "Save file not found, starting a new game.";
    Log::Warning(message);
    ShowFloatingMessage(message);
    return SaveData{};
  }

  const auto oldest = Storage::TimePoint::min();
  const auto saveTime = hasSave ? storage.LastWriteTime(saveDataPath).value_or(oldest) : oldest;
  const auto autoSaveTime = hasAutoSave ? storage.LastWriteTime(autoSaveDataPath).value_or(oldest) : oldest;
  const std::string& chosen = (hasSave && saveTime >= autoSaveTime) ? saveDataPath : autoSaveDataPath;

  LoadedFile loaded = ReadSaveFile(chosen);
  if (loaded.record && CheckIfSaveDataIsValid(*loaded.record)) return std::move(*loaded.record);

  // A file from a newer game is refused outright: an older copy would quietly undo the newer
  // game's progress.
  std::optional<Restored> restored;
  if (loaded.version != VersionCheck::Newer) restored = FindRestorableCopy(chosen);

  if (restored) {
    Log::Warning("Save file in " + storage.PathOf(chosen) + " is damaged, restored the game from " +
                 storage.PathOf(restored->name) + ".");
    ShowFloatingMessage("Save file is damaged, progress restored from " + restored->name + ".");
  } else {
    Log::Warning("Save file in " + storage.PathOf(chosen) + " is damaged, starting a new game.");
    ShowFloatingMessage("Save file is damaged, starting a new game.");
    ShowFloatingMessage("You might be able to recover your progress from backup.");
    ShowFloatingMessage("More info on Discord.");
  }
  const std::string damagedCopy = "saveDataDamaged_" + CompactLocalTime(ActiveClock().Now()) + ".txt";
  const StorageResult setAside = storage.Copy(chosen, damagedCopy);
  if (!setAside) Log::Error(setAside.error);
  if (!restored) return SaveData{};
  // Left in place, the damaged file would be copied over the good backup by the next save,
  // which may be the very copy the game was just restored from. It is kept in its copy.
  if (setAside) {
    if (const auto removed = storage.Delete(chosen); !removed) Log::Error(removed.error);
  }
  return std::move(restored->record);
}

SettingSaveData SaveSystem::LoadSettingsJson() {
  Storage& storage = ActiveStorage();
  if (!storage.Exists(settingsPath)) return SettingSaveData{};
  std::string text;
  if (const auto read = storage.Read(settingsPath, text); !read) {
    Log::Warning(read.error + "; using the default settings.");
    return SettingSaveData{};
  }
  std::vector<std::string> errors;
  auto record = SaveJsonReader::ReadSettingSaveData(text, errors);
  for (const std::string& error : errors) Log::Warning(settingsPath + ": " + error);
  return record.value_or(SettingSaveData{});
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
