#pragma once
// A splat on the ground where an attacker was removed; it lies for five seconds of unpaused
// time and goes back to its pool.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;

class DecalController : public Component {
 public:
  static constexpr float duration = 5.0f;

  DecalController() = default;

  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);

  bool gamePaused = false;
  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  TimedRoutine Lifetime();
};

}  // namespace redoubt
