/*
 * Keeps the player's exported games as separate files and finds them again. Write makes a fresh
 * name from the clock and hands the text to the save system; NewestFirst lists the files whose
 * names have the right form, Newest takes its head, and Read fetches one by name. No state is kept
 * between calls. The name alone marks a file as an export, so ExportName, Write's numbering and
 * IsExportName must agree on its form.
 */
#include "session/GameExports.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace redoubt {

std::string GameExports::ExportName(const DateTime& time) {
  const CivilTime local = time.Local();
  char text[48];
  std::snprintf(text, sizeof text, "redoubt-%04d-%02d-%02d-%02d%02d.json", local.year, local.month, local.day,
                local.hour, local.minute);
  return text;
}

Storage* GameExports::Folder(const SaveLocation& location) {
  return SaveSystem::StorageOf(location).Subfolder(folderName);
}

bool GameExports::IsExportName(const std::string& name) {
  static const std::string prefix = "redoubt-";
  static const std::string suffix = ".json";
  // The size test must come before the compare, whose subtraction would wrap on a name shorter
  // than the suffix. It also refuses the bare "redoubt-.json", which has exactly 8 + 5 = 13
  // characters.
  return Storage::IsPlainName(name) && name.size() > prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<std::string> GameExports::Write(const std::string& text, const SaveLocation& location) {
  Storage* folder = Folder(location);
  if (!folder) {
    Log::Error("There is no folder for exports.");
    return std::nullopt;
  }
  const std::string first = ExportName(SaveSystem::ClockOf(location).Now());
  std::string name = first;
  // Two exports in one minute are two files: an export is never written over.
  for (int number = 2; folder->Exists(name); ++number) {
    // Built from first, not from name, so numbers do not pile up: after "-2.json" comes "-3.json",
    // not "-2-3.json". The 5 characters cut are ".json".
    name = first.substr(0, first.size() - 5) + "-" + std::to_string(number) + ".json";
  }
  // The name is new, so the save system's write has no earlier file to back up.
  if (!SaveSystem::SaveDataToStorage(text, name, name + ".old", {folder, location.clock})) return std::nullopt;
  return name;
}

std::vector<std::string> GameExports::NewestFirst(const SaveLocation& location) {
  std::vector<std::pair<Storage::TimePoint, std::string>> found;
  if (Storage* folder = Folder(location)) {
    for (const std::string& name : folder->Names()) {
      // A file whose time cannot be read is still listed, but sorts as the oldest.
      if (IsExportName(name)) found.emplace_back(folder->LastWriteTime(name).value_or(Storage::TimePoint::min()), name);
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<std::string> names;
  for (auto& [written, name] : found) names.push_back(std::move(name));
  return names;
}

std::optional<std::string> GameExports::Newest(const SaveLocation& location) {
  std::vector<std::string> names = NewestFirst(location);
  if (names.empty()) return std::nullopt;
  return names.front();
}

bool GameExports::Read(const std::string& name, std::string& text, std::string& problem,
                       const SaveLocation& location) {
  Storage* folder = Folder(location);
  // A name that fails the test never reaches the storage.
  if (!folder || !IsExportName(name)) {
    problem = "\"" + name + "\" is not the name of an export";
    return false;
  }
  if (!folder->Exists(name)) {
    problem = "there is no export " + folder->PathOf(name);
    return false;
  }
  if (const auto read = folder->Read(name, text); !read) {
    problem = read.error;
    return false;
  }
  return true;
}

}  // namespace redoubt
