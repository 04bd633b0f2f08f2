/*
 * Runs the shield as a state machine that absorbs hits, waits and recharges. AbsorbDamage moves it
 * to Hit or Depleted; the next Update starts the matching timed pause and moves on to a waiting
 * state, and the pause ends by making the shield Active. Only in Active does Update add charge, in
 * steps that carry fractions over. The charge and its maximum live in shared variables, and
 * changes made through this class are announced by event so that displays can follow.
 */
#include "battle/redoubt/RedoubtShieldController.h"

#include <algorithm>
#include <cmath>

#include "battle/redoubt/RedoubtShieldAnimationBehavior.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/Utilities.h"
#include "platform/SceneObject.h"

namespace redoubt {

RedoubtShieldController::RedoubtShieldController(const Definition& definition)
    : redoubtShieldAnimationBehavior(definition.redoubtShieldAnimationBehavior),
      shieldSprite(definition.shieldSprite),
      shieldImpactSprite(definition.shieldImpactSprite),
      shieldChargeBar(definition.shieldChargeBar),
      shieldCapacity(definition.shieldCapacity),
      maxShieldCapacity(definition.maxShieldCapacity),
      shieldRechargeRate(definition.shieldRechargeRate),
      shieldRechargeDelay(definition.shieldRechargeDelay),
      damageIcon(definition.damageIcon),
      damageColor(definition.damageColor),
      damageTextOrigin(definition.damageTextOrigin) {}

void RedoubtShieldController::OnCreated() {
  // Settled before the parameter is made, because the origin is put into it once and reused for
  // each damage text.
  if (!damageTextOrigin) damageTextOrigin = &Object();
  onFloatingTextDispatchedEventParam = FloatingTextPayload::Make(damageTextOrigin);
}

// Each enabling starts the shield as depleted, so it stays hidden until the recharge delay has
// passed.
void RedoubtShieldController::OnEnabled() { InitializeShield(); }

int RedoubtShieldController::Shield() const { return shieldCapacity ? shieldCapacity->RuntimeValue : 0; }

// Stores the value without limiting it to the maximum; callers here do their own limiting.
void RedoubtShieldController::Shield(int value) {
  if (shieldCapacity) shieldCapacity->RuntimeValue = value;
  AnnounceCharge();
}

int RedoubtShieldController::MaxShield() const { return maxShieldCapacity ? maxShieldCapacity->RuntimeValue : 0; }

void RedoubtShieldController::MaxShield(int value) {
  if (maxShieldCapacity) maxShieldCapacity->RuntimeValue = value;
  AnnounceCharge();
}

float RedoubtShieldController::RechargeRate() const { return shieldRechargeRate ? shieldRechargeRate->RuntimeValue : 0.0f; }

float RedoubtShieldController::RechargeDelay() const {
  return shieldRechargeDelay ? shieldRechargeDelay->RuntimeValue : 0.0f;
}

void RedoubtShieldController::AnnounceCharge() {
  // One parameter object is reused, so both values are written afresh before each event.
  ShieldChargePayload::Charge::Write(onShieldChargeChanged, Shield());
  ShieldChargePayload::MaxCharge::Write(onShieldChargeChanged, MaxShield());
  EventManager::TriggerEvent(Event::OnRedoubtShieldChargeChanged, onShieldChargeChanged);
}

void RedoubtShieldController::InitializeShield() {
  shieldState = ShieldState::Depleted;
  if (shieldSprite) shieldSprite->SetActive(false);
  if (shieldChargeBar) shieldChargeBar->SetActive(false);
}

void RedoubtShieldController::Update(float deltaTime) {
  switch (shieldState) {
    // Hit and Depleted last only until the next Update: they start a pause once, and the waiting
    // states below keep it from being restarted every frame.
    case ShieldState::Hit:
      PauseAfterHit();
      shieldState = ShieldState::RechargingAfterHit;
      break;
    case ShieldState::Depleted:
      PauseAfterDepletion();
      shieldState = ShieldState::RechargingAfterDepletion;
      break;
    case ShieldState::Active:
      if (Shield() < MaxShield()) RechargeShield(deltaTime);
      break;
    case ShieldState::RechargingAfterHit:
    case ShieldState::RechargingAfterDepletion:
      break;
  }
}

void RedoubtShieldController::RechargeShield(float deltaTime) {
  // Charge comes in steps: shieldRegenerationRate is the time in seconds between them, and
  // RechargeRate() the charge added by one step, not per second.
  timeSinceLastRegen += deltaTime;
  if (timeSinceLastRegen < shieldRegenerationRate) return;
  timeSinceLastRegen = 0.0f;
  rechargedShield += RechargeRate();
  // Only whole points reach the integer charge. At a rate of 0.4 the sum goes 0.4, 0.8, 1.2; the
  // third step adds 1 point and carries about 0.2 over.
  if (rechargedShield >= 1.0f) {
    const int charge = Shield();
    const int maximum = MaxShield();
    const float whole = std::trunc(rechargedShield);
    // The float comparison is the rule; the wide one keeps a huge rate inside the int range.
    if (rechargedShield + static_cast<float>(charge) > static_cast<float>(maximum) ||
        static_cast<double>(charge) + whole > static_cast<double>(maximum)) {
      // Overshooting fills the shield and drops the remainder: charge 99 of 100 with 1.5 gathered
      // makes 100.5, so the charge becomes 100 and nothing is carried over.
      if (shieldCapacity) shieldCapacity->RuntimeValue = maximum;
      rechargedShield = 0.0f;
    } else {
      if (shieldCapacity) shieldCapacity->RuntimeValue = charge + static_cast<int>(whole);
      rechargedShield -= whole;
    }
  }
  AnnounceCharge();
}

void RedoubtShieldController::PauseAfterHit() {
  // Stopping the earlier pause makes a new hit restart the full delay, and keeps an older routine
  // from ending it early.
  StopRoutine(pauseAfterHitRoutine);
  pauseAfterHitRoutine = StartRoutine(PauseAfterHitRoutine());
}

void RedoubtShieldController::PauseAfterDepletion() {
  StopRoutine(pauseAfterDepletionRoutine);
  pauseAfterDepletionRoutine = StartRoutine(PauseAfterDepletionRoutine());
}

TimedRoutine RedoubtShieldController::PauseAfterHitRoutine() {
  co_await WaitSeconds{RechargeDelay()};
  shieldState = ShieldState::Active;
}

TimedRoutine RedoubtShieldController::PauseAfterDepletionRoutine() {
  // The delay is read once, as the wait begins; a change during the wait counts from the next
  // pause.
  co_await WaitSeconds{RechargeDelay()};
  if (shieldSprite) shieldSprite->SetActive(true);
  // Switched on before the charge is announced below: a RedoubtShieldBarController on it listens
  // only while enabled and would miss the first charge.
  if (shieldChargeBar) shieldChargeBar->SetActive(true);
  shieldState = ShieldState::Active;
  const float start = std::trunc(RechargeRate());
  // The shield returns with one step's worth of charge, so a rate of 7.8 gives 7. The bounds keep
  // the conversion to int defined for huge rates and turn a negative rate into 0.
  Shield(start >= 2147483647.0f ? 2147483647 : static_cast<int>(std::max(start, 0.0f)));
}

// Returns the damage left for whatever lies behind the shield. Only Active and RechargingAfterHit
// take the hit; in the other states the damage comes back whole.
double RedoubtShieldController::AbsorbDamage(Vector2 impactDirection, Damage damageData) {
  remainingDamage = damageData.Calculate();
  if (shieldState != ShieldState::Active && shieldState != ShieldState::RechargingAfterHit) return remainingDamage;
  ShowImpact(impactDirection);
  remainingDamage = UpdateShieldCharge(remainingDamage);
  if (Shield() <= 0) {
    shieldState = ShieldState::Depleted;
    // The hit that breaks the shield is absorbed entirely: with 30 charge and 50 damage,
    // UpdateShieldCharge reports 20 left over, but 0 is passed on.
    remainingDamage = 0.0;
    if (redoubtShieldAnimationBehavior) redoubtShieldAnimationBehavior->ShieldStartedRecharging();
    return 0.0;
  }
  shieldState = ShieldState::Hit;
  return remainingDamage;
}

void RedoubtShieldController::ShowImpact(Vector2 impactDirection) {
  if (shieldImpactSprite) {
    // Switched off, turned and switched on again, so that a hit during an earlier impact shows
    // afresh in its own direction.
    shieldImpactSprite->SetActive(false);
    Utilities::LookAt2D(*shieldImpactSprite, impactDirection);
    shieldImpactSprite->SetActive(true);
  }
  if (redoubtShieldAnimationBehavior) redoubtShieldAnimationBehavior->ShieldWasHit();
}

double RedoubtShieldController::UpdateShieldCharge(double calculatedDamage) {
  // A hit beyond the int range drains everything; it must not wrap into a gain.
  int d = 0;
  if (calculatedDamage >= 2147483647.0) {
    d = 2147483647;
  } else if (calculatedDamage > -2147483648.0) {
    // The fraction is cut off, so 12.9 damage drains 12 points.
    d = static_cast<int>(calculatedDamage);
  } else if (!std::isnan(calculatedDamage)) {
    // NaN fails every test here and leaves d at 0, so it drains nothing.
    d = -2147483647;
  }
  const int before = Shield();
  // Computed in 64 bits because the difference can leave the int range when d is negative; the
  // clamp below then brings it back between 0 and the int maximum.
  const long long after = static_cast<long long>(before) - d;
  Shield(static_cast<int>(std::clamp(after, 0LL, 2147483647LL)));
  // The text shows the whole hit, not just the part the charge covered: 50 damage on 30 charge
  // reads as 50.
  DispatchFloatingMessage(d);
  return std::max(0.0, calculatedDamage - static_cast<double>(before));
}

void RedoubtShieldController::DispatchFloatingMessage(int damageReceived) {
  FloatingTextPayload::Text::Write(onFloatingTextDispatchedEventParam,
                                   NumberFormatter::FormatBigNumber(static_cast<double>(damageReceived), true));
  FloatingTextPayload::Tint::Write(onFloatingTextDispatchedEventParam, damageColor);
  // Passed by address, so the icon has to remain this controller's member for as long as the
  // event's receivers use it.
  FloatingTextPayload::Icon::Write(onFloatingTextDispatchedEventParam, &damageIcon);
  FloatingTextPayload::Kind::Write(onFloatingTextDispatchedEventParam, FloatingTextType::Damage);
  FloatingTextPayload::Delay::Write(onFloatingTextDispatchedEventParam, 0.25f);
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, onFloatingTextDispatchedEventParam);
}

// Hides the shield and its bar after a collapse; PauseAfterDepletionRoutine shows them again when
// its delay ends.
void RedoubtShieldController::FinishShieldRechargingAnimation() {
  if (shieldSprite) shieldSprite->SetActive(false);
  if (shieldChargeBar) shieldChargeBar->SetActive(false);
}

void RedoubtShieldController::FinishHitAnimation() {
  if (shieldImpactSprite) shieldImpactSprite->SetActive(false);
}

}  // namespace redoubt
