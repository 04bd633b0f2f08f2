/*
 * Hides a window in two steps: Close starts the hide state, and the clip-end handler registered in
 * OnCreated calls OnHideElementFinished, which deactivates the content and sends the closed event.
 * Without an animator Close goes straight to the second step.
 */
#include "ui/PanelController.h"

#include "core/EventManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorDefinition.h"
#include "platform/SceneObject.h"

namespace redoubt {

PanelController::PanelController(const Definition& definition)
    : window(definition.window),
      animator(definition.animator),
      pauseGame(definition.pauseGame),
      removeOtherQueuedPanels(definition.removeOtherQueuedPanels) {}

std::shared_ptr<const AnimatorDefinition> PanelController::WindowAnimation() {
  // Built on the first call and shared by later callers, hence const.
  static const auto animation = std::make_shared<const AnimatorDefinition>(AnimatorDefinition{
      .defaultState = idleState,
      .states = {{.name = idleState, .clipLength = 1.0f, .loop = true},
                 {.name = hideElementState, .clipLength = hideElementSeconds, .nextState = idleState}}});
  return animation;
}

void PanelController::OnCreated() {
  if (!window) window = &Object();
  if (animator) {
    animator->AddClipEndHandler(hideElementState, [this](const std::string&) { OnHideElementFinished(); });
  }
}

void PanelController::Close() {
  if (!window || !window->ActiveInHierarchy()) return;
  if (!animator) {
    OnHideElementFinished();
    return;
  }
  if (animator->IsInState(idleState)) animator->Play(hideElementState);
}

void PanelController::OnHideElementFinished() {
  window->SetLocalScale({1.0f, 1.0f, 1.0f});
  window->SetActive(false);
  // The parent is sent because PanelManager finds this controller by looking at a root's first
  // child.
  EventManager::TriggerEvent(Event::OnUiWindowClosed, EventParam(EventValue(Object().Parent())));
}

}  // namespace redoubt
