#pragma once
// The game's private data folder: whole files addressed by plain names ("saveData.txt").
// A name never reaches outside the folder: names with '/', "..", or that are empty are refused.
// Operations report failure with a message instead of throwing; callers log and carry on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace redoubt {

struct StorageResult {
  bool ok = true;
  std::string error;  // what went wrong, naming the file; empty on success

  explicit operator bool() const { return ok; }
  static StorageResult Success() { return {}; }
  static StorageResult Failure(std::string message) { return {false, std::move(message)}; }
};

class Storage {
 public:
  // The game's own instants, so a file's time and a time written in a save compare directly.
  using TimePoint = UtcTime;

  virtual ~Storage() = default;

  // Whether a file of this name exists (false for refused names).
  virtual bool Exists(const std::string& name) const = 0;
  // The whole content of the file.
  virtual StorageResult Read(const std::string& name, std::string& contents) const = 0;
  // Creates or replaces the file with contents. The data may still sit in a cache: call Sync
  // before relying on it surviving a power loss.
  virtual StorageResult Write(const std::string& name, std::string_view contents) = 0;
  // Replaces to with a copy of from. Copies are what keeps a game safe (backups, damaged files
  // set aside), so a copy is on the device, its name included, when Copy succeeds. The copy
  // keeps the last-write time of from, so a backup is dated when its content was written, not
  // when it was copied. A failed copy may leave part of the content in to.
  virtual StorageResult Copy(const std::string& from, const std::string& to) = 0;
  // Removes the file; removing a file that does not exist succeeds.
  virtual StorageResult Delete(const std::string& name) = 0;
  // Renames from to to in one step, replacing to: a reader sees either the old or the new file.
  virtual StorageResult Rename(const std::string& from, const std::string& to) = 0;
  // Forces the file's data to the device.
  virtual StorageResult Sync(const std::string& name) = 0;
  // Forces the folder's list of names (creations, renames) to the device.
  virtual StorageResult SyncFolder() = 0;
  // When the file was last written; nothing when it does not exist.
  virtual std::optional<TimePoint> LastWriteTime(const std::string& name) const = 0;
  // The file's full path, for messages.
  virtual std::string PathOf(const std::string& name) const = 0;
  // The names of the files in the folder, in no particular order (none when it does not exist).
  virtual std::vector<std::string> Names() const = 0;
  // The folder of that plain name inside this one, with the same rules, made when its first
  // file is written; it lives as long as this storage. nullptr for a name that is not plain.
  virtual Storage* Subfolder(const std::string& name) = 0;

  // Whether name is a plain file name inside the folder.
  static bool IsPlainName(std::string_view name);
};

}  // namespace redoubt
