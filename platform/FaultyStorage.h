#pragma once
// An in-memory Storage for tests that fails chosen operations on demand: FailNext(Write, 2)
// makes the next two writes fail. A failed write or copy leaves the first half of the content
// behind, as a torn write on a real disk would; other failed operations change nothing.
// Every change stamps the file with a clock that moves one second per change, so write order
// is always visible in LastWriteTime.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/Storage.h"

namespace redoubt {

enum class StorageOperation { Read, Write, Copy, Delete, Rename, Sync, SyncFolder };

class FaultyStorage : public Storage {
 public:
  // The next count calls of operation fail.
  void FailNext(StorageOperation operation, int count = 1);
  // How many calls of operation were made, failed or not.
  int Calls(StorageOperation operation) const;

  // Test set-up and inspection, outside the counted operations.
  void SetFile(const std::string& name, std::string contents);
  void SetLastWriteTime(const std::string& name, TimePoint time);
  std::optional<std::string> File(const std::string& name) const;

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
  // A folder of its own with its own failures to ask for; its files are stamped by its own clock.
  // A copy of this storage copies its folders too.
  FaultyStorage* Subfolder(const std::string& name) override;

 private:
  struct Entry {
    std::string contents;
    TimePoint written;
  };

  // Counts the call and tells whether it must fail.
  bool Fails(StorageOperation operation) const;
  TimePoint Tick();

  std::map<std::string, Entry> files;
  mutable std::array<int, 7> pendingFailures{};
  mutable std::array<int, 7> calls{};
  TimePoint clock = TimePoint{} + std::chrono::hours(24 * 365 * 56);
  std::string path = "memory";
  // The folders inside this one, copied with it.
  struct Subfolders {
    std::map<std::string, std::unique_ptr<FaultyStorage>> folders;
    Subfolders() = default;
    Subfolders(const Subfolders& other);
    Subfolders& operator=(const Subfolders& other);
    Subfolders(Subfolders&&) = default;
    Subfolders& operator=(Subfolders&&) = default;
    ~Subfolders();
  };
  Subfolders subfolders;
};

}  // namespace redoubt
