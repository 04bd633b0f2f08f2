/*
 * Ties a Toggle's click to a sound and its change of value to the label's colour, through two
 * separate listeners, so OnValueChanged itself plays nothing.
 */
#include "ui/ToggleButtonController.h"

#include "battle/combat/SoundData.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace redoubt {

void ToggleButtonController::OnCreated() {
  if (!toggle) toggle = Object().GetComponent<Toggle>();
  // With no Toggle given or found, no listener is added.
  if (!toggle) return;
  toggle->onClick.AddListener([this] { OnClick(); });
  toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void ToggleButtonController::OnClick() {
  if (selectSoundData) selectSoundData->Play();
}

void ToggleButtonController::OnValueChanged(bool isOn) {
  if (labelText) labelText->SetColor(isOn ? selectedTextColor : normalTextColor);
}

}  // namespace redoubt
