#pragma once
// Builds the battlefield scene: the objects and components the game runs on.

namespace redoubt {

class Scene;

// Fills an empty scene with the battlefield's objects (the event bus first: every other
// component talks over it).
void BuildBattlefield(Scene& scene);

}  // namespace redoubt
