#pragma once
// Flashes a list entry when its purchase goes through, with the purchase sound. The animator
// keeps its state while the entry is hidden, so a flash is not cut short by switching tabs.

#include <string>

#include "platform/Component.h"

namespace redoubt {

class Animator;
class SoundData;

class ListItemAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* listItemAnimator = nullptr;
    std::string animListItemFlashParameter = "List Item Flash";
    SoundData* purchaseSound = nullptr;  // none: the flash is silent
  };

  ListItemAnimationBehavior() = default;
  explicit ListItemAnimationBehavior(const Definition& definition)
      : listItemAnimator(definition.listItemAnimator),
        animListItemFlashParameter(definition.animListItemFlashParameter),
        purchaseSound(definition.purchaseSound) {}

  void OnButtonClicked();

  Animator* listItemAnimator = nullptr;
  std::string animListItemFlashParameter = "List Item Flash";
  int animListItemFlashID = 0;
  SoundData* purchaseSound = nullptr;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace redoubt
