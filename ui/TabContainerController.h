#pragma once
// Mutually exclusive tab pages: a tab button flips its page and hides the others; the container
// announces itself open while a page shows and closed when none does. Any other window that
// opens closes the open page and turns every tab button off.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class SceneObject;
class Toggle;

class TabContainerController : public Component {
 public:
  struct Definition {
    std::vector<SceneObject*> tabPanels{};
    std::vector<Toggle*> tabToggleButtons{};
  };

  TabContainerController() = default;
  explicit TabContainerController(const Definition& definition)
      : tabPanels(definition.tabPanels), tabToggleButtons(definition.tabToggleButtons) {}

  // Bound to the tab buttons.
  void ToggleTab(SceneObject* tabPanel);

  // Bus handler.
  void OnUiWindowOpened(const EventParam& param);

  std::vector<SceneObject*> tabPanels;
  std::vector<Toggle*> tabToggleButtons;
  EventSubscriptions subscriptions;
  EventListener onUiWindowOpenedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
