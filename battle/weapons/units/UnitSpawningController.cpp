/*
 * Places units in answer to three events, with every path ending in Spawn. A purchase spawns one
 * unit at the spawn point, while the purchase manager's start and a game reset go through
 * RecreateUnits, which spawns by owned count. Spawn first asks IsUnit, which remembers its answer
 * per template in kinds, then takes an instance from the pool and positions it. The avoidance
 * counter is shared by all these paths and goes back to 1 only on a reset.
 */
#include "battle/weapons/units/UnitSpawningController.h"

#include "battle/weapons/units/BomberMovementController.h"
#include "battle/weapons/units/DroneMovementController.h"
#include "battle/weapons/units/HarvesterController.h"
#include "battle/weapons/units/TankController.h"
#include "battle/weapons/units/UnitController.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/Utilities.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"

namespace redoubt {

namespace {

// The ring round the Redoubt where a recreated driving unit is put down.
constexpr float kMinRecreatedRadius = 1.5f;
constexpr float kMaxRecreatedRadius = 3.0f;

}  // namespace

void UnitSpawningController::OnCreated() {
  subscriptions.Listen<&UnitSpawningController::OnItemPurchased>(Event::OnItemPurchased, onItemPurchasedListener, this);
  subscriptions.Listen<&UnitSpawningController::OnPurchaseManagerInitialized>(
      Event::OnPurchaseManagerInitialized, onPurchaseMangerInitializedListener, this);
  subscriptions.Listen<&UnitSpawningController::OnGameReset>(Event::OnResetGame, onGameResetListener, this);
}

void UnitSpawningController::OnEnabled() { subscriptions.StartListening(); }

void UnitSpawningController::OnDisabled() { subscriptions.StopListening(); }

SceneObject* UnitSpawningController::FindTemplate(const PurchaseData& purchaseData) const {
  // Without a library or a template name there is nothing to look up; IsUnit takes the null as
  // "not a unit", so Spawn places nothing.
  if (!templates || purchaseData.PurchaseTemplate().empty()) return nullptr;
  // The library hands templates out read-only; spawning from one changes only its pool.
  return const_cast<SceneObject*>(templates->Find(purchaseData.PurchaseTemplate()));
}

bool UnitSpawningController::IsUnit(const PurchaseData& purchaseData) {
  SceneObject* unitTemplate = FindTemplate(purchaseData);
  if (!unitTemplate) return false;
  // Matched by template address, so items that share a template share one answer, and a "no" is
  // remembered as well as a "yes".
  for (const TemplateKind& kind : kinds) {
    if (kind.unitTemplate == unitTemplate) return kind.isUnit;
  }
  // A template's components exist only on its instances: one is built under an inactive
  // holder, so none of its components is enabled (nothing is announced, nothing moves), read
  // and destroyed again. This happens once per template.
  SceneObject& holder = GetScene().CreateObject("Unit Template Probe", &Object());
  holder.SetActive(false);
  SceneObject& probe = GetScene().Instantiate(*unitTemplate, {}, 0.0f, &holder);
  const bool isUnit = probe.GetComponent<UnitController>() != nullptr;
  // The probe is the holder's child and goes with it, which is why the answer is read beforehand.
  GetScene().Destroy(holder);
  kinds.push_back({unitTemplate, isUnit});
  return isUnit;
}

SceneObject* UnitSpawningController::Spawn(const PurchaseData& purchaseData, bool preSpawn) {
  // This also guarantees that the template found below is not null, since IsUnit is true only for
  // an item whose template was found.
  if (!IsUnit(purchaseData)) return nullptr;
  SceneObject* unitTemplate = FindTemplate(purchaseData);
  const float rotation = spawnPoint ? spawnPoint->Rotation() : 0.0f;
  // Spawned at the origin first, because the final place depends on which components the instance
  // carries. With no spawn point, a bought unit stays there.
  SceneObject* unit = SimplePool::Spawn(*unitTemplate, {0.0f, 0.0f, 0.0f}, rotation);
  if (!unit) return nullptr;
  if (!preSpawn) {
    if (spawnPoint) unit->SetPosition(spawnPoint->Position());
  } else if (unit->GetComponent<HarvesterController>() || unit->GetComponent<TankController>()) {
    unit->SetPosition(Utilities::RandomPointOnCircleEdge(kMinRecreatedRadius, kMaxRecreatedRadius));
  } else if (auto* drone = unit->GetComponent<DroneMovementController>()) {
    // The flying kinds supply their own position, so their controller must be on the instance
    // already. A recreated unit with none of the four controllers stays at the origin.
    unit->SetPosition(drone->SetPositionAndReturnNextDestination());
  } else if (auto* bomber = unit->GetComponent<BomberMovementController>()) {
    unit->SetPosition(bomber->SetPositionAndReturnNextDestination());
  }
  if (auto* agent = unit->GetComponent<NavAgent>()) {
    // Only units with an agent use up a number: a tank, a unit without an agent and a harvester
    // spawned in turn get 1, none and 2.
    agent->SetAvoidancePriority(avoidancePriority);
    ++avoidancePriority;
  }
  return unit;
}

void UnitSpawningController::RecreateUnits() {
  // This adds to whatever is on the field without counting the units already there, so it belongs
  // after the old ones are gone.
  for (const PurchaseListData* list : purchaseList) {
    if (!list) continue;
    for (const PurchaseGroupData* group : list->purchaseGroups) {
      if (!group) continue;
      for (const PurchaseData* item : group->purchases) {
        // The owned count is tested before IsUnit, so an item nobody owns never causes a probe to
        // be built.
        if (!item || !item->NumberPurchased() || item->NumberPurchased()->RuntimeValue <= 0 || !IsUnit(*item)) continue;
        // An owned count of 3 runs i through 3, 2 and 1, giving three spawns; one that returns
        // null is not tried again.
        for (int i = item->NumberPurchased()->RuntimeValue; i > 0; --i) Spawn(*item, true);
      }
    }
  }
}

void UnitSpawningController::OnItemPurchased(const EventParam& eventParam) {
  // Each event places one unit, whatever the item's count; Spawn itself turns away items that are
  // not units.
  if (const PurchaseData* item = eventParam.GetAsset<PurchaseData>(0)) Spawn(*item, false);
}

void UnitSpawningController::OnPurchaseManagerInitialized(const EventParam&) { RecreateUnits(); }

void UnitSpawningController::OnGameReset(const EventParam&) {
  // Set back at once, while the units return later in the frame, so the recreated ones start
  // numbering from the beginning.
  avoidancePriority = 1;
  // A second reset in the same frame recreates once.
  if (!IsRoutineRunning(recreation)) recreation = StartRoutine(RecreateAfterReset());
}

TimedRoutine UnitSpawningController::RecreateAfterReset() {
  co_await WaitEndOfFrame{};
  // The owned counts are read only now, after the wait, so they are those the reset has left.
  RecreateUnits();
}

}  // namespace redoubt
