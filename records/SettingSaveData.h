#pragma once
// The root record of the settings file: the device preferences between runs. SettingController
// copies it to and from the live SettingData.

#include <string>

namespace redoubt {

struct SettingSaveData {
  bool sound = true;
  bool music = true;
  bool debugMode = false;
  bool powerSavingMode = false;
  bool autoSave = true;
  bool screenAlwaysOn = false;
  bool scientificNotation = false;
  int redoubtRangeDisplayMode = 0;
  float cameraZoom = 5.0f;
  int purchaseMultiplier = 0;
  bool damageText = true;
  bool pickupText = true;
  bool experienceText = false;
  bool cameraZoomSet = false;
  bool hints = true;
  std::string hintsShown;  // the names of the hints already shown, comma-separated
  int textSize = 100;  // percent of the authored text sizes: 100, 125 or 150
  bool colourBlindPalette = false;

  // The file members in file order; the settings reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("sound", self.sound);
    visit("music", self.music);
    visit("debugMode", self.debugMode);
    visit("powerSavingMode", self.powerSavingMode);
    visit("autoSave", self.autoSave);
    visit("screenAlwaysOn", self.screenAlwaysOn);
    visit("scientificNotation", self.scientificNotation);
    visit("redoubtRangeDisplayMode", self.redoubtRangeDisplayMode);
    visit("cameraZoom", self.cameraZoom);
    visit("purchaseMultiplier", self.purchaseMultiplier);
    visit("damageText", self.damageText);
    visit("pickupText", self.pickupText);
    visit("experienceText", self.experienceText);
    visit("cameraZoomSet", self.cameraZoomSet);
    visit("hints", self.hints);
    visit("hintsShown", self.hintsShown);
    visit("textSize", self.textSize);
    visit("colourBlindPalette", self.colourBlindPalette);
  }
};

}  // namespace redoubt
