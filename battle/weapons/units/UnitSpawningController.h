#pragma once
// Puts the support units on the field: one unit at the spawn point for every unit item bought,
// and every owned unit again once a loaded game's purchases are restored, and once more after a
// fall for the units whose counts the fall did not take away (those bought with stars). Hands
// each unit that drives on the ground its own avoidance priority, 1, 2, … in spawn order, from 1
// again after every reset.
//
// A shop item counts as a unit only when its template carries a UnitController; anything else in
// the lists is never placed (it would announce nothing, and so nothing would take it away again).

#include <string>
#include <vector>

#include "core/DataAsset.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/TimedRoutine.h"
#include "platform/Vector.h"

namespace redoubt {

class EventParam;
class PurchaseData;
class PurchaseListData;
class SceneObject;
class TemplateLibrary;

class UnitSpawningController : public Component {
 public:
  struct Definition {
    std::vector<PurchaseListData*> purchaseList{};  // the shop lists whose items are units
    SceneObject* spawnPoint = nullptr;              // where a bought unit appears, and its rotation
    const TemplateLibrary* templates = nullptr;     // the items' templates, by name
  };

  UnitSpawningController() = default;
  explicit UnitSpawningController(const Definition& definition)
      : purchaseList(definition.purchaseList), spawnPoint(definition.spawnPoint), templates(definition.templates) {}

  // One unit of the item; preSpawn places it as a recreated unit (the flying ones on their loop,
  // the driving ones on the ring round the Redoubt) instead of at the spawn point. Returns the
  // unit, or nullptr when the item's template carries no unit controller.
  SceneObject* Spawn(const PurchaseData& purchaseData, bool preSpawn);
  // As many units of every unit item of the lists as the item's owned count, in list order.
  void RecreateUnits();

  // Whether the item's template carries a UnitController (the answer is kept per template).
  bool IsUnit(const PurchaseData& purchaseData);

  void OnItemPurchased(const EventParam& eventParam);
  void OnPurchaseManagerInitialized(const EventParam& eventParam);
  void OnGameReset(const EventParam& eventParam);

  std::vector<PurchaseListData*> purchaseList;
  SceneObject* spawnPoint = nullptr;
  int avoidancePriority = 1;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct TemplateKind {
    const SceneObject* unitTemplate = nullptr;
    bool isUnit = false;
  };

  SceneObject* FindTemplate(const PurchaseData& purchaseData) const;
  // Waits for the end of the frame of the reset, when every handler of the reset has run: the
  // Redoubt has taken the old units away and the shop has reset the money-bought counts.
  TimedRoutine RecreateAfterReset();

  const TemplateLibrary* templates = nullptr;
  std::vector<TemplateKind> kinds;
  RoutineHandle recreation{};
  EventSubscriptions subscriptions;
  EventListener onItemPurchasedListener;
  EventListener onPurchaseMangerInitializedListener;
  EventListener onGameResetListener;
};

// The spawner as the content authors it: the shop lists whose items are units, and where bought
// units appear (a point near the Redoubt, and their rotation there in degrees).
class UnitSpawnerData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::vector<PurchaseListData*> purchaseList;
  Vector2 spawnPoint{0.0f, -1.2f};
  float spawnRotation = 0.0f;
};

}  // namespace redoubt
