/*
 * Opens the menu by raising the window-opened event with its own object as root.
 */
#include "ui/menus/MenuPanelController.h"

#include "core/EventManager.h"
#include "platform/SceneObject.h"

namespace redoubt {

void MenuPanelController::OpenPanel() {
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{&Object()}));
}

}  // namespace redoubt
