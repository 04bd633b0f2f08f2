/*
 * Declares the component that holds the Redoubt's run state and links its behaviors together.
 * Callers reach it through IDamageable, while game events and the two delegates reach it through
 * the public On... methods and RedoubtDestroyed. The behaviors and turrets are raw pointers that
 * it uses but does not delete, so they must stay valid as long as it does.
 */
#pragma once
// The Redoubt at the centre of the battlefield: takes hits after its defence, repairs, falls and
// resets the run at the end of its destruction.

#include <vector>

#include "battle/combat/IDamageable.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/ObjectHandle.h"

namespace redoubt {

class DoubleBarrelTurretController;
class EventParam;
class IntVariable;
class RedoubtAnimationBehavior;
class RedoubtAudioBehavior;
class RedoubtHealthBehavior;
class RedoubtLevelBehavior;
class RedoubtSaveGameBehavior;
class RedoubtVisualsBehavior;
class SingleBarrelTurretController;

class RedoubtController : public Component, public IDamageable {
 public:
  // Bundles the links for the constructor, which copies them one by one; a new link needs a field
  // here, one in the class and an initializer.
  struct Definition {
    RedoubtHealthBehavior* redoubtHealthBehavior = nullptr;
    RedoubtAnimationBehavior* redoubtAnimationBehavior = nullptr;
    RedoubtAudioBehavior* redoubtAudioBehavior = nullptr;
    RedoubtSaveGameBehavior* redoubtSaveGameBehavior = nullptr;
    RedoubtLevelBehavior* redoubtLevelBehavior = nullptr;
    RedoubtVisualsBehavior* redoubtVisualsBehavior = nullptr;
    SingleBarrelTurretController* singleBarrelTurretController = nullptr;
    DoubleBarrelTurretController* doubleBarrelTurretController = nullptr;
    IntVariable* redoubtDefense = nullptr;  // may be none: no defence
  };

  RedoubtController() = default;
  explicit RedoubtController(const Definition& definition);

  // Returns true if the Redoubt is down after the hit, including when it was down before. Attacker
  // and impact direction do not affect the result.
  bool TakeDamage(SceneObject* attacker, Damage damageData, Vector2 impactDirection) override;
  bool IsDestroyed() const { return isDestroyed; }

  void RedoubtDestroyed();
  void OnSaveGameLoaded();

  void OnNewGameStarted(const EventParam& param);
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnResetGame(const EventParam& param);
  void OnUnitSpawned(const EventParam& param);

  // Units spawned since the last reset, held as handles so that one already gone can be told apart
  // when OnResetGame despawns the rest.
  std::vector<ObjectHandle> units;
  // Stops repair only; TakeDamage does not look at it.
  bool gamePaused = false;
  // Set by RedoubtDestroyed and cleared by OnResetGame.
  bool isDestroyed = false;
  RedoubtHealthBehavior* redoubtHealthBehavior = nullptr;
  RedoubtAnimationBehavior* redoubtAnimationBehavior = nullptr;
  RedoubtAudioBehavior* redoubtAudioBehavior = nullptr;
  RedoubtSaveGameBehavior* redoubtSaveGameBehavior = nullptr;
  RedoubtLevelBehavior* redoubtLevelBehavior = nullptr;
  RedoubtVisualsBehavior* redoubtVisualsBehavior = nullptr;
  SingleBarrelTurretController* singleBarrelTurretController = nullptr;
  DoubleBarrelTurretController* doubleBarrelTurretController = nullptr;
  IntVariable* redoubtDefense = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  EventSubscriptions subscriptions;
  EventListener onNewGameStartedListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onResetGameListener;
  EventListener onUnitSpawnedListener;
  // Tokens from AddListener, valid between OnEnabled and OnDisabled and needed to remove the same
  // listeners.
  int redoubtDestroyedHandler = 0;
  int saveGameLoadedHandler = 0;
};

}  // namespace redoubt
