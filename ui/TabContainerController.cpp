/*
 * Switches between the pages of a tab bar and reports the outcome as a window opening or closing,
 * naming its own object. An open event that names another object turns the toggles off and hides
 * the pages.
 */
#include "ui/TabContainerController.h"

#include "core/EventManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace redoubt {

void TabContainerController::OnCreated() {
  subscriptions.Listen<&TabContainerController::OnUiWindowOpened>(Event::OnUiWindowOpened, onUiWindowOpenedListener,
                                                                  this);
}

void TabContainerController::OnEnabled() { subscriptions.StartListening(); }

void TabContainerController::OnDisabled() { subscriptions.StopListening(); }

void TabContainerController::ToggleTab(SceneObject* tabPanel) {
  int shown = 0;
  for (SceneObject* page : tabPanels) {
    if (!page) continue;
    // Choosing the page already open hides it; shown then stays at 0 and the closed event is sent.
    page->SetActive(page == tabPanel ? !page->ActiveSelf() : false);
    if (page->ActiveSelf()) ++shown;
  }
  const EventParam self{EventValue(&Object())};
  EventManager::TriggerEvent(shown > 0 ? Event::OnUiWindowOpened : Event::OnUiWindowClosed, self);
}

void TabContainerController::OnUiWindowOpened(const EventParam& param) {
  const auto* opened = param.TryGet<SceneObject*>(0);
  // Without this return, ToggleTab's own open event would hide the page it has just shown.
  if (opened && *opened == &Object()) return;
  for (Toggle* toggle : tabToggleButtons) {
    if (toggle) toggle->SetIsOn(false);
  }
  for (SceneObject* page : tabPanels) {
    if (page) page->SetActive(false);
  }
}

}  // namespace redoubt
