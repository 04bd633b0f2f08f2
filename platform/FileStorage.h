#pragma once
// Storage on a real folder: by default the user's data folder ($XDG_DATA_HOME/redoubt, else
// ~/.local/share/redoubt); the program's --data-dir flag passes another. The folder is created
// when the first file is written, and its parent is synced so that the new folder survives a
// power loss along with what is written into it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Storage.h"

namespace redoubt {

class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path folder = DefaultFolder());

  // $XDG_DATA_HOME/redoubt when that is an absolute path, else ~/.local/share/redoubt with the
  // home folder taken from $HOME or, when that is unset or relative, from the user's passwd
  // entry. Empty when there is no home folder at all: a FileStorage on an empty folder refuses
  // every operation, because saving into whatever folder the game was started from would
  // scatter saves the next start cannot find.
  static std::filesystem::path DefaultFolder();
  // The same rules over given values; nullptr or "" stands for a value that is not set.
  static std::filesystem::path DefaultFolderFrom(const char* dataHome, const char* home, const char* passwdHome);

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
  std::vector<std::string> Names() const override;
  Storage* Subfolder(const std::string& name) override;

 private:
  // Refuses names that leave the folder, and everything when there is no folder.
  StorageResult Usable(const std::string& name) const;
  // Before a change to the folder: the claim of this process on it still stands, or is taken
  // again; a failure when another game holds the folder now.
  StorageResult Claimed() const;

  std::filesystem::path folder;
  std::map<std::string, std::unique_ptr<FileStorage>> subfolders;
};

// An exclusive claim on a data folder, so that two games never write the same files. The claim
// is a lock on an open file in the folder and lasts as long as this object; the operating
// system drops it when the process ends, however it ends, so a killed game never leaves the
// folder claimed. A claim is refused to every other holder, in this process or another.
//
// A folder deleted while the game runs takes the locked file with it. A FileStorage on a folder
// this process has claimed therefore checks, before it writes, that the claim still stands on
// the folder's lock file; if not, it claims the folder again (making it anew), and refuses to
// write, saying why, while another game holds it.
class DataFolderLock {
 public:
  enum class Outcome { Claimed, HeldElsewhere, Failed };

  static inline const std::string fileName = "redoubt.lock";

  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  // Claims folder, creating it if need be; Error() says why when the claim is not made.
  Outcome Claim(const std::filesystem::path& folder);
  void Release();
  bool Held() const { return descriptor >= 0; }
  const std::string& Error() const { return error; }
  // The process id the holder wrote into the lock file, after HeldElsewhere; empty if unknown.
  const std::string& HolderProcess() const { return holderProcess; }

  // The claim this process made on folder and has not released (held or lost since), or nullptr.
  static DataFolderLock* ClaimedOn(const std::filesystem::path& folder);
  // Whether the lock is still on the file that is the folder's lock file now.
  bool StillHolds() const;
  // Claims the same folder again after the claim was lost; the claim stays registered either way.
  Outcome Reclaim();

 private:
  Outcome Lock(const std::filesystem::path& folder);
  void Close();

  std::filesystem::path claimedFolder;  // empty until a claim was made, and after Release
  int descriptor = -1;
  std::string error;
  std::string holderProcess;
};

}  // namespace redoubt
