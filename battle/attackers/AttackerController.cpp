/*
 * Runs one pooled attacker's life: set up for a kind, moved and attacking frame by frame, hit,
 * killed and returned to its pool. Initialize has to come before play, since it clears what the
 * last life left and makes this attacker's own behaviour copies, which Update and OnTriggerContact
 * then drive. TakeDamage passes a hit through the defence copy to the health component, whose
 * killed listener, AttackerKilled, hands out loot, experience and statistics. Dying does not
 * remove the object; Despawn does that separately. The isDead, slowed and frozen flags are shared
 * by these paths.
 */
#include "battle/attackers/AttackerController.h"

#include <algorithm>
#include <climits>
#include <vector>
#include <cmath>
#include <string>

#include "battle/attackers/AttackerAnimationBehavior.h"
#include "battle/attackers/AttackerAudioBehavior.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerDropBehavior.h"
#include "battle/attackers/AttackerFloatingTextBehavior.h"
#include "battle/attackers/AttackerHealthBehavior.h"
#include "battle/attackers/AttackerVisualsBehavior.h"
#include "battle/attackers/SuicideHit.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "core/Utilities.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// Truncation toward zero that saturates: a final damage at or beyond the int range still kills,
// and one that is not a number takes nothing.
int TruncatedDamage(double finalDamage) {
  // Tested on its own because NaN compares false with both bounds below and would reach the cast,
  // which is undefined for it. In range, 7.9 takes 7 and 0.9 takes 0.
  if (std::isnan(finalDamage)) return 0;
  if (finalDamage >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (finalDamage <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(finalDamage);
}

// Subtracts in long long because damage can be as low as INT_MIN: 10 - INT_MIN is 2147483658, past
// the int range, and comes back as INT_MAX.
int SaturatedDifference(int a, int b) {
  const long long difference = static_cast<long long>(a) - static_cast<long long>(b);
  if (difference > INT_MAX) return INT_MAX;
  if (difference < INT_MIN) return INT_MIN;
  return static_cast<int>(difference);
}

// Slot 0 is the statistic's name, slot 1 the amount, slot 2 the operation. Callers overwrite slot
// 1 by index, so the order matters.
EventParam StatPayload(const char* key) {
  return EventParam(std::vector<EventValue>{std::string(key), 0.0, StatOperation::Add});
}

}  // namespace

AttackerController::AttackerController(const Definition& definition)
    : nameTextParent(definition.nameTextParent),
      freezingDuration(definition.freezingDuration),
      nameTextTemplate(definition.nameTextTemplate),
      splatDecalTemplate(definition.splatDecalTemplate),
      attackerAnimationBehavior(definition.attackerAnimationBehavior),
      attackerHealthBehavior(definition.attackerHealthBehavior),
      attackerAudioBehavior(definition.attackerAudioBehavior),
      attackerVisualsBehavior(definition.attackerVisualsBehavior),
      attackerDropBehavior(definition.attackerDropBehavior),
      attackerFloatingTextBehavior(definition.attackerFloatingTextBehavior),
      doubleExperience(definition.doubleExperience) {}

void AttackerController::OnCreated() {
  // Room for a copy of every variant, taken while the pool is filled rather than in play.
  keptAttackBehaviors.reserve(4);
  keptDefenseBehaviors.reserve(8);
  keptMovementBehaviors.reserve(4);
  SceneObject& self = Object();
  // A component named in the definition wins; one left null is looked up on the same object and
  // may still be missing, hence the null checks throughout.
  if (!attackerAnimationBehavior) attackerAnimationBehavior = self.GetComponent<AttackerAnimationBehavior>();
  if (!attackerHealthBehavior) attackerHealthBehavior = self.GetComponent<AttackerHealthBehavior>();
  if (!attackerAudioBehavior) attackerAudioBehavior = self.GetComponent<AttackerAudioBehavior>();
  if (!attackerVisualsBehavior) attackerVisualsBehavior = self.GetComponent<AttackerVisualsBehavior>();
  if (!attackerDropBehavior) attackerDropBehavior = self.GetComponent<AttackerDropBehavior>();
  if (!attackerFloatingTextBehavior) attackerFloatingTextBehavior = self.GetComponent<AttackerFloatingTextBehavior>();
  damageDoneParam = StatPayload("Damage Done To Attackers");
  attackersKilledParam = StatPayload("Attackers Killed");
  // A kill counts as 1 every time, so this amount is set once; the damage payload gets its amount
  // on each hit.
  attackersKilledParam.Set(1, 1.0);
  bossesKilledParam = StatPayload("Bosses Killed");
  bossesKilledParam.Set(1, 1.0);
  attackerKilledParam = EventParam(EventValue{&self});
  experienceParam = EventParam(EventValue{0.0});
  subscriptions.Listen<&AttackerController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&AttackerController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void AttackerController::OnEnabled() {
  subscriptions.StartListening();
  // Paired with the removal in OnDisabled, so a pooled attacker does not gather one registration
  // per life.
  if (attackerHealthBehavior) attackerHealthBehavior->AddKilledListener<&AttackerController::AttackerKilled>(this);
}

void AttackerController::OnDisabled() {
  subscriptions.StopListening();
  if (attackerHealthBehavior) attackerHealthBehavior->RemoveKilledListeners(this);
  // The label hangs under nameTextParent, not under the attacker, so it has to be sent back
  // explicitly.
  ReturnBossName();
  // The slowing and freezing routines end with the attacker's activity; what they had left to
  // count down must not carry over into the next life of a pooled attacker.
  slowed = false;
  slowingDurationRemaining = 0.0f;
  slowingPower = 100.0f;
  frozen = false;
  freezingDurationRemaining = 0.0f;
}

int AttackerController::Health() const { return attackerHealthBehavior ? attackerHealthBehavior->Health() : 0; }

void AttackerController::Initialize(AttackerData* data, int newHealth, int damage, float newSpeed,
                                    SceneObject* newTarget) {
  // Pause events are not heard while disabled, so a flag left from the last life could be stale.
  gamePaused = false;
  if (attackerAnimationBehavior && data) attackerAnimationBehavior->Initialize(*data);
  attackerData = data;
  // Despawning leaves this true; without the reset, TakeDamage and OnTriggerContact would ignore
  // the new life.
  isDead = false;
  impactForce = {};
  if (attackerHealthBehavior) attackerHealthBehavior->SetHealth(newHealth);
  maxHealth = newHealth;
  target = newTarget;
  damageData = Damage{};
  damageData.damage = static_cast<double>(damage);
  speed = newSpeed;
  // Reads attackerData, so it has to follow that assignment. With no data the copies from the
  // previous life stay as they are.
  MakeBehaviorCopies();
  if (attackerVisualsBehavior && data) attackerVisualsBehavior->Initialize(*data);
  if (data && data->Type() == AttackerType::Boss && nameTextTemplate) {
    ReturnBossName();
    const Vector3 labelsAt = nameTextParent ? nameTextParent->Position() : Vector3{};
    SceneObject* label = SimplePool::Spawn(Spawnable(*nameTextTemplate), labelsAt, 0.0f);
    if (label) {
      // Kept inactive until its text, parent and position are set, so it is not active with an
      // earlier boss's name or place.
      label->SetActive(false);
      if (auto* text = label->GetComponent<Text>()) text->SetText(data->AttackerName());
      label->SetParent(nameTextParent);
      // Clear of the body, which grows with the kind's scale (0.3 units of radius at scale 1).
      bossNameOffset = {0.0f, 0.45f + 0.45f * data->Scale(), 0.0f};
      label->SetPosition(Object().Position() + bossNameOffset);
      label->SetActive(true);
      bossName = label;
      ShowBossHealth();
    }
    // Announced as it comes, over the top of the screen.
    EventManager::TriggerEvent(Event::OnFloatingMessageDispatched,
                               EventParam(EventValue(std::string("Boss incoming: ") + data->AttackerName())));
  } else {
    ReturnBossName();
  }
  if (target) Utilities::LookAt2D(Object(), target->Position().XY());
}

namespace {

// Makes current the authored behaviour's copy: the current copy when it is of the same variant,
// else one kept from an earlier kind, else a new one. Copies of other variants are kept, so a
// pooled attacker that has met every variant once allocates nothing on later lives. refresh
// turns a kept copy into the copy the authored behaviour makes; make builds a new one.
template <class Family, class Refresh, class Make, class Retire>
void CopyBehavior(const Family* authored, std::unique_ptr<Family>& current, std::vector<std::unique_ptr<Family>>& kept,
                  Refresh refresh, Make make, Retire retire) {
  // A kind without this behaviour leaves current empty, but the old copy is kept for a later kind.
  if (authored == nullptr) {
    if (current) {
      retire(*current);
      kept.push_back(std::move(current));
    }
    return;
  }
  if (current && refresh(*authored, *current)) return;
  if (current) {
    retire(*current);
    kept.push_back(std::move(current));
  }
  // refresh both tests the variant and resets the copy, so the first success is ready to use.
  // Going from variant A to B and back keeps A, makes B, then keeps B and finds A here.
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (refresh(*authored, **it)) {
      current = std::move(*it);
      // Removes the emptied slot, which the next search would otherwise dereference as null. The
      // erase invalidates the iterator, so the return has to follow at once.
      kept.erase(it);
      return;
    }
  }
  current = make(*authored);
}

}  // namespace

void AttackerController::MakeBehaviorCopies() {
  if (!attackerData) return;
  CopyBehavior<AttackBehaviorData>(
      attackerData->AttackBehavior(), attackBehavior, keptAttackBehaviors,
      [](const AttackBehaviorData& a, AttackBehaviorData& copy) { return a.CloneInto(copy); },
      [](const AttackBehaviorData& a) { return a.Clone(); }, [](AttackBehaviorData&) {});
  // Only the defence family does work on retirement: CleanUp runs before the copy is put aside.
  CopyBehavior<DefenseBehaviorData>(
      attackerData->DefenseBehavior(), defenseBehavior, keptDefenseBehaviors,
      [](const DefenseBehaviorData& d, DefenseBehaviorData& copy) { return d.CloneInto(copy); },
      [](const DefenseBehaviorData& d) { return d.Clone(); }, [](DefenseBehaviorData& copy) { copy.CleanUp(); });
  CopyBehavior<MovementBehaviorData>(
      attackerData->MovementBehavior(), movementBehavior, keptMovementBehaviors,
      [](const MovementBehaviorData& m, MovementBehaviorData& copy) { return m.ResetInto(copy); },
      [](const MovementBehaviorData& m) { return m.NewInstance(); }, [](MovementBehaviorData&) {});
}

void AttackerController::Update(float deltaTime) {
  if (gamePaused) return;
  // Only ranged copies attack from here; melee ones wait for OnTriggerContact.
  if (!frozen && attackBehavior && attackBehavior->GetAttackType() == AttackType::Ranged) {
    attackBehavior->Attack(Object(), target, damageData);
    // The attack may have been the attacker's last (a contact hit removes it).
    if (!IsActiveAndEnabled()) return;
  }
  if (!frozen && movementBehavior) {
    // slowingPower is the percentage of speed that remains: speed 2 at power 60 gives 1.2, and 100
    // is full pace.
    const float pace = slowed ? speed * slowingPower / 100.0f : speed;
    movementBehavior->SeekTarget(Object(), target, pace, deltaTime);
  }
  // Outside the frozen checks, so a frozen boss's bar still follows its health.
  if (bossName) {
    bossName->SetPosition(Object().Position() + bossNameOffset);
    ShowBossHealth();
  }
}

float AttackerController::HealthFraction() const {
  // Avoids dividing by zero. The clamp covers health below zero and health above the maximum,
  // which negative damage can cause; 30 of 120 gives 0.25.
  if (maxHealth <= 0) return 0.0f;
  return std::clamp(static_cast<float>(Health()) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void AttackerController::ShowBossHealth() {
  SceneObject* bar = bossName ? bossName->FindChild(bossHealthBarName) : nullptr;
  SceneObject* fillObject = bar ? bar->FindChild(bossHealthFillName) : nullptr;
  auto* fill = fillObject ? fillObject->GetComponent<ShapeRenderer>() : nullptr;
  if (!fill) return;
  // The bar empties from its right end.
  const float fraction = HealthFraction();
  fill->size.x = bossHealthBarWidth * fraction;
  // Moves the centre left by half the lost width, which holds the left end still: at a fraction of
  // 0.25 the centre is at -0.375 widths and the left end at -0.5.
  fill->offset.x = -0.5f * bossHealthBarWidth * (1.0f - fraction);
}

void AttackerController::OnTriggerContact(SceneObject& other) {
  if (isDead || !attackBehavior) return;
  // Targets are recognised by object name, so renaming either object stops contact attacks on it.
  if (other.Name() != "Shield" && other.Name() != "Redoubt") return;
  attackBehavior->Attack(Object(), &other, damageData);
}

bool AttackerController::TakeDamage(SceneObject* attacker, Damage receivedDamage, Vector2 impactDirection) {
  // Further hits on a dead attacker report it dead without texts, statistics or a second payout.
  if (isDead) return true;
  if (attackerData && attackerData->AttackerName().starts_with("Menacing") && receivedDamage.critical) {
    // Halves only the part of the critical above 100 percent: 250 becomes 175, and 100 stays 100.
    receivedDamage.criticalDamage = (receivedDamage.criticalDamage - 100.0f) * 0.5f + 100.0f;
  }
  if (attackerData && attackerData->damageTakenModifier) {
    receivedDamage.damageModifier += static_cast<double>(attackerData->damageTakenModifier->RuntimeValue);
  }
  // The defence gets the hit with both adjustments above already made, and its result replaces the
  // plain calculation.
  const double finalDamage =
      defenseBehavior ? defenseBehavior->TakeHit(attacker, Object(), receivedDamage) : receivedDamage.Calculate();
  if (attackerDropBehavior) {
    const Vector2 push = attackerDropBehavior->ApplyImpactForceToLoot(receivedDamage, impactDirection,
                                                                      attackerData ? attackerData->Health() : 1);
    // Stored before health is lowered, because AttackerKilled throws the loot with this force.
    impactForce = {push.x, push.y, 0.0f};
  }
  if (attackerFloatingTextBehavior) {
    // A splash hit that does nothing reads as immune, any other zero hit as reflected; a nonzero
    // result shows its number.
    if (finalDamage == 0.0 && receivedDamage.damageType == DamageType::Splash) {
      attackerFloatingTextBehavior->SpawnFloatingStatusText(immuneDamageString);
    } else if (finalDamage != 0.0) {
      attackerFloatingTextBehavior->SpawnFloatingDamageText(finalDamage, receivedDamage);
    } else {
      attackerFloatingTextBehavior->SpawnFloatingStatusText(reflectDamageString);
    }
  }
  if (receivedDamage.damageType == DamageType::Slowing) {
    // Hits add up: a second one 0.5 seconds after the first leaves 3.5 seconds. While slowed, a
    // new hit only lengthens the time; the first hit's power stays, and no second routine starts,
    // which would drain the shared timer twice as fast.
    slowingDurationRemaining += 2.0f;
    if (!slowed) {
      slowed = true;
      slowingPower = receivedDamage.slowingPower;
      StartRoutine(Slowing());
      if (attackerFloatingTextBehavior) attackerFloatingTextBehavior->SpawnFloatingStatusText(slowedDamageString);
    }
  }
  if (receivedDamage.damageType == DamageType::Freezing) {
    freezingDurationRemaining += freezingDuration ? freezingDuration->RuntimeValue : 0.0f;
    if (!frozen) {
      frozen = true;
      StartRoutine(Freezing());
      if (attackerFloatingTextBehavior) attackerFloatingTextBehavior->SpawnFloatingStatusText(frozenDamageString);
    }
  }
  if (attackerHealthBehavior) {
    attackerHealthBehavior->SetHealth(
        SaturatedDifference(attackerHealthBehavior->Health(), TruncatedDamage(finalDamage)));
  }
  // Reports the calculated damage, neither truncated nor limited to the health that was left.
  damageDoneParam.Set(1, finalDamage);
  EventManager::TriggerEvent(Event::OnStatChanged, damageDoneParam);
  if (attackerAnimationBehavior) attackerAnimationBehavior->AttackerWasHit();
  if (attackerAudioBehavior) attackerAudioBehavior->PlayTakeHitSound();
  return isDead;
}

TimedRoutine AttackerController::Slowing() {
  // Reads the shared timer afresh each frame, so time added by later hits extends this same
  // routine.
  while (slowingDurationRemaining > 0.0f) {
    slowingDurationRemaining -= GetTime().deltaTime;
    co_await WaitEndOfFrame{};
  }
  slowed = false;
  slowingDurationRemaining = 0.0f;
  slowingPower = 100.0f;
}

TimedRoutine AttackerController::Freezing() {
  // With 1 second left and frames of 0.25, four passes bring the timer to zero and the flag clears
  // after the fourth wait.
  while (freezingDurationRemaining > 0.0f) {
    freezingDurationRemaining -= GetTime().deltaTime;
    co_await WaitEndOfFrame{};
  }
  frozen = false;
  freezingDurationRemaining = 0.0f;
}

void AttackerController::AttackerKilled() {
  // Set before the events below, so a hit dealt in answer to one of them is ignored.
  isDead = true;
  slowed = false;
  frozen = false;
  if (attackerData && attackerDropBehavior) attackerDropBehavior->CalculateAndDropLoot(*attackerData, impactForce);
  if (attackerData && attackerData->TimesKilled()) attackerData->TimesKilled()->RuntimeValue += 1.0;
  AwardExperience();
  const bool boss = attackerData && attackerData->Type() == AttackerType::Boss;
  // A boss adds to the boss statistic alone, not to both.
  EventManager::TriggerEvent(Event::OnStatChanged, boss ? bossesKilledParam : attackersKilledParam);
  AnnounceKilled();
  if (attackerAnimationBehavior) attackerAnimationBehavior->AttackerDied();
  // Despawning and retiring the copy call CleanUp too, so it has to bear being called more than
  // once.
  if (defenseBehavior) defenseBehavior->CleanUp();
}

void AttackerController::AnnounceKilled() { EventManager::TriggerEvent(Event::OnAttackerKilled, attackerKilledParam); }

void AttackerController::AwardExperience() {
  if (!attackerData) return;
  double e = attackerData->ExperiencePerKill();
  // Doubled before use, so the floating text and the event carry the same amount: 3.5 becomes 7 in
  // both.
  if (doubleExperience && doubleExperience->RuntimeValue) e = e + e;
  if (attackerFloatingTextBehavior) attackerFloatingTextBehavior->SpawnFloatingExperienceText(static_cast<float>(e));
  experienceParam.Set(0, e);
  EventManager::TriggerEvent(Event::OnRedoubtGainedExperience, experienceParam);
}

void AttackerController::Despawn() {
  // Placed first, while the attacker still holds the position and rotation the decal is spawned
  // with.
  PlaceSplatDecal();
  DespawnWithoutSplat();
}

// Also removes an attacker that was not killed: no loot, experience or kill event comes from here.
void AttackerController::DespawnWithoutSplat() {
  isDead = true;
  slowed = false;
  frozen = false;
  if (defenseBehavior) defenseBehavior->CleanUp();
  ReturnBossName();
  SimplePool::Despawn(Object());
}

void AttackerController::PlaceSplatDecal() {
  if (!splatDecalTemplate) return;
  const Vector3 position = Object().Position();
  SceneObject* decal = SimplePool::Spawn(Spawnable(*splatDecalTemplate), position, Object().Rotation());
  if (!decal) return;
  // The picture is on the decal's first child. It is set on each use because a pooled decal may
  // show another kind's sprite.
  if (!decal->Children().empty() && attackerData) {
    if (auto* picture = decal->Children().front()->GetComponent<Image>())
      picture->SetSprite(attackerData->splatDecalSprite);
  }
  decal->SetPosition(position);
  decal->SetRotation(Random::Shared().Range(0.0f, 359.0f));
}

void AttackerController::ReturnBossName() {
  if (!bossName) return;
  SceneObject* label = bossName;
  // Cleared before the despawn, so repeated calls, as from DespawnWithoutSplat and then
  // OnDisabled, return the label only once.
  bossName = nullptr;
  SimplePool::Despawn(*label);
}

void AttackerController::OnGamePaused(const EventParam&) { gamePaused = true; }
void AttackerController::OnGameResumed(const EventParam&) { gamePaused = false; }

}  // namespace redoubt
