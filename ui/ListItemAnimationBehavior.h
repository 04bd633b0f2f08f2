#pragma once
// Flashes a list entry when its button is tapped. The animator keeps its state while the entry
// is hidden, so a flash is not cut short by switching tabs.

#include <string>

#include "platform/Component.h"

namespace redoubt {

class Animator;

class ListItemAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* listItemAnimator = nullptr;
    std::string animListItemFlashParameter = "List Item Flash";
  };

  ListItemAnimationBehavior() = default;
  explicit ListItemAnimationBehavior(const Definition& definition)
      : listItemAnimator(definition.listItemAnimator),
        animListItemFlashParameter(definition.animListItemFlashParameter) {}

  void OnButtonClicked();

  Animator* listItemAnimator = nullptr;
  std::string animListItemFlashParameter = "List Item Flash";
  int animListItemFlashID = 0;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace redoubt
