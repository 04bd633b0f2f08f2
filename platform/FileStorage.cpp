/*
 * Stores files under plain names in one real folder through POSIX and filesystem calls, and guards
 * that folder with a flock. Write, Copy, Delete and Rename first pass Usable and then Claimed,
 * which finds this process's DataFolderLock for the folder in a shared list and takes the lock
 * again if it was lost. Copy syncs its own result, whereas after Write, Delete or Rename the
 * caller must use Sync and SyncFolder to make the change durable.
 */
#include "platform/FileStorage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

StorageResult Refused(const std::string& name) {
  return StorageResult::Failure("Refused file name \"" + name + "\": only plain names inside the data folder");
}

// Reads errno, so it must be called before a close or another system call can change it.
StorageResult FromErrno(const std::string& what, const fs::path& path) {
  return StorageResult::Failure(what + " " + path.string() + ": " + std::strerror(errno));
}

StorageResult NoFolder(const std::string& name) {
  return StorageResult::Failure("No data folder for " + name + ": neither XDG_DATA_HOME nor a home folder is known");
}

StorageResult FromCode(const std::string& what, const fs::path& path, const std::error_code& code) {
  return StorageResult::Failure(what + " " + path.string() + ": " + code.message());
}

// Opens path and fsyncs it; a folder is opened read-only as a directory.
StorageResult SyncPath(const fs::path& path, bool directory) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
  if (fd < 0) return FromErrno("Could not open for sync", path);
  const int synced = ::fsync(fd);
  // close may change errno, and the reason to report is that of fsync.
  const int savedErrno = errno;
  ::close(fd);
  if (synced != 0) {
    errno = savedErrno;
    return FromErrno("Could not sync", path);
  }
  return StorageResult::Success();
}

// A single relative name such as "saves" has an empty parent, which cannot be opened for the sync;
// "." stands for it.
fs::path ParentOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// Creates folder and any missing folders above it. A new folder's name is an entry of its
// parent, so each parent is synced once the folder is made in it.
StorageResult MakeFolder(const fs::path& wanted) {
  fs::path folder = wanted.lexically_normal();
  // A path such as "a/b/" ends in an empty file name; its parent "a/b" is the same folder without
  // the slash, so the loop below lists it once.
  if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();
  std::error_code code;
  if (fs::is_directory(folder, code)) return StorageResult::Success();
  std::vector<fs::path> missing;
  // Collects from the deepest level upwards: with /x existing, /x/a/b gives b, then a. The next
  // loop runs backwards, so a is made before b.
  for (fs::path level = folder; !level.empty() && !fs::exists(level, code); level = level.parent_path()) {
    missing.push_back(level);
    // The root is its own parent, so without this the loop would not end there.
    if (level == level.parent_path()) break;
  }
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    // EEXIST is accepted because another process may have made the folder since the check above.
    if (::mkdir(level->c_str(), 0777) != 0 && errno != EEXIST) {
      return FromErrno("Could not create the data folder", *level);
    }
    if (auto synced = SyncPath(ParentOf(*level), true); !synced) return synced;
  }
  // mkdir also reports EEXIST for a plain file of that name, so the result is checked once more.
  if (!fs::is_directory(folder, code)) {
    return StorageResult::Failure("Could not create the data folder " + folder.string() + ": it is not a folder");
  }
  return StorageResult::Success();
}

bool IsAbsolute(const char* path) { return path && *path && fs::path(path).is_absolute(); }

// The entry's strings lie in buffer, so the home folder is returned as a string of its own. The
// result is empty when the user has no entry or the lookup fails.
std::string HomeFromPasswd() {
  std::vector<char> buffer(16 * 1024);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
    return {};
  }
  return found->pw_dir;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path FileStorage::DefaultFolder() {
  const char* home = std::getenv("HOME");
  // The passwd entry is looked up just when HOME cannot be used.
  const std::string passwdHome = IsAbsolute(home) ? std::string() : HomeFromPasswd();
  return DefaultFolderFrom(std::getenv("XDG_DATA_HOME"), home, passwdHome.c_str());
}

std::filesystem::path FileStorage::DefaultFolderFrom(const char* dataHome, const char* home, const char* passwdHome) {
  // The XDG rules ignore a relative XDG_DATA_HOME; a relative home would be as bad as none.
  if (IsAbsolute(dataHome)) return fs::path(dataHome) / "redoubt";
  const char* homeFolder = IsAbsolute(home) ? home : IsAbsolute(passwdHome) ? passwdHome : nullptr;
  if (!homeFolder) return {};
  return fs::path(homeFolder) / ".local" / "share" / "redoubt";
}

StorageResult FileStorage::Usable(const std::string& name) const {
  if (folder.empty()) return NoFolder(name);
  if (!IsPlainName(name)) return Refused(name);
  return StorageResult::Success();
}

StorageResult FileStorage::Claimed() const {
  DataFolderLock* claim = DataFolderLock::ClaimedOn(folder);
  // A folder this process has not claimed is written without a lock check.
  if (!claim || claim->StillHolds()) return StorageResult::Success();
  // A failed Reclaim leaves the claim registered with no open descriptor, so the next change finds
  // it lost and tries again.
  switch (claim->Reclaim()) {
    case DataFolderLock::Outcome::Claimed:
      Log::Warning("The data folder " + folder.string() + " lost its lock while the game ran (was it deleted?); "
                   "it is claimed for this game again.");
      return StorageResult::Success();
    case DataFolderLock::Outcome::HeldElsewhere:
      return StorageResult::Failure("The data folder " + folder.string() + " is claimed by another game now" +
                                    (claim->HolderProcess().empty() ? "" : " (process " + claim->HolderProcess() + ")") +
                                    "; this game does not write to it");
    case DataFolderLock::Outcome::Failed:
      break;
  }
  return StorageResult::Failure("The data folder " + folder.string() + " cannot be claimed again: " + claim->Error());
}

bool FileStorage::Exists(const std::string& name) const {
  if (!Usable(name)) return false;
  std::error_code code;
  return fs::is_regular_file(folder / name, code);
}

StorageResult FileStorage::Read(const std::string& name, std::string& contents) const {
  contents.clear();
  if (auto usable = Usable(name); !usable) return usable;
  const fs::path path = folder / name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno("Could not open", path);
  char buffer[64 * 1024];
  for (;;) {
    // A read may return fewer bytes than asked for, so the loop goes on until it returns 0 at the
    // end of the file. A call interrupted by a signal is repeated.
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const StorageResult failure = FromErrno("Could not read", path);
      ::close(fd);
      // Drops the part already read, so a failed read hands back no partial content.
      contents.clear();
      return failure;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return StorageResult::Success();
}

StorageResult FileStorage::Write(const std::string& name, std::string_view contents) {
  if (auto usable = Usable(name); !usable) return usable;
  if (auto claimed = Claimed(); !claimed) return claimed;
  if (auto made = MakeFolder(folder); !made) return made;
  const fs::path path = folder / name;
  // O_TRUNC empties an existing file at once, so a failure further down leaves it empty or partly
  // written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FromErrno("Could not open for writing", path);
  std::size_t written = 0;
  while (written < contents.size()) {
    // A write may take part of the data: if 4 of 10 bytes are taken, the next call offers the
    // remaining 6.
    const ssize_t count = ::write(fd, contents.data() + written, contents.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      const StorageResult failure = FromErrno("Could not write", path);
      ::close(fd);
      return failure;
    }
    written += static_cast<std::size_t>(count);
  }
  // Some file systems report a failed delayed write only here.
  if (::close(fd) != 0) return FromErrno("Could not finish writing", path);
  return StorageResult::Success();
}

StorageResult FileStorage::Copy(const std::string& from, const std::string& to) {
  if (auto usable = Usable(from); !usable) return usable;
  if (auto usable = Usable(to); !usable) return usable;
  if (auto claimed = Claimed(); !claimed) return claimed;
  if (auto made = MakeFolder(folder); !made) return made;
  std::error_code code;
  fs::copy_file(folder / from, folder / to, fs::copy_options::overwrite_existing, code);
  if (code) return FromCode("Could not copy " + (folder / from).string() + " to", folder / to, code);
  // The copy carries the time its content was written: the restore ranks copies by it.
  struct stat source {};
  if (::stat((folder / from).c_str(), &source) != 0) return FromErrno("Could not read the time of", folder / from);
  // The first entry is the access time, left as it is; the second is the modification time, taken
  // from the source.
  const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
  if (::utimensat(AT_FDCWD, (folder / to).c_str(), times, 0) != 0) return FromErrno("Could not date", folder / to);
  // Synced after the date is set, so the new time is flushed with the content. The folder sync
  // then covers the new name.
  if (auto synced = SyncPath(folder / to, false); !synced) return synced;
  return SyncFolder();
}

StorageResult FileStorage::Delete(const std::string& name) {
  if (auto usable = Usable(name); !usable) return usable;
  if (auto claimed = Claimed(); !claimed) return claimed;
  std::error_code code;
  // A missing file is no error for remove, so deleting it succeeds.
  fs::remove(folder / name, code);
  if (code) return FromCode("Could not delete", folder / name, code);
  return StorageResult::Success();
}

StorageResult FileStorage::Rename(const std::string& from, const std::string& to) {
  if (auto usable = Usable(from); !usable) return usable;
  if (auto usable = Usable(to); !usable) return usable;
  if (auto claimed = Claimed(); !claimed) return claimed;
  std::error_code code;
  // Replaces an existing target in one step, so the target name refers to either the old or the
  // new file.
  fs::rename(folder / from, folder / to, code);
  if (code) return FromCode("Could not rename " + (folder / from).string() + " to", folder / to, code);
  return StorageResult::Success();
}

StorageResult FileStorage::Sync(const std::string& name) {
  if (auto usable = Usable(name); !usable) return usable;
  // Changes no content, so it needs no claim.
  return SyncPath(folder / name, false);
}

StorageResult FileStorage::SyncFolder() {
  if (folder.empty()) return NoFolder("the folder sync");
  return SyncPath(folder, true);
}

std::optional<Storage::TimePoint> FileStorage::LastWriteTime(const std::string& name) const {
  if (!Usable(name)) return std::nullopt;
  struct stat info {};
  if (::stat((folder / name).c_str(), &info) != 0) return std::nullopt;
  // Read from the stat fields directly: the library's file clock counts nanoseconds and would
  // overflow on a file dated before 1678 or after 2261.
  std::int64_t microseconds = 0;
  // Seconds become microseconds and the nanoseconds are added: 2 s and 500,000,000 ns give
  // 2,500,000. The nanoseconds count forward before 1970 too, so -1 s with the same part gives
  // -500,000. A value out of range is held at the nearest limit.
  if (__builtin_mul_overflow(static_cast<std::int64_t>(info.st_mtim.tv_sec), std::int64_t{1'000'000}, &microseconds)) {
    microseconds = info.st_mtim.tv_sec < 0 ? INT64_MIN : INT64_MAX;
  } else if (__builtin_add_overflow(microseconds, static_cast<std::int64_t>(info.st_mtim.tv_nsec / 1000),
                                    &microseconds)) {
    microseconds = INT64_MAX;
  }
  return TimePoint{std::chrono::microseconds(microseconds)};
}

std::string FileStorage::PathOf(const std::string& name) const { return (folder / name).string(); }

std::vector<std::string> FileStorage::Names() const {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  std::error_code code;
  // The order is whatever the file system gives. An error in opening or advancing ends the loop
  // with the names found so far. In a claimed folder the lock file is listed too.
  for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code)) {
    if (entry->is_regular_file(code)) names.push_back(entry->path().filename().string());
  }
  return names;
}

Storage* FileStorage::Subfolder(const std::string& name) {
  if (folder.empty() || !IsPlainName(name)) return nullptr;
  std::unique_ptr<FileStorage>& inner = subfolders[name];
  // Makes just the object; the folder on disk appears with the first write into it. This storage
  // owns the object and returns the same one each time.
  if (!inner) inner = std::make_unique<FileStorage>(folder / name);
  return inner.get();
}

namespace {

// The locks of this process that made a claim and have not released it. The pointers own nothing,
// so a lock must leave the list before it is destroyed.
std::vector<DataFolderLock*>& Claims() {
  static std::vector<DataFolderLock*> claims;
  return claims;
}

// Compares the text of the paths: "a/./b" matches "a/b", but a symbolic link, or a relative path
// to an absolute folder, does not match. A storage and its lock therefore need the same spelling
// of the folder.
bool SameFolder(const fs::path& a, const fs::path& b) { return a.lexically_normal() == b.lexically_normal(); }

}  // namespace

// Without this the Claims list would keep a pointer to a destroyed lock.
DataFolderLock::~DataFolderLock() { Release(); }

// Closing the descriptor is what drops the flock. The -1 marks the lock as not held and makes a
// second call harmless.
void DataFolderLock::Close() {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

void DataFolderLock::Release() {
  Close();
  auto& claims = Claims();
  claims.erase(std::remove(claims.begin(), claims.end(), this), claims.end());
  claimedFolder.clear();
}

DataFolderLock* DataFolderLock::ClaimedOn(const std::filesystem::path& folder) {
  for (DataFolderLock* claim : Claims()) {
    if (SameFolder(claim->claimedFolder, folder)) return claim;
  }
  return nullptr;
}

// An open descriptor keeps a deleted file alive, so holding one proves nothing about the folder.
// The device and inode numbers tell whether the path still leads to the locked file; a missing
// file or a new one under the same name counts as lost.
bool DataFolderLock::StillHolds() const {
  if (descriptor < 0) return false;
  struct stat held {};
  struct stat now {};
  if (::fstat(descriptor, &held) != 0 || ::stat((claimedFolder / fileName).c_str(), &now) != 0) return false;
  return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

DataFolderLock::Outcome DataFolderLock::Reclaim() {
  // Closed first, because a lock still held through the old descriptor would refuse the new one
  // even within this process.
  Close();
  return Lock(claimedFolder);
}

DataFolderLock::Outcome DataFolderLock::Claim(const std::filesystem::path& folder) {
  // The earlier claim goes first, so a failed Claim leaves this object holding nothing.
  Release();
  const Outcome outcome = Lock(folder);
  if (outcome == Outcome::Claimed) {
    claimedFolder = folder;
    Claims().push_back(this);
  }
  return outcome;
}

// Expects the descriptor to be closed already, as both callers see to, and sets it just on
// success. Registering the claim is left to Claim.
DataFolderLock::Outcome DataFolderLock::Lock(const std::filesystem::path& folder) {
  error.clear();
  holderProcess.clear();
  if (folder.empty()) {
    error = "No data folder: neither XDG_DATA_HOME nor a home folder is known";
    return Outcome::Failed;
  }
  if (const auto made = MakeFolder(folder); !made) {
    error = made.error;
    return Outcome::Failed;
  }
  const fs::path path = folder / fileName;
  // Opened without O_TRUNC, since the file may belong to a holder whose process id must stay
  // readable.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = FromErrno("Could not open the lock file", path).error;
    return Outcome::Failed;
  }
  // flock, not fcntl: an fcntl lock belongs to the process, so a second claim from the same
  // process would be granted, and closing any descriptor of the file would drop it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    // LOCK_NB makes flock return at once with this error when the lock is held elsewhere, instead
    // of waiting.
    if (reason == EWOULDBLOCK) {
      char holder[32] = {};
      const ssize_t count = ::pread(fd, holder, sizeof holder - 1, 0);
      ::close(fd);
      const std::string text = count > 0 ? std::string(holder, static_cast<std::size_t>(count)) : std::string();
      // Takes the first line: "4711\n" gives "4711". An empty file or text other than digits
      // leaves holderProcess empty.
      const std::string digits = text.substr(0, text.find('\n'));
      if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) holderProcess = digits;
      error = "another game holds the lock on " + path.string();
      return Outcome::HeldElsewhere;
    }
    ::close(fd);
    // Restored because close may have changed it, and FromErrno reads it.
    errno = reason;
    error = FromErrno("Could not lock", path).error;
    return Outcome::Failed;
  }
  // Who holds the folder, for the message a second game shows; the lock works without it.
  const std::string process = std::to_string(::getpid()) + "\n";
  // Emptied first, so nothing of an earlier, longer id remains: "123\n" written over "45678\n"
  // would leave "8\n" behind it.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, process.data(), process.size(), 0);
  }
  // Kept open for as long as the claim lasts, since closing it would give up the lock.
  descriptor = fd;
  return Outcome::Claimed;
}

}  // namespace redoubt
