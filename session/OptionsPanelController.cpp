/*
 * Carries settings between the panel's toggles and SettingData, in both directions. A change of a
 * toggle runs its handler, which stores the new value, applies it where something outside holds a
 * copy (debug overlay, number format, render pace) and then announces it through events. OpenPanel
 * goes the other way and fills the toggles from the settings, while a load event only refreshes
 * the render pace and the text size caption. Apart from that, Update watches the session for
 * failed saves and keeps the status line in step.
 */
#include "session/OptionsPanelController.h"

#include <iterator>
#include <string>

#include "core/EventManager.h"
#include "core/NumberFormatter.h"
#include "core/interfaces/IDebugOverlay.h"
#include "platform/RenderPace.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "session/GameController.h"
#include "session/SettingData.h"

namespace redoubt {

namespace {

// Callers pass the current setting as fallback, so a handler whose toggle is absent writes back
// the value already there and still announces.
bool StateOf(const Toggle* toggle, bool fallback) { return toggle ? toggle->IsOn() : fallback; }

}  // namespace

OptionsPanelController::OptionsPanelController(const Definition& definition)
    : settingData(definition.settingData),
      toggles(definition.toggles),
      debugOverlay(definition.debugOverlay),
      renderPace(definition.renderPace),
      session(definition.session),
      saveStatus(definition.saveStatus),
      textSizeLabel(definition.textSizeLabel) {}

void OptionsPanelController::OnCreated() {
  subscriptions.Listen<&OptionsPanelController::OnLoadSettings>(Event::OnLoadSettings, onLoadSettingsListener, this);
  // The bool sent with the event is dropped because the handler reads the toggle itself, which
  // lets the same method be called directly. The listener holds this, so the controller must be
  // alive whenever a toggle changes.
  auto bind = [this](Toggle* toggle, void (OptionsPanelController::*operation)()) {
    if (toggle) toggle->onValueChanged.AddListener([this, operation](bool) { (this->*operation)(); });
  };
  bind(toggles.sound, &OptionsPanelController::ToggleSound);
  bind(toggles.music, &OptionsPanelController::ToggleMusic);
  bind(toggles.powerSavingMode, &OptionsPanelController::TogglePowerSavingMode);
  bind(toggles.autoSave, &OptionsPanelController::ToggleAutoSave);
  bind(toggles.debugMode, &OptionsPanelController::ToggleDebugMode);
  bind(toggles.screenAlwaysOn, &OptionsPanelController::ToggleScreenAlwaysOn);
  bind(toggles.scientificNotation, &OptionsPanelController::ToggleScientificNotation);
  bind(toggles.damageText, &OptionsPanelController::ToggleDamageText);
  bind(toggles.pickupText, &OptionsPanelController::TogglePickupText);
  bind(toggles.experienceText, &OptionsPanelController::ToggleExperienceText);
  bind(toggles.hints, &OptionsPanelController::ToggleHints);
  bind(toggles.colourBlindPalette, &OptionsPanelController::ToggleColourBlindPalette);
}

void OptionsPanelController::OnEnabled() { subscriptions.StartListening(); }

void OptionsPanelController::OnDisabled() { subscriptions.StopListening(); }

void OptionsPanelController::OpenPanel() {
  // Showing the settings must not count as changing them, so no toggle handler runs here.
  auto show = [](Toggle* toggle, bool value) {
    if (toggle) toggle->SetIsOnWithoutNotify(value);
  };
  const SettingData& s = *settingData;
  show(toggles.sound, s.Sound());
  show(toggles.music, s.Music());
  show(toggles.powerSavingMode, s.PowerSavingMode());
  show(toggles.autoSave, s.AutoSave());
  show(toggles.debugMode, s.DebugMode());
  show(toggles.screenAlwaysOn, s.ScreenAlwaysOn());
  show(toggles.scientificNotation, s.ScientificNotation());
  show(toggles.damageText, s.DamageText());
  show(toggles.pickupText, s.PickupText());
  show(toggles.experienceText, s.ExperienceText());
  show(toggles.hints, s.Hints());
  show(toggles.colourBlindPalette, s.ColourBlindPalette());
  // The text size has no toggle; its caption is refreshed here instead.
  UpdateScreenLook();
  ShowSaveStatus();
  // Sent last, so listeners find the toggles and the status line already up to date. The parameter
  // is this panel's own object, which tells them which window opened.
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&Object())));
}

// Handlers call this after storing and applying the value, so listeners to either event read the
// new one. The request to save goes out before the news of the change.
void OptionsPanelController::Announce() {
  EventManager::TriggerEvent(Event::OnSaveSettings);
  EventManager::TriggerEvent(Event::OnChangeSettings);
}

void OptionsPanelController::ToggleSound() {
  settingData->Sound(StateOf(toggles.sound, settingData->Sound()));
  Announce();
}

void OptionsPanelController::ToggleMusic() {
  settingData->Music(StateOf(toggles.music, settingData->Music()));
  Announce();
}

void OptionsPanelController::ToggleDebugMode() {
  const bool on = StateOf(toggles.debugMode, settingData->DebugMode());
  settingData->DebugMode(on);
  // Both the link and the overlay behind it may be null; the setting is then still stored and
  // announced, and only the switch is left out.
  if (IDebugOverlay* overlay = debugOverlay ? debugOverlay->Get() : nullptr) overlay->SetDebugMode(on);
  Announce();
}

void OptionsPanelController::TogglePowerSavingMode() {
  settingData->PowerSavingMode(StateOf(toggles.powerSavingMode, settingData->PowerSavingMode()));
  Announce();
}

void OptionsPanelController::ToggleAutoSave() {
  settingData->AutoSave(StateOf(toggles.autoSave, settingData->AutoSave()));
  Announce();
}

void OptionsPanelController::ToggleScreenAlwaysOn() {
  settingData->ScreenAlwaysOn(StateOf(toggles.screenAlwaysOn, settingData->ScreenAlwaysOn()));
  UpdateScreenSleepTimeout();
  Announce();
}

void OptionsPanelController::ToggleScientificNotation() {
  const bool on = StateOf(toggles.scientificNotation, settingData->ScientificNotation());
  settingData->ScientificNotation(on);
  // The formatter's flag is shared state outside this panel, so it must change before Announce: a
  // listener that formats numbers in answer to the event then gets the new notation.
  NumberFormatter::ForceScientific = on;
  Announce();
}

void OptionsPanelController::ToggleDamageText() {
  settingData->DamageText(StateOf(toggles.damageText, settingData->DamageText()));
  Announce();
}

void OptionsPanelController::TogglePickupText() {
  settingData->PickupText(StateOf(toggles.pickupText, settingData->PickupText()));
  Announce();
}

void OptionsPanelController::ToggleExperienceText() {
  settingData->ExperienceText(StateOf(toggles.experienceText, settingData->ExperienceText()));
  Announce();
}

void OptionsPanelController::ToggleHints() {
  settingData->Hints(StateOf(toggles.hints, settingData->Hints()));
  Announce();
}

void OptionsPanelController::NextTextSize() {
  // The loop below looks for an exact match, so a stored size that is not in the list is first
  // brought to the nearest one.
  const int now = SettingData::NearestTextSize(settingData->TextSize());
  // The first size is the answer when nothing matches, which gives the wrap. At 100 the loop picks
  // 125 and at 125 it picks 150; at 150 it has already stopped, since the last size has no
  // successor, and next stays 100.
  int next = SettingData::kTextSizes[0];
  for (std::size_t i = 0; i + 1 < std::size(SettingData::kTextSizes); ++i) {
    if (SettingData::kTextSizes[i] == now) next = SettingData::kTextSizes[i + 1];
  }
  settingData->TextSize(next);
  UpdateScreenLook();
  Announce();
}

void OptionsPanelController::ToggleColourBlindPalette() {
  settingData->ColourBlindPalette(StateOf(toggles.colourBlindPalette, settingData->ColourBlindPalette()));
  UpdateScreenLook();
  Announce();
}

void OptionsPanelController::UpdateScreenLook() {
  // Only the size in use is rounded to a listed one; the stored setting is not rewritten here. A
  // size of 125 gives a textScale of 1.25 and the caption "Text Size: 125 %".
  const int percent = SettingData::NearestTextSize(settingData->TextSize());
  if (renderPace) {
    renderPace->textScale = static_cast<float>(percent) / 100.0f;
    renderPace->colourBlindPalette = settingData->ColourBlindPalette();
  }
  if (textSizeLabel) textSizeLabel->SetText("Text Size: " + std::to_string(percent) + " %");
}

// No setting is touched here, yet listeners get the change event as well as the save request.
void OptionsPanelController::SaveSettings() { Announce(); }

void OptionsPanelController::UpdateScreenSleepTimeout() {
  if (renderPace) renderPace->screenAlwaysOn = settingData->ScreenAlwaysOn();
}

void OptionsPanelController::Update(float) {
  // Compares with the failure last shown, so the line is rebuilt only when a failure appears, goes
  // away or names something else, not on each update.
  if (session && session->SaveFailure() != shownFailure) ShowSaveStatus();
}

void OptionsPanelController::ShowSaveStatus() {
  // Recorded before the check for a missing line. Otherwise a panel without one would differ from
  // the session on each Update and call this again every time.
  shownFailure = session ? session->SaveFailure() : std::nullopt;
  if (!saveStatus) return;
  saveStatus->Object().SetActive(shownFailure.has_value());
  if (shownFailure) {
    saveStatus->SetText("<color=red>The game cannot be saved</color> to " + *shownFailure +
                        "\nProgress since the last save is not kept yet; it tries again at every autosave.");
  }
}

void OptionsPanelController::OnLoadSettings(const EventParam&) {
  // The render pace holds copies of these settings, so a load has to push them again. There is no
  // Announce here, as it would ask for a save of what was just loaded.
  UpdateScreenSleepTimeout();
  UpdateScreenLook();
}

}  // namespace redoubt
