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
      removeOtherQueuedPanels(definition.removeOtherQueuedPanels),
      onBack(definition.onBack) {}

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
  if (!window) return;
  if (!window->ActiveInHierarchy()) {
    // Hidden behind another window: there is nothing to animate, and left queued it would
    // come back once the other closes.
    if (queued && !closing) OnHideElementFinished();
    return;
  }
  if (!animator) {
    OnHideElementFinished();
    return;
  }
  if (animator->IsInState(idleState)) {
    animator->Play(hideElementState);
    closing = true;
  }
}

void PanelController::FinishClosing() {
  if (!closing) return;
  // Back to its resting state, so the stopped clip does not end later over a shown window.
  if (animator) animator->Play(idleState);
  OnHideElementFinished();
}

void PanelController::Back() {
  if (closing) return;
  if (onBack) {
    onBack();
  } else {
    Close();
  }
}

void PanelController::OnHideElementFinished() {
  closing = false;
  window->SetLocalScale({1.0f, 1.0f, 1.0f});
  window->SetActive(false);
  EventManager::TriggerEvent(Event::OnUiWindowClosed, EventParam(EventValue(Object().Parent())));
}

}  // namespace redoubt
