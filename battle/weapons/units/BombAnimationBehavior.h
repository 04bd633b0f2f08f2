#pragma once
// A bomb's animation: it falls from the bomber to the ground ("Bomb Fall": the bomb shrinks
// towards the ground while its shadow closes in under it), lies there, and vanishes when it
// explodes ("Bomb Hide"). A paused game holds the animation where it is.

#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class Animator;
class EventParam;
class SceneObject;
class ShapeRenderer;

class BombAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* animator = nullptr;      // none: the one on the object
    ShapeRenderer* picture = nullptr;  // the bomb
    ShapeRenderer* shadow = nullptr;   // its shadow on the ground
    float fallHeight = 0.2f;           // how far the shadow starts from the bomb
  };

  BombAnimationBehavior() = default;
  explicit BombAnimationBehavior(const Definition& definition)
      : animator(definition.animator),
        picture(definition.picture),
        shadow(definition.shadow),
        fallHeight(definition.fallHeight) {}

  void DropBomb();
  void HideBomb();
  // Turns the two trigger names into the animator's identifiers, once.
  void SetupAnimationIDs();

  Animator* animator = nullptr;
  std::string animBombFallParameter = "Bomb Fall";
  int animBombFallID = 0;
  std::string animBombHideParameter = "Bomb Hide";
  int animBombHideID = 0;
  bool triggersInitialised = false;
  ShapeRenderer* picture = nullptr;
  ShapeRenderer* shadow = nullptr;
  float fallHeight = 0.2f;
  SceneObject* sun = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;

 private:
  void OnGamePaused(const EventParam& eventParam);
  void OnGameResumed(const EventParam& eventParam);

  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
};

}  // namespace redoubt
