#pragma once
// One rising, fading text over the battlefield or the top of the screen, taken from a pool and
// returned to it when it has faded out (or at once on a reset). While the game is paused it
// stands still and keeps its remaining time.
//
// The fade runs from Update with a coroutine's timing (the delay first, then one step a frame),
// because a routine would allocate its frame for every text shown.

#include <cstdint>
#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class Animator;
class EventParam;
class Image;
class SceneObject;
class Text;
struct Sprite;

class FloatingTextController : public Component {
 public:
  static constexpr const char* popAndFadeState = "Pop & Fade";
  static constexpr const char* popAndFadeCriticalState = "Pop & Fade Critical";
  // The colour of a critical hit's number; a text of this colour pops harder.
  static constexpr Color criticalDamageColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  struct Definition {
    float duration = 1.0f;
    float speed = 100.0f;
    Text* text = nullptr;  // none: the Text on the controller's object
    Image* icon = nullptr;
    Image* iconShadow = nullptr;
    Animator* animator = nullptr;
  };

  FloatingTextController() = default;
  explicit FloatingTextController(const Definition& definition)
      : duration(definition.duration),
        speed(definition.speed),
        text(definition.text),
        icon(definition.icon),
        iconShadow(definition.iconShadow),
        animator(definition.animator) {}

  // Shows the text and starts the fade; icon may be nullptr.
  void Initialize(const std::string& value, Color color, const Sprite* iconSprite, float startDelay);
  // Tells the despawn listeners, then puts the text back into its pool.
  void ReturnToPool();

  // Bus handlers.
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnResetGame(const EventParam& param);

  float delay = 0.0f;
  float duration = 1.0f;
  float speed = 100.0f;
  Text* text = nullptr;
  Image* icon = nullptr;
  Image* iconShadow = nullptr;
  Animator* animator = nullptr;
  Color originalColor;
  Color currentColor;
  Color currentShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  float remainingDuration = 0.0f;
  bool gamePaused = false;
  HandlerList<SceneObject&> floatingTextDespawnedDelegate;
  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onResetGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  // One step of the fade; returns false once the text went back to its pool.
  bool FadeStep(float deltaTime);

  bool fading = false;   // between Initialize and the return to the pool
  bool moving = false;   // the delay is over
  double moveAt = 0.0;   // scene time at which the delay is over
  std::int64_t startFrame = 0;
};

}  // namespace redoubt
