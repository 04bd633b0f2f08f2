#pragma once
// A plant on the battlefield whose top sways on a small circle, each plant at its own pace.

#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class SceneObject;

class PlantController : public Component {
 public:
  struct Definition {
    SceneObject* movementHandle = nullptr;  // the part that sways
    float circleDiameter = 0.1f;
  };

  PlantController() = default;
  explicit PlantController(const Definition& definition)
      : movementHandle(definition.movementHandle), circleDiameter(definition.circleDiameter) {}

  SceneObject* movementHandle = nullptr;
  float timeCounter = 0.0f;
  float circleDiameter = 0.1f;
  float movementSpeed = 1.0f;
  Vector3 handleStartPosition{};

 protected:
  void OnFirstFrame() override;
  void Update(float deltaTime) override;
};

}  // namespace redoubt
