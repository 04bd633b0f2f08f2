/*
 * Plays the assigned sound on request and stays silent without one.
 */
#include "battle/attackers/AttackerAudioBehavior.h"

#include "battle/attackers/SoundData.h"

namespace redoubt {

void AttackerAudioBehavior::PlayTakeHitSound() {
  if (soundData) soundData->Play();
}

}  // namespace redoubt
