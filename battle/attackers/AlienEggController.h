#pragma once
// An egg an attacker laid: after five seconds (paused or not) it hatches an attacker of the
// layer's kind, scaled with the current wave, and goes back to its pool. A reset of the run
// takes it away unhatched.

#include <string>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class AttackerData;
class IntVariable;
class SceneObject;

class AlienEggController : public Component {
 public:
  static constexpr float incubationTime = 5.0f;

  struct Definition {
    const SceneObject* attackerTemplate = nullptr;
    IntVariable* currentWave = nullptr;
  };

  AlienEggController() = default;
  explicit AlienEggController(const Definition& definition)
      : attackerTemplate(definition.attackerTemplate), currentWave(definition.currentWave) {}

  void Initialize(AttackerData* attackerData, SceneObject* target, std::string attackerName);
  // Hatches now; the egg stays until its caller returns it.
  SceneObject* SpawnAlien();

  void OnResetGame(const EventParam& param);

  const SceneObject* attackerTemplate = nullptr;
  IntVariable* currentWave = nullptr;
  float currentIncubationTime = 5.0f;
  std::string attackerName;
  AttackerData* attackerData = nullptr;
  SceneObject* target = nullptr;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  EventParam attackerSpawnedParam;
};

}  // namespace redoubt
