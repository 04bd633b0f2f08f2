#pragma once
// Writing one list section of a save record (currencies, unlocks, upgrade levels, shop counts):
// entries are keyed by the asset's name and merged, never removed, so the progress of assets
// that a later version no longer ships survives every save.
//
//   std::vector<UpgradeSaveData>& saved = OpenSaveSection(saveData.upgrades);
//   SaveSectionEntry(saved, upgrade.Name(), [&](UpgradeSaveData& entry) { entry.level = upgrade.Level; });

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace redoubt {

// The section's entries, created as an empty list when the record has none: a manager with
// nothing to write still leaves a list in the file, not null.
template <class Entry>
std::vector<Entry>& OpenSaveSection(std::optional<std::vector<Entry>>& section) {
  if (!section) section.emplace();
  return *section;
}

// Hands write every entry named name, in place; when there is none, one new entry with that
// name is written and appended at the end. A damaged file may hold a name twice, and both copies
// get the new state so that whichever one a load reads last is right.
template <class Entry, class Write>
void SaveSectionEntry(std::vector<Entry>& entries, const std::string& name, Write&& write) {
  bool matched = false;
  for (Entry& entry : entries) {
    if (entry.name != name) continue;
    write(entry);
    matched = true;
  }
  if (matched) return;
  Entry added;
  added.name = name;
  write(added);
  entries.push_back(std::move(added));
}

}  // namespace redoubt
