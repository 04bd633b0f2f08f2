#pragma once
// What every support unit shares: it announces itself when it comes onto the field (so the Redoubt
// can clear it away at a reset), and it follows the game's pause. Each kind overrides the handlers
// and calls these first.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class SceneObject;

class UnitController : public Component {
 public:
  struct Definition {
    SceneObject* baseObject = nullptr;  // the body that turns to face the unit's way
  };

  UnitController() = default;
  explicit UnitController(const Definition& definition) : baseObject(definition.baseObject) {}

  SceneObject* baseObject = nullptr;
  bool gamePaused = false;

 protected:
  void OnCreated() override;
  // Activation: listens, raises OnUnitSpawned with the unit's object, then Initialize().
  void OnEnabled() override;
  void OnDisabled() override;

  virtual void Initialize();
  virtual void OnGameReset(const EventParam& eventParam);
  virtual void OnGamePaused(const EventParam& eventParam);
  virtual void OnGameResumed(const EventParam& eventParam);

 private:
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
};

}  // namespace redoubt
