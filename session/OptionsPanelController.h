#pragma once
// The options panel: toggles and a text size button, each changing one setting at once and
// writing the settings.
// Opening the panel shows the live settings on the toggles, and, while the game cannot be
// saved, a line that says so and names the file.

#include <optional>
#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/module/ModuleLinks.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class GameController;
class IDebugOverlay;
class SettingData;
class Text;
class Toggle;
struct RenderPace;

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
    Toggle* hints = nullptr;  // the first minutes' hints
    Toggle* colourBlindPalette = nullptr;
  };

  // The settings the panel changes (required), its toggles (each may be absent), and what the
  // settings switch outside the session.
  struct Definition {
    SettingData* settingData = nullptr;
    Toggles toggles{};
    const Later<IDebugOverlay>* debugOverlay = nullptr;  // shown and hidden with debug mode
    RenderPace* renderPace = nullptr;                    // keeps the screen awake when asked
    const GameController* session = nullptr;             // whose failed saves the panel reports
    Text* saveStatus = nullptr;                          // the line that reports them; may be none
    Text* textSizeLabel = nullptr;                       // the text size button's caption; may be none
  };

  explicit OptionsPanelController(const Definition& definition);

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
  void ToggleHints();
  // The next text size of 100, 125 and 150 %, after 150 back to 100.
  void NextTextSize();
  void ToggleColourBlindPalette();
  void SaveSettings();
  void UpdateScreenSleepTimeout();
  // Hands the text size and palette to the front end and shows the size on its button.
  void UpdateScreenLook();
  // Shows or hides the failed-save line; the panel also keeps it current while it is open.
  void ShowSaveStatus();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void OnLoadSettings(const EventParam& param);
  void Announce();

  SettingData* settingData;
  Toggles toggles;
  const Later<IDebugOverlay>* debugOverlay;
  RenderPace* renderPace;
  const GameController* session;
  Text* saveStatus;
  Text* textSizeLabel;
  std::optional<std::string> shownFailure;
  EventSubscriptions subscriptions;
  EventListener onLoadSettingsListener;
};

}  // namespace redoubt
