#pragma once
// Gives every button and toggle of the interface its select sound: on its first frame, when
// every module has built its part, each Button under its object that has no ButtonController
// gets one with the button sound, and each Toggle without a ToggleButtonController one with the
// toggle sound. Entries made later from templates are given theirs by their templates.

#include "platform/Component.h"

namespace redoubt {

class SceneObject;
class SoundData;

class SelectSoundsController : public Component {
 public:
  struct Definition {
    SoundData* buttonSelectSound = nullptr;
    SoundData* toggleSelectSound = nullptr;
  };

  SelectSoundsController() = default;
  explicit SelectSoundsController(const Definition& definition)
      : buttonSelectSound(definition.buttonSelectSound), toggleSelectSound(definition.toggleSelectSound) {}

  // Binds the sounds under root (its own object's parent when called on the first frame).
  void BindUnder(SceneObject& root) const;
  // Gives the Button or Toggle on object (if any) its sound, unless it has its controller already.
  static void Bind(SceneObject& object, SoundData* buttonSelectSound, SoundData* toggleSelectSound);

  SoundData* buttonSelectSound = nullptr;
  SoundData* toggleSelectSound = nullptr;

 protected:
  void OnFirstFrame() override;
};

}  // namespace redoubt
