#pragma once
// A one-shot or looping sound as authored: its clip, volume, blend and channel, played when the
// player has sound switched on.

#include <string>

#include "core/DataAsset.h"

namespace redoubt {

class SceneObject;
class SettingData;

enum class GameAudioType : int { Sound = 0, Music = 1 };

class SoundData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // Starts the sound on a one-shot player under "Audio Sources" in the active scene; none when
  // sound is switched off (no settings: sound counts as on, its default). The player switches
  // its object off when the sound has ended, and the next sound reuses it.
  SceneObject* Play();

  bool loop = false;
  float volume = 1.0f;
  float spatialBlend = 1.0f;
  GameAudioType type = GameAudioType::Sound;
  std::string clip;              // the name of a clip the game synthesises at start-up
  std::string audioMixerGroup;   // the channel the sound is routed to
  SettingData* settingData = nullptr;
};

}  // namespace redoubt
