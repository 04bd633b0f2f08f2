/*
 * Simulates a folder on a map from file name to contents and write time. Each counted file
 * operation checks its names first, then asks Fails, which counts the call and uses up one
 * requested failure. New contents are stamped by Tick, while copied and renamed files keep the
 * time of their source. Subfolders are whole storages of the same kind, owned by their parent and
 * copied with it.
 */
#include "platform/FaultyStorage.h"

namespace redoubt {
namespace {

StorageResult Injected(const char* operation, const std::string& name) {
  return StorageResult::Failure(std::string("Injected ") + operation + " failure on memory/" + name);
}

StorageResult Refused(const std::string& name) {
  return StorageResult::Failure("Refused file name \"" + name + "\"");
}

}  // namespace

// Requests add up: asking for two failed writes and then for one more makes the next three writes
// fail.
void FaultyStorage::FailNext(StorageOperation operation, int count) {
  pendingFailures[static_cast<std::size_t>(operation)] += count;
}

int FaultyStorage::Calls(StorageOperation operation) const { return calls[static_cast<std::size_t>(operation)]; }

// Const because Read is const and must count too, which is why both arrays are mutable.
bool FaultyStorage::Fails(StorageOperation operation) const {
  const auto index = static_cast<std::size_t>(operation);
  ++calls[index];
  if (pendingFailures[index] == 0) return false;
  --pendingFailures[index];
  return true;
}

Storage::TimePoint FaultyStorage::Tick() {
  clock += std::chrono::seconds(1);
  return clock;
}

void FaultyStorage::SetFile(const std::string& name, std::string contents) {
  files[name] = Entry{std::move(contents), Tick()};
}

// Leaves the clock alone, so the given time may lie before or after the other stamps. An unknown
// name is ignored.
void FaultyStorage::SetLastWriteTime(const std::string& name, TimePoint time) {
  if (auto found = files.find(name); found != files.end()) found->second.written = time;
}

std::optional<std::string> FaultyStorage::File(const std::string& name) const {
  const auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  return found->second.contents;
}

std::vector<std::string> FaultyStorage::Names() const {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted, whatever order they were written in.
  for (const auto& [name, file] : files) names.push_back(name);
  return names;
}

bool FaultyStorage::Exists(const std::string& name) const { return IsPlainName(name) && files.contains(name); }

StorageResult FaultyStorage::Read(const std::string& name, std::string& contents) const {
  contents.clear();
  // A refused name returns before Fails, so it is not counted and uses up no requested failure.
  if (!IsPlainName(name)) return Refused(name);
  if (Fails(StorageOperation::Read)) return Injected("read", name);
  const auto found = files.find(name);
  if (found == files.end()) return StorageResult::Failure("No file memory/" + name);
  contents = found->second.contents;
  return StorageResult::Success();
}

StorageResult FaultyStorage::Write(const std::string& name, std::string_view contents) {
  if (!IsPlainName(name)) return Refused(name);
  if (Fails(StorageOperation::Write)) {
    // The half rounds down: "abcde" leaves "ab", and a single byte leaves an empty file. Any
    // earlier content under this name is lost.
    files[name] = Entry{std::string(contents.substr(0, contents.size() / 2)), Tick()};
    return Injected("write", name);
  }
  files[name] = Entry{std::string(contents), Tick()};
  return StorageResult::Success();
}

StorageResult FaultyStorage::Copy(const std::string& from, const std::string& to) {
  if (!IsPlainName(from)) return Refused(from);
  if (!IsPlainName(to)) return Refused(to);
  // Asked before the lookup, so copying a missing file still counts and uses up a requested
  // failure, though the result then reports the missing file.
  const bool fail = Fails(StorageOperation::Copy);
  const auto found = files.find(from);
  if (found == files.end()) return StorageResult::Failure("No file memory/" + from);
  const std::string source = found->second.contents;
  if (fail) {
    files[to] = Entry{source.substr(0, source.size() / 2), Tick()};
    return Injected("copy", to);
  }
  // Takes the source's time without a tick, so the copy ranks as old as its content.
  files[to] = Entry{source, found->second.written};
  return StorageResult::Success();
}

StorageResult FaultyStorage::Delete(const std::string& name) {
  if (!IsPlainName(name)) return Refused(name);
  if (Fails(StorageOperation::Delete)) return Injected("delete", name);
  // Erasing a name that is not there does nothing, so deleting a missing file succeeds.
  files.erase(name);
  return StorageResult::Success();
}

StorageResult FaultyStorage::Rename(const std::string& from, const std::string& to) {
  if (!IsPlainName(from)) return Refused(from);
  if (!IsPlainName(to)) return Refused(to);
  if (Fails(StorageOperation::Rename)) return Injected("rename", from);
  const auto found = files.find(from);
  if (found == files.end()) return StorageResult::Failure("No file memory/" + from);
  // Taken out and erased before the target is assigned, so renaming a file to itself keeps it. An
  // existing target is replaced, and the write time moves along.
  Entry moved = std::move(found->second);
  files.erase(found);
  files[to] = std::move(moved);
  return StorageResult::Success();
}

StorageResult FaultyStorage::Sync(const std::string& name) {
  if (!IsPlainName(name)) return Refused(name);
  if (Fails(StorageOperation::Sync)) return Injected("sync", name);
  if (!files.contains(name)) return StorageResult::Failure("No file memory/" + name);
  return StorageResult::Success();
}

StorageResult FaultyStorage::SyncFolder() {
  if (Fails(StorageOperation::SyncFolder)) return Injected("sync", ".");
  return StorageResult::Success();
}

std::optional<Storage::TimePoint> FaultyStorage::LastWriteTime(const std::string& name) const {
  const auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  return found->second.written;
}

std::string FaultyStorage::PathOf(const std::string& name) const { return path + "/" + name; }

// Creates the folder on the first request and returns the same object afterwards. The pointer
// stays owned by this storage, and assigning another storage to this one destroys the object
// behind it.
FaultyStorage* FaultyStorage::Subfolder(const std::string& name) {
  if (!IsPlainName(name)) return nullptr;
  std::unique_ptr<FaultyStorage>& inner = subfolders.folders[name];
  if (!inner) {
    inner = std::make_unique<FaultyStorage>();
    inner->path = path + "/" + name;
  }
  return inner.get();
}

FaultyStorage::Subfolders::Subfolders(const Subfolders& other) { *this = other; }

FaultyStorage::Subfolders& FaultyStorage::Subfolders::operator=(const Subfolders& other) {
  // Without this check, clear would empty the source before it is copied.
  if (this == &other) return *this;
  folders.clear();
  // A unique_ptr cannot be copied, so each folder is cloned, which clones the folders inside it in
  // turn.
  for (const auto& [name, folder] : other.folders) folders[name] = std::make_unique<FaultyStorage>(*folder);
  return *this;
}

FaultyStorage::Subfolders::~Subfolders() = default;

}  // namespace redoubt
