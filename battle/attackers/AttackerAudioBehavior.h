/*
 * Holds a pointer to a sound defined elsewhere, which may be null, and plays it when the
 * attacker's owner reports a hit.
 */
#pragma once
// The attacker's take-hit sound.

#include "platform/Component.h"

namespace redoubt {

class SoundData;

class AttackerAudioBehavior : public Component {
 public:
  struct Definition {
    SoundData* soundData = nullptr;
  };

  AttackerAudioBehavior() = default;
  explicit AttackerAudioBehavior(const Definition& definition) : soundData(definition.soundData) {}

  void PlayTakeHitSound();

  SoundData* soundData = nullptr;
};

}  // namespace redoubt
