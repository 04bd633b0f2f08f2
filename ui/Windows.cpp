/*
 * Turns a scene object into a window by giving it an animator and a PanelController, then passes
 * close requests and back actions on to that controller; for an object without one, both do
 * nothing.
 */
#include "ui/Windows.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "ui/PanelController.h"

namespace redoubt {

void Windows::MakeWindow(SceneObject& content, bool pauseGame, bool removeOtherQueuedPanels) {
  // A repeated call keeps the first call's settings.
  if (content.GetComponent<PanelController>()) return;
  auto& animator = content.AddComponent<Animator>(PanelController::WindowAnimation());
  PanelController::Definition window;
  window.window = &content;
  window.animator = &animator;
  window.pauseGame = pauseGame;
  window.removeOtherQueuedPanels = removeOtherQueuedPanels;
  content.AddComponent<PanelController>(window);
}

void Windows::Close(SceneObject& content) {
  if (auto* panel = content.GetComponent<PanelController>()) panel->Close();
}

void Windows::SetBackAction(SceneObject& content, std::function<void()> action) {
  if (auto* panel = content.GetComponent<PanelController>()) panel->onBack = std::move(action);
}

}  // namespace redoubt
