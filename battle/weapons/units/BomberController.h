#pragma once
// The bomber as a unit: it joins the field as every unit does, starts its loop, and keeps its
// looks in step with the flight: the body faces the way it flies, and the shadow lies a little
// away from the "Sun" to show its height.

#include "battle/weapons/units/UnitController.h"

namespace redoubt {

class BomberMovementController;

class BomberController : public UnitController {
 public:
  struct Definition {
    SceneObject* baseObject = nullptr;  // the body
    SceneObject* shadow = nullptr;
    BomberMovementController* bomberMovementController = nullptr;  // none: the one on the object
    float flightHeight = 0.2f;          // distance of the shadow from the bomber
  };

  BomberController() = default;
  explicit BomberController(const Definition& definition)
      : UnitController({.baseObject = definition.baseObject}),
        shadow(definition.shadow),
        bomberMovementController(definition.bomberMovementController),
        flightHeight(definition.flightHeight) {}

  // Turns the body to its velocity and puts the shadow away from the sun.
  void UpdateLook();

  SceneObject* shadow = nullptr;
  SceneObject* sun = nullptr;
  BomberMovementController* bomberMovementController = nullptr;
  float flightHeight = 0.2f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;
};

}  // namespace redoubt
