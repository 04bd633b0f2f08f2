#pragma once
// The one keeper of the open windows: the queue of window roots in the order they were opened,
// the dimming underlay behind them, and the pause while a pausing window is open. Only the last
// window of the queue is shown; closing it brings back the oldest one still waiting. Objects
// without a PanelController on their first child (tab containers, the bottom menu) are ignored.
// The battle is paused while any pausing window is shown or waiting: the first raises
// OnGamePaused, the last one to leave raises OnGameResumed, so a window opened over another
// (an advertisement over the prestige window) never lets the battle run behind the first.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/ObjectHandle.h"

namespace redoubt {

class EventParam;
class PanelController;
class SceneObject;

class PanelManager : public Component {
 public:
  struct Definition {
    SceneObject* modalWindowUnderlay = nullptr;
  };

  PanelManager() = default;
  explicit PanelManager(const Definition& definition) : modalWindowUnderlay(definition.modalWindowUnderlay) {}

  // Bus handlers.
  void OnUiWindowOpened(const EventParam& param);
  void OnUiWindowClosed(const EventParam& param);

  // The root of the window shown now, or nullptr.
  SceneObject* OpenPanel() const { return openPanel.Get(); }
  // The roots still open or waiting, oldest first (roots destroyed since are left out).
  std::vector<SceneObject*> PanelQueue() const;

  SceneObject* modalWindowUnderlay = nullptr;
  ObjectHandle openPanel;
  std::vector<ObjectHandle> panelQueue;
  bool gamePausedByWindows = false;
  EventSubscriptions subscriptions;
  EventListener onUiWindowOpenedListener;
  EventListener onUiWindowClosedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // The window's controller on the root's first child, or nullptr when the root is no window.
  static PanelController* WindowOf(const SceneObject* root);
  // Raises OnGamePaused or OnGameResumed when whether a pausing window is open has changed.
  void UpdatePause();
  // Layout groups are rebuilt once the frame that opened the window has run, when every entry
  // the opening created or showed is in place.
  TimedRoutine RebuildLayoutAtEndOfFrame(ObjectHandle content);
};

}  // namespace redoubt
