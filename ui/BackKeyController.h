#pragma once
// The back key (Escape, a phone's back key): closes the window shown now through its panel
// controller, with its hide animation, as its own close button would (a window that holds a
// reward collects it plainly, as its collect button would); with no window open it
// closes the open page of the bottom menu, as a second tap on its button would. One press
// closes one thing.

#include "platform/Component.h"

namespace redoubt {

class PanelManager;
class TabContainerController;

class BackKeyController : public Component {
 public:
  struct Definition {
    PanelManager* panelManager = nullptr;
    TabContainerController* bottomMenu = nullptr;
  };

  BackKeyController() = default;
  explicit BackKeyController(const Definition& definition)
      : panelManager(definition.panelManager), bottomMenu(definition.bottomMenu) {}

  // What one press of the back key does; false when nothing was open.
  bool Back();

  PanelManager* panelManager = nullptr;
  TabContainerController* bottomMenu = nullptr;

 protected:
  void Update(float deltaTime) override;
};

}  // namespace redoubt
