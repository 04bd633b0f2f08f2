/*
 * Turns loaded settings into the overlay's visibility and button clicks into the scene's time
 * scale; the settings event is followed only while the component is enabled, whereas the click
 * handlers are added once, at creation.
 */
#include "diagnostics/DebugController.h"

#include "core/EventParam.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "session/SettingData.h"

namespace redoubt {

DebugController::DebugController(const Definition& definition)
    : debugText(definition.debugText),
      button1(definition.button1),
      button2(definition.button2),
      button5(definition.button5) {}

void DebugController::OnCreated() {
  subscriptions.Listen<&DebugController::OnLoadSettings>(Event::OnLoadSettings, onLoadSettingsListener, this);
  if (button1) button1->onClick.AddListener([this] { Button1(); });
  if (button2) button2->onClick.AddListener([this] { Button2(); });
  if (button5) button5->onClick.AddListener([this] { Button5(); });
}

void DebugController::OnEnabled() { subscriptions.StartListening(); }

void DebugController::OnDisabled() { subscriptions.StopListening(); }

void DebugController::OnLoadSettings(const EventParam& param) {
  // An event that carries no SettingData at index 0 leaves the overlay as it is.
  if (const auto* settings = param.GetAsset<SettingData>(0)) SetDebugMode(settings->DebugMode());
}

// Switches the parts one by one, not this component's own object, so hiding them does not end the
// settings subscription; the time scale keeps its last value.
void DebugController::SetDebugMode(bool on) {
  if (debugText) debugText->SetActive(on);
  for (Button* button : {button1, button2, button5}) {
    if (button) button->Object().SetActive(on);
  }
}

void DebugController::SetTimeScale(float scale) { GetScene().GetTime().timeScale = scale; }

void DebugController::Button1() { SetTimeScale(1.0f); }
void DebugController::Button2() { SetTimeScale(2.0f); }
void DebugController::Button5() { SetTimeScale(5.0f); }

}  // namespace redoubt
