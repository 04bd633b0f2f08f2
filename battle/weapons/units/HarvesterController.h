#pragma once
// The harvester as a unit: collects every loot item its trigger area touches that is not on its
// way to the counter yet, turns its body to the way it drives, and passes the game's pause and
// the run's reset on to its driving.

#include "battle/weapons/units/UnitController.h"

namespace redoubt {

class HarvesterMovementBehavior;

class HarvesterController : public UnitController {
 public:
  struct Definition {
    SceneObject* baseObject = nullptr;  // the body that faces the harvester's way
    HarvesterMovementBehavior* harvesterMovementController = nullptr;
  };

  HarvesterController() = default;
  explicit HarvesterController(const Definition& definition)
      : UnitController(UnitController::Definition{.baseObject = definition.baseObject}),
        harvesterMovementController(definition.harvesterMovementController) {}

  HarvesterMovementBehavior* harvesterMovementController = nullptr;

 protected:
  void Update(float deltaTime) override;
  void OnTriggerContact(SceneObject& other) override;

  void Initialize() override;
  void OnGameReset(const EventParam& eventParam) override;
  void OnGamePaused(const EventParam& eventParam) override;
  void OnGameResumed(const EventParam& eventParam) override;
};

}  // namespace redoubt
