#pragma once
// The attacker's animation player: walking pace from the kind's speed, the take-hit and die
// triggers, and standing still while the game is paused.

#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class Animator;
class AttackerData;
class EventParam;

class AttackerAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* animator = nullptr;  // none: the Animator on the same object
  };

  AttackerAnimationBehavior() = default;
  explicit AttackerAnimationBehavior(const Definition& definition) : animator(definition.animator) {}

  void Initialize(const AttackerData& attackerData);
  void AttackerWasHit();
  void AttackerDied();

  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);

  Animator* animator = nullptr;
  float movementAnimationSpeed = 0.0f;
  std::string animTakeHitParameter = "Take Hit";
  std::string animDieParameter = "Die";
  int animTakeHitHash = 0;
  int animDieHash = 0;
  int movementSpeedHash = 0;
  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
