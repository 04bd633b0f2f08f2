#pragma once
// The window protocol as the subsystems below the interface use it: a module builds a window's
// root object and its content (the root's first child), and the interface makes the content a
// window (its panel controller and hide animation). Opening is raising OnUiWindowOpened with the
// root; Close plays the hide animation, whose end raises OnUiWindowClosed with the root.

#include <functional>

namespace redoubt {

class SceneObject;

class IWindows {
 public:
  virtual ~IWindows() = default;
  // content must be the first child of its window root.
  virtual void MakeWindow(SceneObject& content, bool pauseGame, bool removeOtherQueuedPanels) = 0;
  // Closes the window of that content with its hide animation (nothing when it is not shown).
  virtual void Close(SceneObject& content) = 0;
  // What the back key does while the window is shown, in place of closing it: a window that
  // holds a reward collects it there.
  virtual void SetBackAction(SceneObject& content, std::function<void()> action) = 0;
};

}  // namespace redoubt
