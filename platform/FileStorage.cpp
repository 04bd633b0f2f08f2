#include "platform/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace redoubt {
namespace {

namespace fs = std::filesystem;

StorageResult Refused(const std::string& name) {
  return StorageResult::Failure("Refused file name \"" + name + "\": only plain names inside the data folder");
}

StorageResult FromErrno(const std::string& what, const fs::path& path) {
  return StorageResult::Failure(what + " " + path.string() + ": " + std::strerror(errno));
}

StorageResult FromCode(const std::string& what, const fs::path& path, const std::error_code& code) {
  return StorageResult::Failure(what + " " + path.string() + ": " + code.message());
}

// Opens path and fsyncs it; a folder is opened read-only as a directory.
StorageResult SyncPath(const fs::path& path, bool directory) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
  if (fd < 0) return FromErrno("Could not open for sync", path);
  const int synced = ::fsync(fd);
  const int savedErrno = errno;
  ::close(fd);
  if (synced != 0) {
    errno = savedErrno;
    return FromErrno("Could not sync", path);
  }
  return StorageResult::Success();
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path FileStorage::DefaultFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "redoubt";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "redoubt";
  return fs::path("redoubt");
}

bool FileStorage::Exists(const std::string& name) const {
  if (!IsPlainName(name)) return false;
  std::error_code code;
  return fs::is_regular_file(folder / name, code);
}

StorageResult FileStorage::Read(const std::string& name, std::string& contents) const {
  contents.clear();
  if (!IsPlainName(name)) return Refused(name);
  const fs::path path = folder / name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno("Could not open", path);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const StorageResult failure = FromErrno("Could not read", path);
      ::close(fd);
      contents.clear();
      return failure;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return StorageResult::Success();
}

StorageResult FileStorage::EnsureFolder() {
  std::error_code code;
  fs::create_directories(folder, code);
  if (code) return FromCode("Could not create the data folder", folder, code);
  return StorageResult::Success();
}

StorageResult FileStorage::Write(const std::string& name, std::string_view contents) {
  if (!IsPlainName(name)) return Refused(name);
  if (auto made = EnsureFolder(); !made) return made;
  const fs::path path = folder / name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FromErrno("Could not open for writing", path);
  std::size_t written = 0;
  while (written < contents.size()) {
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
  if (!IsPlainName(from)) return Refused(from);
  if (!IsPlainName(to)) return Refused(to);
  if (auto made = EnsureFolder(); !made) return made;
  std::error_code code;
  fs::copy_file(folder / from, folder / to, fs::copy_options::overwrite_existing, code);
  if (code) return FromCode("Could not copy " + (folder / from).string() + " to", folder / to, code);
  return StorageResult::Success();
}

StorageResult FileStorage::Delete(const std::string& name) {
  if (!IsPlainName(name)) return Refused(name);
  std::error_code code;
  fs::remove(folder / name, code);
  if (code) return FromCode("Could not delete", folder / name, code);
  return StorageResult::Success();
}

StorageResult FileStorage::Rename(const std::string& from, const std::string& to) {
  if (!IsPlainName(from)) return Refused(from);
  if (!IsPlainName(to)) return Refused(to);
  std::error_code code;
  fs::rename(folder / from, folder / to, code);
  if (code) return FromCode("Could not rename " + (folder / from).string() + " to", folder / to, code);
  return StorageResult::Success();
}

StorageResult FileStorage::Sync(const std::string& name) {
  if (!IsPlainName(name)) return Refused(name);
  return SyncPath(folder / name, false);
}

StorageResult FileStorage::SyncFolder() { return SyncPath(folder, true); }

std::optional<Storage::TimePoint> FileStorage::LastWriteTime(const std::string& name) const {
  if (!IsPlainName(name)) return std::nullopt;
  std::error_code code;
  const auto time = fs::last_write_time(folder / name, code);
  if (code) return std::nullopt;
  return std::chrono::time_point_cast<TimePoint::duration>(std::chrono::file_clock::to_sys(time));
}

std::string FileStorage::PathOf(const std::string& name) const { return (folder / name).string(); }

}  // namespace redoubt
