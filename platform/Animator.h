#pragma once
// Plays named animation states with authored clip lengths and calls back when a clip ends.

#include "platform/Component.h"

namespace redoubt {

class Animator : public Component {
 public:
  // Advances the current clip by deltaTime times the playback speed; fires clip-end callbacks.
  void Advance(float deltaTime);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
