#pragma once
// The live device preferences while the game runs. SettingController fills it from the
// settings file and writes it back; readers use it directly or react to OnChangeSettings.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class SettingData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  bool Sound() const { return sound; }
  void Sound(bool value) { sound = value; }
  bool Music() const { return music; }
  void Music(bool value) { music = value; }
  bool DebugMode() const { return debugMode; }
  void DebugMode(bool value) { debugMode = value; }
  bool PowerSavingMode() const { return powerSavingMode; }
  void PowerSavingMode(bool value) { powerSavingMode = value; }
  bool AutoSave() const { return autoSave; }
  void AutoSave(bool value) { autoSave = value; }
  bool ScreenAlwaysOn() const { return screenAlwaysOn; }
  void ScreenAlwaysOn(bool value) { screenAlwaysOn = value; }
  int RedoubtRangeDisplayMode() const { return redoubtRangeDisplayMode; }
  void RedoubtRangeDisplayMode(int value) { redoubtRangeDisplayMode = value; }
  bool ScientificNotation() const { return scientificNotation; }
  void ScientificNotation(bool value) { scientificNotation = value; }
  float CameraZoom() const { return cameraZoom; }
  void CameraZoom(float value) { cameraZoom = value; }
  bool DamageText() const { return damageText; }
  void DamageText(bool value) { damageText = value; }
  bool PickupText() const { return pickupText; }
  void PickupText(bool value) { pickupText = value; }
  bool ExperienceText() const { return experienceText; }
  void ExperienceText(bool value) { experienceText = value; }
  // Whether the player has zoomed the view; until then it frames the battle on any window.
  bool CameraZoomSet() const { return cameraZoomSet; }
  void CameraZoomSet(bool value) { cameraZoomSet = value; }
  bool Hints() const { return hints; }
  void Hints(bool value) { hints = value; }
  // The hints already shown, each once, by name.
  const std::vector<std::string>& HintsShown() const { return hintsShown; }
  void HintsShown(std::vector<std::string> value) { hintsShown = std::move(value); }
  bool HintShown(const std::string& name) const {
    return std::find(hintsShown.begin(), hintsShown.end(), name) != hintsShown.end();
  }
  void MarkHintShown(const std::string& name) {
    if (!HintShown(name)) hintsShown.push_back(name);
  }
  // Text drawn at this percent of its authored size: one of kTextSizes.
  int TextSize() const { return textSize; }
  void TextSize(int value) { textSize = value; }
  // Bars, attackers and loot in colours told apart with any of the common colour deficiencies.
  bool ColourBlindPalette() const { return colourBlindPalette; }
  void ColourBlindPalette(bool value) { colourBlindPalette = value; }

  static constexpr int kTextSizes[] = {100, 125, 150};
  // The offered size nearest to percent (a hand-edited file may hold any number).
  static int NearestTextSize(int percent) {
    int best = kTextSizes[0];
    for (int size : kTextSizes) {
      if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    }
    return best;
  }

 private:
  bool sound = true;
  bool music = true;
  bool debugMode = false;
  bool powerSavingMode = false;
  bool autoSave = true;
  bool screenAlwaysOn = false;
  int redoubtRangeDisplayMode = 0;
  bool scientificNotation = false;
  float cameraZoom = 5.0f;
  bool damageText = true;
  bool pickupText = true;
  bool experienceText = false;
  bool cameraZoomSet = false;
  bool hints = true;
  std::vector<std::string> hintsShown;
  int textSize = 100;
  bool colourBlindPalette = false;
};

}  // namespace redoubt
