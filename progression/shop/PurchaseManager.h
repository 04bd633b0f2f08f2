#pragma once
// The single owner of the shop's owned counts: writes them into the save record, restores them
// once a loaded game's unlocks are in place (then tells the unit spawner with
// OnPurchaseManagerInitialized) and takes money-priced items back to 0 when the Redoubt falls.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class PurchaseData;
class PurchaseListData;
struct SaveData;

class PurchaseManager : public Component {
 public:
  struct Definition {
    std::vector<PurchaseListData*> purchaseList{};
  };

  PurchaseManager() = default;
  explicit PurchaseManager(const Definition& definition) : purchaseList(definition.purchaseList) {}

  // Bus handlers.
  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);
  void OnFeatureManagerInitialized(const EventParam& param);
  void OnResetGame(const EventParam& param);

  std::vector<PurchaseListData*> purchaseList;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
  EventListener onFeatureManagerInitializedListener;
  EventListener onResetGameListener;
  // The record of the last save or load. The session keeps its one record for the whole game, and
  // a load restores from it inside the same OnLoadGameFinished that follows OnLoadGame.
  SaveData* saveData = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Every item of every group of every list, in that order (an item listed twice comes twice).
  template <class Visit>
  void ForEachItem(Visit&& visit) const;
};

}  // namespace redoubt
