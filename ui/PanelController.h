#pragma once
// One window of the game, on the first child of the window's root object. Closing plays the
// window's hide animation; the end of that animation hides the content and tells the panel
// manager (OnUiWindowClosed with the root), which resumes the game and brings back a waiting
// window.

#include <memory>

#include "platform/Component.h"

namespace redoubt {

class Animator;
struct AnimatorDefinition;
class SceneObject;

class PanelController : public Component {
 public:
  static constexpr const char* idleState = "Idle";
  static constexpr const char* hideElementState = "Hide Element";
  static constexpr float hideElementSeconds = 0.15f;

  struct Definition {
    SceneObject* window = nullptr;  // the content; none: the controller's own object
    // On the window itself or under it, so it lives exactly as long as this controller; none: Close
  // hides at once.
  Animator* animator = nullptr;
    bool pauseGame = false;
    bool removeOtherQueuedPanels = false;
  };

  PanelController() = default;
  explicit PanelController(const Definition& definition);

  // "Idle" holding, "Hide Element" short and returning to "Idle": the look every window shares.
  static std::shared_ptr<const AnimatorDefinition> WindowAnimation();

  // Closes the window with its hide animation, only from a shown, idle window (a second tap
  // while it hides does nothing).
  void Close();
  // The hide animation's end.
  void OnHideElementFinished();

  SceneObject* window = nullptr;
  Animator* animator = nullptr;
  bool pauseGame = false;
  bool removeOtherQueuedPanels = false;

 protected:
  void OnCreated() override;
};

}  // namespace redoubt
