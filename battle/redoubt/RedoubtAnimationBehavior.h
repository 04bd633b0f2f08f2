#pragma once
// The Redoubt's animation: a hit, its destruction (whose end resets the run) and back to idle.

#include <string>

#include "platform/Component.h"

namespace redoubt {

class Animator;

class RedoubtAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* redoubtAnimator = nullptr;
  };

  RedoubtAnimationBehavior() = default;
  explicit RedoubtAnimationBehavior(const Definition& definition) : redoubtAnimator(definition.redoubtAnimator) {}

  void RedoubtWasHit();
  void RedoubtDestructed();
  // The end of the destruct animation: the run is over.
  void OnDestructAnimationFinished();
  // Back to standing after a reset, with no hit left pending.
  void ResetAnimation();

  Animator* redoubtAnimator = nullptr;
  std::string animTakeHitParameter = "Take Hit";
  std::string animDestructParameter = "Destruct";
  int animTakeHitID = 0;
  int animDestructID = 0;

 protected:
  void OnCreated() override;

 private:
  int clipEndHandler = 0;
};

}  // namespace redoubt
