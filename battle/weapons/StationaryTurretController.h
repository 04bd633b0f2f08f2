#pragma once
// A turret that does not turn: it fires along its own facing on a fixed cadence whenever an
// attacker stands on that line.

#include <vector>

#include "battle/weapons/TurretController.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Physics2D.h"

namespace redoubt {

class EventParam;

class StationaryTurretController : public TurretController {
 public:
  struct Definition {
    TurretController::Definition turret;
    SceneObject* bulletOrigin = nullptr;
  };

  StationaryTurretController() = default;
  explicit StationaryTurretController(const Definition& definition)
      : TurretController(definition.turret), bulletOrigin(definition.bulletOrigin) {}

  // The nearest attacker on the firing line within attack range, or none.
  SceneObject* GetTarget();
  void Shoot(SceneObject* shotTarget);

  void OnGameReset(const EventParam& param);
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);

  SceneObject* bulletOrigin = nullptr;
  std::vector<RayHit> hits;
  // The auto-fire cadence: seconds left of the current wait (read from attackSpeed when each
  // wait starts), and whether the pause has stopped it. Resuming fires the pending shot at once.
  float waitRemaining = 0.0f;
  bool autoShootStopped = false;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void StartWait();

  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
};

}  // namespace redoubt
