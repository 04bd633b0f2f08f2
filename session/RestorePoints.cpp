/*
 * Keeps a short row of earlier games in numbered files and reads them back through the save
 * system's check. Keep stages the new text under a separate name, shifts the filled slots up by
 * renames and then gives the staged file slot 1. List calls Read for each filled slot, and
 * Describe turns an entry into a line of text. TextOf and WithoutRedoubtHealth prepare the text
 * and touch no files.
 */
#include "session/RestorePoints.h"

#include "platform/Log.h"
#include "session/SaveJsonWriter.h"
#include "platform/Storage.h"

namespace redoubt {
namespace {

Storage* FolderOf(const SaveLocation& location) {
  return SaveSystem::StorageOf(location).Subfolder(RestorePoints::folderName);
}

// Matches no slot name, so List does not show a staged file that was left behind.
const std::string kStaged = "restorePointNew.json";

// True means the step failed and was logged, so Keep can return at once.
bool Failed(const StorageResult& result, const std::string& what) {
  if (result) return false;
  Log::Error("Could not keep a restore point (" + what + "): " + result.error);
  return true;
}

}  // namespace

std::string RestorePoints::SlotName(int slot) { return "restorePoint" + std::to_string(slot) + ".json"; }

std::vector<RestorePoints::Entry> RestorePoints::List(const SaveLocation& location) {
  std::vector<Entry> entries;
  Storage* folder = FolderOf(location);
  if (!folder) return entries;
  for (int slot = 1; slot <= kKept; ++slot) {
    // An empty slot is skipped, not taken as the end: if Keep moves 2 to 3 and then fails to move
    // 1, slots 1 and 3 are filled with a gap between them.
    if (!folder->Exists(SlotName(slot))) continue;
    Entry entry;
    entry.slot = slot;
    const SaveSystem::Checked checked = Read(slot, location);
    if (!checked.record) {
      entry.broken = true;
      entry.problem = checked.problem;
    } else {
      // 16 characters are the length of "04/01/2027 22:15"; a record without a time gives an empty
      // date.
      entry.date = checked.record->lastPlayed.value_or("").substr(0, 16);
      entry.wave = checked.record->wave;
      entry.level = checked.record->redoubt.level;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string RestorePoints::Describe(const Entry& entry) {
  if (entry.broken) return "Broken restore point (" + entry.problem + ")";
  return entry.date + ", wave " + std::to_string(entry.wave) + ", level " + std::to_string(entry.level);
}

bool RestorePoints::Keep(const std::string& text, const SaveLocation& location) {
  Storage* folder = FolderOf(location);
  if (!folder) {
    Log::Error("Could not keep a restore point: there is no folder for it.");
    return false;
  }
  // The new one is whole on the device before any slot moves, as a save is before its rename.
  StorageResult result = folder->Write(kStaged, text);
  if (result) result = folder->Sync(kStaged);
  if (Failed(result, folder->PathOf(kStaged))) {
    if (folder->Exists(kStaged)) folder->Delete(kStaged);
    return false;
  }
  // Each move is a rename, so a slot always holds a whole restore point; the oldest is the one
  // the rename over the last slot replaces.
  for (int slot = kKept - 1; slot >= 1; --slot) {
    // The high slot goes first: 2 moves to 3, then 1 to 2. In the other order slot 1 would replace
    // 2 and then be carried on to 3. An empty slot moves nothing, so the one after it survives.
    if (!folder->Exists(SlotName(slot))) continue;
    if (Failed(folder->Rename(SlotName(slot), SlotName(slot + 1)), folder->PathOf(SlotName(slot)))) return false;
  }
  if (Failed(folder->Rename(kStaged, SlotName(1)), folder->PathOf(SlotName(1)))) return false;
  // False here means the renames may not last; slot 1 already holds the new text.
  if (Failed(folder->SyncFolder(), folder->PathOf(SlotName(1)))) return false;
  return true;
}

SaveSystem::Checked RestorePoints::Read(int slot, const SaveLocation& location) {
  SaveSystem::Checked checked;
  Storage* folder = FolderOf(location);
  std::string text;
  if (!folder || !folder->Exists(SlotName(slot))) {
    checked.problem = "there is no restore point " + std::to_string(slot);
    return checked;
  }
  if (const auto read = folder->Read(SlotName(slot), text); !read) {
    checked.problem = read.error;
    return checked;
  }
  return SaveSystem::CheckGameText(text);
}

std::string RestorePoints::TextOf(const SaveData& record) {
  const std::string text = SaveJsonWriter::Write(record);
  return record.redoubt.healthMissing ? WithoutRedoubtHealth(text) : text;
}

std::string RestorePoints::WithoutRedoubtHealth(const std::string& text) {
  // The writer puts the section's members one a line, health first.
  const std::size_t section = text.find("\"redoubt\": {");
  if (section == std::string::npos) return text;
  // Both searches start at the section, so members of the same name earlier in the text are not
  // taken.
  const std::size_t health = text.find("\"health\": ", section);
  const std::size_t next = text.find("\"shield\": ", section);
  if (health == std::string::npos || next == std::string::npos || next < health) return text;
  // The cut runs from the start of the health line to the start of the shield line, taking
  // health's comma and line break with it, so the JSON stays well formed.
  std::size_t lineStart = text.rfind('\n', health);
  lineStart = lineStart == std::string::npos ? health : lineStart + 1;
  std::size_t nextLine = text.rfind('\n', next);
  nextLine = nextLine == std::string::npos ? next : nextLine + 1;
  return text.substr(0, lineStart) + text.substr(nextLine);
}

}  // namespace redoubt
