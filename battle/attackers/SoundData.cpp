/*
 * SoundData's own Play does no work and returns null, never an object.
 */
#include "battle/attackers/SoundData.h"

namespace redoubt {

SceneObject* SoundData::Play() { return nullptr; }

}  // namespace redoubt
