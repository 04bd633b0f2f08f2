/*
 * Joins a scene component and the IShield damage contract in one class. The charge and its maximum
 * sit behind IntVariable pointers instead of in the class, so whoever holds the same variables
 * sees the same numbers. Definition carries the wiring, and the public fields repeat it member for
 * member next to the running state. The stage of the shield (shieldState) and its charge are
 * separate values, so a change to one has to keep the other in step.
 */
#pragma once
// The energy shield around the Redoubt: absorbs enemy shots and contact attacks while it holds
// charge, collapses when drained and comes back after a delay.

#include <cstdint>

#include "battle/combat/IShield.h"
#include "core/EventParam.h"
#include "core/EventPayloads.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector.h"

namespace redoubt {

class FloatVariable;
class IntVariable;
class RedoubtShieldAnimationBehavior;
class SceneObject;

class RedoubtShieldController : public Component, public IShield {
 public:
  // Recharging has two values, one for each cause, matching the two pauses and their two routine
  // handles below.
  enum class ShieldState : int { Active = 0, Depleted = 1, RechargingAfterDepletion = 2, RechargingAfterHit = 3, Hit = 4 };

  // Each member has a field of the same name in the class, so a new setting has to be added in
  // both places.
  struct Definition {
    RedoubtShieldAnimationBehavior* redoubtShieldAnimationBehavior = nullptr;
    SceneObject* shieldSprite = nullptr;
    SceneObject* shieldImpactSprite = nullptr;
    SceneObject* shieldChargeBar = nullptr;
    IntVariable* shieldCapacity = nullptr;
    IntVariable* maxShieldCapacity = nullptr;
    FloatVariable* shieldRechargeRate = nullptr;
    FloatVariable* shieldRechargeDelay = nullptr;
    Sprite damageIcon{"Shield Damage Icon"};
    Color damageColor{0.4f, 0.8f, 1.0f, 1.0f};
    SceneObject* damageTextOrigin = nullptr;  // none: the shield itself
  };

  // Bypasses Definition and its defaults: the pointers stay null, and damageIcon and damageColor
  // get whatever their own types default to.
  RedoubtShieldController() = default;
  explicit RedoubtShieldController(const Definition& definition);

  int Shield() const;
  void Shield(int value);
  int MaxShield() const;
  void MaxShield(int value);

  // Takes the hit while it is up and not already hit this frame (the contract is IShield's).
  double AbsorbDamage(Vector2 impactDirection, Damage damageData) override;
  // Judged by charge alone, without looking at shieldState; a charge below 0 counts as depleted
  // too.
  bool ShieldDepleted() const { return Shield() <= 0; }
  void ShowImpact(Vector2 impactDirection);
  double UpdateShieldCharge(double calculatedDamage);
  void DispatchFloatingMessage(int damageReceived);
  void RechargeShield(float deltaTime);
  void PauseAfterDepletion();
  void PauseAfterHit();
  void InitializeShield();
  // Ends of the collapse and hit animations.
  void FinishShieldRechargingAnimation();
  void FinishHitAnimation();

  RedoubtShieldAnimationBehavior* redoubtShieldAnimationBehavior = nullptr;
  SceneObject* shieldSprite = nullptr;
  SceneObject* shieldImpactSprite = nullptr;
  SceneObject* shieldChargeBar = nullptr;
  IntVariable* shieldCapacity = nullptr;
  IntVariable* maxShieldCapacity = nullptr;
  FloatVariable* shieldRechargeRate = nullptr;
  FloatVariable* shieldRechargeDelay = nullptr;
  Sprite damageIcon;
  Color damageColor;
  SceneObject* damageTextOrigin = nullptr;
  RoutineHandle pauseAfterDepletionRoutine;
  RoutineHandle pauseAfterHitRoutine;
  double remainingDamage = 0.0;
  float timeSinceLastRegen = 0.0f;
  // A float beside an int charge: a gain of 0.06 in one frame would be lost in an int.
  float rechargedShield = 0.0f;
  float shieldRegenerationRate = 1.0f;
  ShieldState shieldState = ShieldState::Depleted;
  EventParam onShieldChargeChanged = ShieldChargePayload::Make();
  EventParam onFloatingTextDispatchedEventParam;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void Update(float deltaTime) override;

 private:
  void AnnounceCharge();
  float RechargeRate() const;
  float RechargeDelay() const;
  TimedRoutine PauseAfterDepletionRoutine();
  TimedRoutine PauseAfterHitRoutine();
};

}  // namespace redoubt
