/*
 * Fills the welcome texts and announces the window as opened, either on the new-game event or when
 * called directly. It listens only while enabled.
 */
#include "ui/menus/IntroPanelController.h"

#include "core/EventManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/menus/IntroData.h"

namespace redoubt {

void IntroPanelController::OnCreated() {
  subscriptions.Listen<&IntroPanelController::OnNewGameStarted>(Event::OnNewGameStarted, onNewGameStartedListener,
                                                                this);
}

void IntroPanelController::OnEnabled() { subscriptions.StartListening(); }

void IntroPanelController::OnDisabled() { subscriptions.StopListening(); }

void IntroPanelController::OnNewGameStarted(const EventParam& param) {
  (void)param;
  OpenPanel();
}

bool IntroPanelController::Shown() const {
  // The root's first child is taken as the window's content; the empty test must come first, as
  // front() needs an element.
  return !Object().Children().empty() && Object().Children().front()->ActiveInHierarchy();
}

void IntroPanelController::OpenPanel() {
  // Without data the texts stay as they are, but the window still opens.
  if (introData) {
    if (titleText) titleText->SetText(introData->title);
    if (descriptionText) descriptionText->SetText(introData->description);
  }
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{&Object()}));
}

}  // namespace redoubt
