#pragma once
// One loot item on the battlefield: slides away from the hit, lies for a minute of unpaused
// time, is picked up and flies to the money counter, where it pays into its currency.

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector.h"

namespace redoubt {

class AttackerData;
class BoolVariable;
class FloatVariable;
class IntVariable;
class ItemData;
class SceneObject;

class PickupController : public Component {
 public:
  static constexpr float lifetime = 60.0f;
  static constexpr float startingSlideSpeed = 0.5f;
  static constexpr float arrivalDistance = 0.1f;

  struct Definition {
    SceneObject* coinIconOnUi = nullptr;  // where collected loot flies to
    IntVariable* currentWave = nullptr;
    FloatVariable* currentGoldRushDropIncrease = nullptr;  // none: no gold-rush rounding
    BoolVariable* doubleResources = nullptr;
    float moveSpeed = 50.0f;
  };

  PickupController() = default;
  explicit PickupController(const Definition& definition);

  // Called by the dropping attacker right after the loot is taken from the pool; attacker is the
  // dead attacker's kind, slideForce its loot push.
  void Initialize(ItemData* droppedItemData, const AttackerData* attacker, Vector3 slideForce);
  void PickUp();
  void PickUpIfNotYetPickedUp();
  // Pays out and returns the loot to the pool (the end of the flight).
  void Finish();

  // Bus handlers.
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);

  bool pickedUp = false;
  // The harvesters' marks: no harvester drives to a banned item, and one claimed by a harvester
  // is left to it. Both belong to one life of the item lying on the field: collecting it,
  // returning it to the pool and taking it out again clear them, so a claim never outlives the
  // harvester's interest (a harvester gone at a prestige would otherwise keep it from all others).
  bool bannedForPickup = false;
  SceneObject* targetedBy = nullptr;
  SceneObject* coinIconOnUi = nullptr;
  Sprite itemImageView;  // the picture the item shows
  IntVariable* currentWave = nullptr;
  FloatVariable* currentGoldRushDropIncrease = nullptr;
  BoolVariable* doubleResources = nullptr;
  bool gamePaused = false;
  float moveSpeed = 50.0f;
  double currencyDropped = 0.0;
  RoutineHandle autoDespawn;
  RoutineHandle slide;
  RoutineHandle flight;
  ItemData* itemData = nullptr;
  float currentSlideSpeed = startingSlideSpeed;
  EventParam floatingTextEventParam;
  EventParam statChangedEventParam;
  EventParam lootEventParam;  // the loot's object, for the picked-up and despawned events
  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ForgetHarvesters();
  TimedRoutine AutoDespawn();
  TimedRoutine Slide(Vector3 force);
  TimedRoutine FlyToCoinIcon();
  Vector3 CoinIconTarget() const;
};

}  // namespace redoubt
