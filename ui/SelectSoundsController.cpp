/*
 * Walks the interface tree depth first and adds a sound-playing controller to each button or
 * toggle that lacks one; an object that already has its controller keeps it, so a second walk adds
 * nothing.
 */
#include "ui/SelectSoundsController.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/ButtonController.h"
#include "ui/ToggleButtonController.h"

namespace redoubt {

void SelectSoundsController::OnFirstFrame() {
  // Starting at the parent covers this object's siblings and all they contain; without a parent,
  // only its own subtree is walked.
  SceneObject* root = Object().Parent() ? Object().Parent() : &Object();
  BindUnder(*root);
}

void SelectSoundsController::Bind(SceneObject& object, SoundData* buttonSound, SoundData* toggleSound) {
  if (auto* button = object.GetComponent<Button>(); button && !object.GetComponent<ButtonController>()) {
    object.AddComponent<ButtonController>(ButtonController::Definition{.button = button, .selectSoundData = buttonSound});
  }
  if (auto* toggle = object.GetComponent<Toggle>(); toggle && !object.GetComponent<ToggleButtonController>()) {
    object.AddComponent<ToggleButtonController>(
        ToggleButtonController::Definition{.toggle = toggle, .selectSoundData = toggleSound});
  }
}

void SelectSoundsController::BindUnder(SceneObject& root) const {
  Bind(root, buttonSelectSound, toggleSelectSound);
  for (SceneObject* child : root.Children()) BindUnder(*child);
}

}  // namespace redoubt
