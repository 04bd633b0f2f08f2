#pragma once
// The sound the Redoubt makes when it is hit.

#include "platform/Component.h"

namespace redoubt {

class SoundData;

class RedoubtAudioBehavior : public Component {
 public:
  struct Definition {
    SoundData* soundData = nullptr;  // may be none
  };

  RedoubtAudioBehavior() = default;
  explicit RedoubtAudioBehavior(const Definition& definition) : soundData(definition.soundData) {}

  void PlayTakeHitSound();

  SoundData* soundData = nullptr;
};

}  // namespace redoubt
