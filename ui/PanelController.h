#pragma once
// One window of the game, on the first child of the window's root object. Closing plays the
// window's hide animation; the end of that animation hides the content and tells the panel
// manager (OnUiWindowClosed with the root), which resumes the game and brings back a waiting
// window. A window waiting behind another closes at once, as nothing of it is on screen.

#include <functional>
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
    // What the back key does to this window; none: it closes the window. A window that holds a
    // reward pays it here (a window's way out never loses what it shows).
    std::function<void()> onBack = nullptr;
  };

  PanelController() = default;
  explicit PanelController(const Definition& definition);

  // "Idle" holding, "Hide Element" short and returning to "Idle": the look every window shares.
  static std::shared_ptr<const AnimatorDefinition> WindowAnimation();

  // Closes the window with its hide animation, only from a shown, idle window (a second tap
  // while it hides does nothing); a window waiting in the panel queue behind another closes at
  // once. A window neither shown nor waiting ignores it.
  void Close();
  // The hide animation's end.
  void OnHideElementFinished();
  // Ends a close under way at once: the panel manager does this when another window opens over
  // one that is hiding, which would otherwise stop its animation halfway and leave it queued.
  void FinishClosing();
  // The hide animation has begun and not ended.
  bool Closing() const { return closing; }
  // The back key's press on this window while it is shown.
  void Back();

  SceneObject* window = nullptr;
  Animator* animator = nullptr;
  bool pauseGame = false;
  bool removeOtherQueuedPanels = false;
  std::function<void()> onBack;
  // Kept by the panel manager: the window is shown or waits in its queue.
  bool queued = false;

 protected:
  void OnCreated() override;

 private:
  bool closing = false;
};

}  // namespace redoubt
