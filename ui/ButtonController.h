#pragma once
// Plays the select sound on every click of its button.

#include "platform/Component.h"

namespace redoubt {

class Button;
class SoundData;

class ButtonController : public Component {
 public:
  struct Definition {
    Button* button = nullptr;  // none: the Button on the controller's object
    SoundData* selectSoundData = nullptr;
  };

  ButtonController() = default;
  explicit ButtonController(const Definition& definition)
      : button(definition.button), selectSoundData(definition.selectSoundData) {}

  Button* button = nullptr;
  SoundData* selectSoundData = nullptr;

 protected:
  void OnFirstFrame() override;
};

}  // namespace redoubt
