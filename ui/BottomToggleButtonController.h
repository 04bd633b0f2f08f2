#pragma once
// A button of the bottom menu bar: a toggle button whose animation follows its state ("Is On"),
// and which is sent back to its "Normal" look when it turns off.

#include "ui/ToggleButtonController.h"

namespace redoubt {

class Animator;

class BottomToggleButtonController : public ToggleButtonController {
 public:
  static constexpr const char* isOnParameter = "Is On";
  static constexpr const char* normalTrigger = "Normal";

  struct Definition {
    ToggleButtonController::Definition button{};
    Animator* animator = nullptr;
  };

  BottomToggleButtonController() = default;
  explicit BottomToggleButtonController(const Definition& definition)
      : ToggleButtonController(definition.button), animator(definition.animator) {}

  Animator* animator = nullptr;

 protected:
  void OnValueChanged(bool isOn) override;
};

}  // namespace redoubt
