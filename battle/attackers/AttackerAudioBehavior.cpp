/*
 * Plays the hit sound held in soundData, silent when unset.
 */
#include "battle/attackers/AttackerAudioBehavior.h"

#include "battle/combat/SoundData.h"

namespace redoubt {

void AttackerAudioBehavior::PlayTakeHitSound() {
  if (soundData) soundData->Play();
}

}  // namespace redoubt
