#pragma once
// The shield's animation triggers: a hit and the start of recharging after a collapse.

#include <string>

#include "platform/Component.h"

namespace redoubt {

class Animator;

class RedoubtShieldAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* animator = nullptr;
  };

  RedoubtShieldAnimationBehavior() = default;
  explicit RedoubtShieldAnimationBehavior(const Definition& definition) : _animator(definition.animator) {}

  void SetupAnimationIDs();
  void ShieldWasHit();
  void ShieldStartedRecharging();

  Animator* _animator = nullptr;
  std::string animTakeHitParameter = "Take Hit";
  int animTakeHitID = 0;
  std::string animStartShieldRechargingParameter = "Start Shield Recharging";
  int animStartShieldRechargingID = 0;

 protected:
  void OnCreated() override { SetupAnimationIDs(); }
};

}  // namespace redoubt
