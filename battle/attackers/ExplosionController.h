#pragma once
// The blast an exploding attacker leaves: shown for its time to live, then back to its pool.

#include "platform/Component.h"

namespace redoubt {

class ExplosionController : public Component {
 public:
  ExplosionController() = default;

  float timeToLive = 4.0f;
  float remainingTimeToLive = 0.0f;

 protected:
  void OnEnabled() override;
  void Update(float deltaTime) override;
};

}  // namespace redoubt
