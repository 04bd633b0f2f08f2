#pragma once
// The battlefield scene: builds the objects and components the game runs on from the loaded
// content, and keeps what the scene's components point at (the stand-in wave manager) alive.

#include "core/content/ContentLoadResult.h"
#include "battle/attackers/StandInWaveManager.h"

namespace redoubt {

class Clock;
class ContentStore;
class Scene;

class Battlefield {
 public:
  // Fills an empty scene; a required asset missing from the content is a problem in the
  // result, and the scene is then left unbuilt.
  ContentLoadResult Build(Scene& scene, const ContentStore& content, const Clock& clock);

  StandInWaveManager waveManager;
};

}  // namespace redoubt
