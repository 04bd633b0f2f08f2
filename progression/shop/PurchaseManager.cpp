#include "progression/shop/PurchaseManager.h"

#include "core/EventManager.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "records/SaveData.h"
#include "records/SaveSection.h"

namespace redoubt {

void PurchaseManager::OnCreated() {
  subscriptions.Listen<&PurchaseManager::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&PurchaseManager::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
  subscriptions.Listen<&PurchaseManager::OnFeatureManagerInitialized>(
      Event::OnFeatureManagerInitialized, onFeatureManagerInitializedListener, this);
  subscriptions.Listen<&PurchaseManager::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void PurchaseManager::OnEnabled() { subscriptions.StartListening(); }

void PurchaseManager::OnDisabled() { subscriptions.StopListening(); }

template <class Visit>
void PurchaseManager::ForEachItem(Visit&& visit) const {
  for (const PurchaseListData* list : purchaseList) {
    if (!list) continue;
    for (const PurchaseGroupData* group : list->purchaseGroups) {
      if (!group) continue;
      for (PurchaseData* item : group->purchases) {
        if (item) visit(*item);
      }
    }
  }
}

void PurchaseManager::OnSaveGame(const EventParam& param) {
  saveData = param.GetRecord<SaveData>(0);
  if (!saveData) return;
  auto& entries = OpenSaveSection(saveData->purchases);
  // Entries are merged: an item's entry is updated or appended, never removed, so counts of
  // items that are no longer sold survive.
  ForEachItem([&entries](PurchaseData& item) {
    const int owned = item.NumberPurchased() ? item.NumberPurchased()->RuntimeValue : 0;
    SaveSectionEntry(entries, item.Name(), [owned](PurchaseSaveData& entry) { entry.numberPurchased = owned; });
  });
}

void PurchaseManager::OnLoadGame(const EventParam& param) {
  // The counts wait for the unlocks: an upgrade or feature may first have to raise a limit.
  saveData = param.GetRecord<SaveData>(0);
}

void PurchaseManager::OnFeatureManagerInitialized(const EventParam& param) {
  (void)param;
  if (!saveData || !saveData->purchases) return;
  for (const PurchaseSaveData& entry : *saveData->purchases) {
    ForEachItem([&entry](PurchaseData& item) {
      if (item.Name() == entry.name) item.SetLevel(entry.numberPurchased);
    });
  }
  EventManager::TriggerEvent(Event::OnPurchaseManagerInitialized);
}

void PurchaseManager::OnResetGame(const EventParam& param) {
  (void)param;
  // Money buys regular progress, which the fall of the Redoubt takes away; the units themselves
  // are removed by the Redoubt, so no event is raised here.
  ForEachItem([](PurchaseData& item) {
    if (item.IsRegular()) item.SetLevel(0);
  });
}

}  // namespace redoubt
