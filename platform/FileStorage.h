#pragma once
// Storage on a real folder: by default the user's data folder ($XDG_DATA_HOME/redoubt, else
// ~/.local/share/redoubt); the program's --data-dir flag passes another. The folder is created
// when the first file is written.

#include <filesystem>

#include "platform/Storage.h"

namespace redoubt {

class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path folder = DefaultFolder());

  // $XDG_DATA_HOME/redoubt when that is an absolute path, else $HOME/.local/share/redoubt,
  // else "redoubt" in the working folder.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder; }

  bool Exists(const std::string& name) const override;
  StorageResult Read(const std::string& name, std::string& contents) const override;
  StorageResult Write(const std::string& name, std::string_view contents) override;
  StorageResult Copy(const std::string& from, const std::string& to) override;
  StorageResult Delete(const std::string& name) override;
  StorageResult Rename(const std::string& from, const std::string& to) override;
  StorageResult Sync(const std::string& name) override;
  StorageResult SyncFolder() override;
  std::optional<TimePoint> LastWriteTime(const std::string& name) const override;
  std::string PathOf(const std::string& name) const override;

 private:
  StorageResult EnsureFolder();

  std::filesystem::path folder;
};

}  // namespace redoubt
