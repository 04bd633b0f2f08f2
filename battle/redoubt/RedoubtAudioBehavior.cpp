/*
 * Plays the hit sound if one is assigned and otherwise stays silent.
 */
#include "battle/redoubt/RedoubtAudioBehavior.h"

#include "battle/combat/SoundData.h"

namespace redoubt {

void RedoubtAudioBehavior::PlayTakeHitSound() {
  if (soundData) soundData->Play();
}

}  // namespace redoubt
