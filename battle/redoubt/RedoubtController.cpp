/*
 * Turns hits, game events and save loads into calls on the Redoubt's health, animation, audio,
 * level and visuals behaviors, skipping those that are null. A hit flows from TakeDamage into the
 * health setter; a health at or below 0 comes back through redoubtDestroyedDelegate to
 * RedoubtDestroyed, which sets isDestroyed. That flag then blocks further hits and repair until
 * OnResetGame clears it. Event listeners are set up in OnCreated and switched on and off with the
 * component, and the delegates are connected and released at the same moments.
 */
#include "battle/redoubt/RedoubtController.h"

#include <cmath>

#include "battle/redoubt/RedoubtAnimationBehavior.h"
#include "battle/redoubt/RedoubtAudioBehavior.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "battle/redoubt/RedoubtLevelBehavior.h"
#include "battle/redoubt/RedoubtSaveGameBehavior.h"
#include "battle/redoubt/RedoubtVisualsBehavior.h"
#include "battle/weapons/RotatingTurretController.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "platform/SceneObject.h"

namespace redoubt {

RedoubtController::RedoubtController(const Definition& definition)
    : redoubtHealthBehavior(definition.redoubtHealthBehavior),
      redoubtAnimationBehavior(definition.redoubtAnimationBehavior),
      redoubtAudioBehavior(definition.redoubtAudioBehavior),
      redoubtSaveGameBehavior(definition.redoubtSaveGameBehavior),
      redoubtLevelBehavior(definition.redoubtLevelBehavior),
      redoubtVisualsBehavior(definition.redoubtVisualsBehavior),
      singleBarrelTurretController(definition.singleBarrelTurretController),
      doubleBarrelTurretController(definition.doubleBarrelTurretController),
      redoubtDefense(definition.redoubtDefense) {}

void RedoubtController::OnCreated() {
  subscriptions.Listen<&RedoubtController::OnNewGameStarted>(Event::OnNewGameStarted, onNewGameStartedListener, this);
  subscriptions.Listen<&RedoubtController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&RedoubtController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&RedoubtController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&RedoubtController::OnUnitSpawned>(Event::OnUnitSpawned, onUnitSpawnedListener, this);
}

void RedoubtController::OnEnabled() {
  subscriptions.StartListening();
  if (redoubtHealthBehavior) {
    // The lambda holds a raw this, so the returned handler is kept for OnDisabled to remove it
    // again.
    redoubtDestroyedHandler = redoubtHealthBehavior->redoubtDestroyedDelegate.AddListener([this] { RedoubtDestroyed(); });
  }
  if (redoubtSaveGameBehavior) {
    saveGameLoadedHandler = redoubtSaveGameBehavior->saveGameLoadedDelegate.AddListener([this] { OnSaveGameLoaded(); });
  }
}

void RedoubtController::OnDisabled() {
  subscriptions.StopListening();
  if (redoubtHealthBehavior) redoubtHealthBehavior->redoubtDestroyedDelegate.RemoveListener(redoubtDestroyedHandler);
  if (redoubtSaveGameBehavior) redoubtSaveGameBehavior->saveGameLoadedDelegate.RemoveListener(saveGameLoadedHandler);
}

void RedoubtController::Update(float deltaTime) {
  // Repair waits during a pause and ends with the fall; otherwise health could climb back above 0
  // while isDestroyed is still set.
  if (!gamePaused && !isDestroyed && redoubtHealthBehavior) redoubtHealthBehavior->RegenerateHealth(deltaTime);
}

bool RedoubtController::TakeDamage(SceneObject*, Damage damageData, Vector2) {
  if (isDestroyed) return true;
  const double defense = redoubtDefense ? static_cast<double>(redoubtDefense->RuntimeValue) : 0.0;
  // Defence comes off before Calculate and stops at 0, so strong armour does not turn a hit into a
  // negative one: damage 12 against defence 5 leaves 7, damage 3 leaves 0. The reduced figure
  // stays in damageData, so the floating text receives it too.
  damageData.damage = std::max(0.0, damageData.damage - defense);
  const double amount = std::trunc(damageData.Calculate());
  if (redoubtHealthBehavior) {
    const int health = redoubtHealthBehavior->Health();
    // A hit at or beyond the int range destroys; the difference is worked out wide so that it
    // cannot wrap round to a large positive health.
    int newHealth = health;
    // NaN fails every range test below and would reach the integer cast, which is undefined for
    // it, so it is caught first and leaves health as it was.
    if (std::isnan(amount)) {
      newHealth = health;
    } else if (amount >= 2147483648.0) {
      // Health 40 becomes 0, while a health already below 0 keeps its value.
      newHealth = std::min(health, 0);
    } else if (amount <= -2147483648.0) {
      newHealth = health;  // a "heal" beyond range is not a hit
    } else {
      // Health 5 and amount 13 give -8; a result below 0 is stored as it is.
      const long long wide = static_cast<long long>(health) - static_cast<long long>(amount);
      newHealth = static_cast<int>(std::clamp(wide, -2147483648LL, 2147483647LL));
    }
    // Written even when the value is unchanged. At or below 0 this call runs RedoubtDestroyed
    // before it returns, which is why isDestroyed can be returned below as the result of this very
    // hit.
    redoubtHealthBehavior->Health(newHealth);
  }
  if (redoubtAnimationBehavior) redoubtAnimationBehavior->RedoubtWasHit();
  if (redoubtAudioBehavior) redoubtAudioBehavior->PlayTakeHitSound();
  if (redoubtVisualsBehavior) redoubtVisualsBehavior->SpawnFloatingText(damageData);
  return isDestroyed;
}

void RedoubtController::RedoubtDestroyed() {
  isDestroyed = true;
  if (redoubtAnimationBehavior) redoubtAnimationBehavior->RedoubtDestructed();
  // At most one turret is paused: the single barrel one if it is active in the hierarchy, else the
  // double barrel one.
  if (singleBarrelTurretController && singleBarrelTurretController->Object().ActiveInHierarchy()) {
    singleBarrelTurretController->PauseTurretOnRedoubtDestruction();
  } else if (doubleBarrelTurretController && doubleBarrelTurretController->Object().ActiveInHierarchy()) {
    doubleBarrelTurretController->PauseTurretOnRedoubtDestruction();
  }
}

void RedoubtController::OnSaveGameLoaded() {
  if (redoubtLevelBehavior) redoubtLevelBehavior->UpdateExperienceToReachNextLevel();
}

void RedoubtController::OnNewGameStarted(const EventParam&) {
  if (redoubtLevelBehavior) redoubtLevelBehavior->UpdateExperienceToReachNextLevel();
}

void RedoubtController::OnGamePaused(const EventParam&) { gamePaused = true; }

void RedoubtController::OnGameResumed(const EventParam&) { gamePaused = false; }

void RedoubtController::OnResetGame(const EventParam&) {
  // Cleared before health is refilled, because the health setter may itself set the flag again
  // through the delegate.
  isDestroyed = false;
  if (redoubtAnimationBehavior) redoubtAnimationBehavior->ResetAnimation();
  if (redoubtLevelBehavior) redoubtLevelBehavior->ResetLevelAndExperience();
  if (redoubtHealthBehavior) redoubtHealthBehavior->ResetHealth();
  for (const ObjectHandle& unit : units) {
    // A handle may outlive its object; those that no longer resolve are skipped.
    if (SceneObject* object = unit.Get()) SimplePool::Despawn(*object);
  }
  units.clear();
}

void RedoubtController::OnUnitSpawned(const EventParam& param) {
  const auto* unit = param.TryGet<SceneObject*>(0);
  // Covers both a missing argument and a null object. Nothing here takes a single unit out again,
  // so the list grows until the next reset.
  if (unit && *unit) units.push_back((*unit)->Handle());
}

}  // namespace redoubt
