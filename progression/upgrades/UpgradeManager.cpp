/*
 * Carries upgrade levels between the upgrade assets and the save record, in answer to the save,
 * load and reset events. The handlers are bound once on creation, then start and stop listening as
 * the component is enabled and disabled. All three reach the upgrades through one walk over lists,
 * groups and upgrades, and levels change only through UpgradeData, which rewrites effect values
 * and raises their events.
 */
#include "progression/upgrades/UpgradeManager.h"

#include <string>

#include "core/EventParam.h"
#include "platform/Log.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "records/SaveData.h"
#include "records/SaveSection.h"

namespace redoubt {

void UpgradeManager::OnCreated() {
  subscriptions.Listen<&UpgradeManager::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&UpgradeManager::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
  subscriptions.Listen<&UpgradeManager::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void UpgradeManager::OnEnabled() { subscriptions.StartListening(); }

void UpgradeManager::OnDisabled() { subscriptions.StopListening(); }

// Null entries are skipped at each depth. An upgrade placed in two groups is visited twice.
void UpgradeManager::ForEachUpgrade(const std::function<void(UpgradeData&)>& visit) const {
  for (const UpgradeListData* list : upgradeLists) {
    if (!list) continue;
    for (const UpgradeGroupData* group : list->upgradeGroups) {
      if (!group) continue;
      for (UpgradeData* upgrade : group->upgrades) {
        if (upgrade) visit(*upgrade);
      }
    }
  }
}

void UpgradeManager::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Upgrade levels not saved: OnSaveGame carried no save record.");
    return;
  }
  std::vector<UpgradeSaveData>& saved = OpenSaveSection(saveData->upgrades);
  ForEachUpgrade([&saved](UpgradeData& upgrade) {
    SaveSectionEntry(saved, upgrade.Name(), [&upgrade](UpgradeSaveData& entry) { entry.level = upgrade.Level; });
  });
}

void UpgradeManager::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Upgrade levels not loaded: OnLoadGame carried no save record.");
    return;
  }
  // Without an upgrades section every level stays as it is.
  if (!saveData->upgrades) return;
  for (const UpgradeSaveData& entry : *saveData->upgrades) {
    // Names are matched by a full walk per entry, so an entry matching no upgrade is dropped and
    // an upgrade without an entry keeps its level.
    ForEachUpgrade([&entry](UpgradeData& upgrade) {
      if (upgrade.Name() != entry.name) return;
      // No run reaches the bound, so a level above it comes from a damaged or edited file;
      // loading it as it stands would rebuild the effects level by level for seconds.
      int level = entry.level;
      if (level > UpgradeData::levelBound) {
        Log::Warning("Upgrade " + entry.name + ": saved level " + std::to_string(level) +
                     " is above the highest level " + std::to_string(UpgradeData::levelBound) + "; loaded as " +
                     std::to_string(UpgradeData::levelBound) + ".");
        level = UpgradeData::levelBound;
      }
      // SetLevel ignores a level below 0 or past the upgrade's own maximum: with a maximum of 50,
      // a saved 60 changes nothing.
      upgrade.SetLevel(level);
    });
  }
}

void UpgradeManager::OnResetGame(const EventParam& param) {
  (void)param;
  // Resetting goes through SetLevel(0), so effects are rewritten and events raised even for an
  // upgrade already at 0.
  ForEachUpgrade([](UpgradeData& upgrade) {
    if (upgrade.IsRegular()) upgrade.ResetUpgrade();
  });
}

}  // namespace redoubt
