#include "ui/BackKeyController.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/Toggle.h"
#include "ui/PanelController.h"
#include "ui/PanelManager.h"
#include "ui/TabContainerController.h"

namespace redoubt {

void BackKeyController::Update(float) {
  if (Input::Current().backWentDown) Back();
}

bool BackKeyController::Back() {
  if (panelManager != nullptr) {
    if (const SceneObject* shown = panelManager->OpenPanel(); shown != nullptr && !shown->Children().empty()) {
      if (auto* panel = shown->Children().front()->GetComponent<PanelController>()) {
        // A window already hiding ignores it, so a second press does not reach the bottom menu;
        // a window holding a reward pays it rather than closing without it.
        panel->Back();
        return true;
      }
    }
  }
  if (bottomMenu == nullptr) return false;
  for (std::size_t i = 0; i < bottomMenu->tabPanels.size(); ++i) {
    SceneObject* page = bottomMenu->tabPanels[i];
    if (page == nullptr || !page->ActiveSelf()) continue;
    bottomMenu->ToggleTab(page);
    if (i < bottomMenu->tabToggleButtons.size() && bottomMenu->tabToggleButtons[i] != nullptr) {
      bottomMenu->tabToggleButtons[i]->SetIsOn(false);
    }
    return true;
  }
  return false;
}

}  // namespace redoubt
