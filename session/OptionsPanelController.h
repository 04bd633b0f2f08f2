#pragma once
// The options panel: ten toggles, each changing one setting at once and writing the settings.
// Opening the panel shows the live settings on the toggles.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class SettingData;
class Toggle;

class OptionsPanelController : public Component {
 public:
  struct Toggles {
    Toggle* sound = nullptr;
    Toggle* music = nullptr;
    Toggle* powerSavingMode = nullptr;
    Toggle* autoSave = nullptr;
    Toggle* debugMode = nullptr;
    Toggle* screenAlwaysOn = nullptr;
    Toggle* scientificNotation = nullptr;
    Toggle* damageText = nullptr;
    Toggle* pickupText = nullptr;
    Toggle* experienceText = nullptr;
  };

  OptionsPanelController(SettingData& settingData, const Toggles& toggles);

  void OpenPanel();
  void ToggleSound();
  void ToggleMusic();
  void ToggleDebugMode();
  void TogglePowerSavingMode();
  void ToggleAutoSave();
  void ToggleScreenAlwaysOn();
  void ToggleScientificNotation();
  void ToggleDamageText();
  void TogglePickupText();
  void ToggleExperienceText();
  void SaveSettings();
  void UpdateScreenSleepTimeout();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLoadSettings(const EventParam& param);
  void Announce();

  SettingData* settingData;
  Toggles toggles;
  EventListener onLoadSettingsListener;
  EventSubscriptions subscriptions;
};

}  // namespace redoubt
