/*
 * Keeps the live settings and the settings file in step. The file is read into settingSaveData on
 * the first frame, or by the first save if that comes sooner, and settingControllerHasStarted
 * records that this has happened. LoadSettings copies that record into the asset and the purchase
 * multiplier and announces the result; SaveSettings copies the values back into the same record
 * and writes it.
 */
#include "session/SettingController.h"

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "session/SaveSystem.h"
#include "session/SettingData.h"

namespace redoubt {

SettingController* SettingController::instance = nullptr;

SettingController::SettingController(const Definition& definition)
    : settingData(definition.settingData),
      purchaseMultiplier(definition.purchaseMultiplier),
      saveLocation(definition.saveLocation) {}

// Clears the pointer only if it still names this controller, so destroying an older one after a
// newer one was created leaves the newer one reachable.
SettingController::~SettingController() {
  if (instance == this) instance = nullptr;
}

void SettingController::OnCreated() {
  instance = this;
  subscriptions.Listen<&SettingController::OnSaveSettings>(Event::OnSaveSettings, onSaveSettingsListener, this);
}

void SettingController::OnEnabled() { subscriptions.StartListening(); }

void SettingController::OnDisabled() { subscriptions.StopListening(); }

namespace {

// Drops empty pieces: ",a,,b" gives "a" and "b", and an empty text gives no names.
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t comma = text.find(',', start);
    // The last name has no comma after it, so the end of the text stands in for one; start then
    // moves past the end and the loop stops.
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

// The reverse of SplitNames, provided no name contains a comma: the name "a,b" would come back as
// two.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ',';
    text += name;
  }
  return text;
}

}  // namespace

void SettingController::OnFirstFrame() {
  // A save requested before the first frame has already read the file.
  if (settingControllerHasStarted) return;
  // Set before the settings are announced, so a listener that saves in response writes the file
  // instead of reading it again.
  settingControllerHasStarted = true;
  settingSaveData = SaveSystem::LoadSettingsJson(saveLocation);
  LoadSettings();
}

// Reads no file itself: settingSaveData must already hold what the file said.
void SettingController::LoadSettings() {
  SettingData& s = *settingData;
  const SettingSaveData& f = settingSaveData;
  s.Sound(f.sound);
  s.Music(f.music);
  s.DebugMode(f.debugMode);
  s.PowerSavingMode(f.powerSavingMode);
  s.AutoSave(f.autoSave);
  s.ScreenAlwaysOn(f.screenAlwaysOn);
  s.RedoubtRangeDisplayMode(f.redoubtRangeDisplayMode);
  s.ScientificNotation(f.scientificNotation);
  s.CameraZoom(f.cameraZoom);
  s.DamageText(f.damageText);
  s.PickupText(f.pickupText);
  s.ExperienceText(f.experienceText);
  s.CameraZoomSet(f.cameraZoomSet);
  s.Hints(f.hints);
  s.HintsShown(SplitNames(f.hintsShown));
  // The file may hold any number, so it is snapped to an offered size: 140 becomes 150, and 200
  // becomes 150 too.
  s.TextSize(SettingData::NearestTextSize(f.textSize));
  s.ColourBlindPalette(f.colourBlindPalette);
  purchaseMultiplier->RuntimeValue = f.purchaseMultiplier;
  // Set before the events below, so listeners that format numbers in response already use the
  // chosen notation.
  NumberFormatter::ForceScientific = s.ScientificNotation();
  EventManager::TriggerEvent(Event::OnLoadSettings, EventParam(EventValue(static_cast<DataAsset*>(settingData))));
  EventManager::TriggerEvent(Event::OnChangeSettings);
}

void SettingController::OnSaveSettings(const EventParam&) { SaveSettings(); }

void SettingController::SaveSettings() {
  if (!settingControllerHasStarted) {
    // Nothing unread may be overwritten: take in the file before writing it.
    settingSaveData = SaveSystem::LoadSettingsJson(saveLocation);
    LoadSettings();
    settingControllerHasStarted = true;
  }
  const SettingData& s = *settingData;
  SettingSaveData& f = settingSaveData;
  f.sound = s.Sound();
  f.music = s.Music();
  f.debugMode = s.DebugMode();
  f.powerSavingMode = s.PowerSavingMode();
  f.autoSave = s.AutoSave();
  f.screenAlwaysOn = s.ScreenAlwaysOn();
  f.redoubtRangeDisplayMode = s.RedoubtRangeDisplayMode();
  f.scientificNotation = s.ScientificNotation();
  f.cameraZoom = s.CameraZoom();
  f.damageText = s.DamageText();
  f.pickupText = s.PickupText();
  f.experienceText = s.ExperienceText();
  f.cameraZoomSet = s.CameraZoomSet();
  f.hints = s.Hints();
  f.hintsShown = JoinNames(s.HintsShown());
  f.textSize = s.TextSize();
  f.colourBlindPalette = s.ColourBlindPalette();
  // The multiplier lives in a variable of its own and not in SettingData, so it is copied
  // separately here and in LoadSettings.
  f.purchaseMultiplier = purchaseMultiplier->RuntimeValue;
  SaveSystem::SaveSettingsJson(f, saveLocation);
}

}  // namespace redoubt
