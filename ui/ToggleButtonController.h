#pragma once
// A toggle button of a tab bar: a click plays the select sound, and every change of state colours
// the label, selected when on and normal when off.

#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class SoundData;
class Text;
class Toggle;

class ToggleButtonController : public Component {
 public:
  struct Definition {
    Text* labelText = nullptr;  // may be absent: nothing is coloured
    Toggle* toggle = nullptr;   // none: the Toggle on the controller's object
    Color normalTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color selectedTextColor{1.0f, 0.8f, 0.2f, 1.0f};
    SoundData* selectSoundData = nullptr;
  };

  ToggleButtonController() = default;
  explicit ToggleButtonController(const Definition& definition)
      : labelText(definition.labelText),
        toggle(definition.toggle),
        normalTextColor(definition.normalTextColor),
        selectedTextColor(definition.selectedTextColor),
        selectSoundData(definition.selectSoundData) {}

  Text* labelText = nullptr;
  Toggle* toggle = nullptr;
  Color normalTextColor;
  Color selectedTextColor;
  SoundData* selectSoundData = nullptr;

 protected:
  // Bound on creation, so a state set before the first frame (the first tab selected while the
  // menu builds) is shown too.
  void OnCreated() override;
  virtual void OnValueChanged(bool isOn);
  void OnClick();
};

}  // namespace redoubt
