#pragma once
// The bonus panel's four player toggles (double resources, double experience, drag to pick up
// loot, no advertisements). They belong to the game, not the device: saved with the game,
// restored on load, and for a new game as each flag is authored (its InitialValue).

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class EventParam;
class Toggle;

class ShopPanelController : public Component {
 public:
  struct Flags {
    BoolVariable* doubleReources = nullptr;  // spelt as the authored field is
    BoolVariable* doubleExperience = nullptr;
    BoolVariable* dragToPickUpLoot = nullptr;
    BoolVariable* disableAds = nullptr;
  };
  struct Toggles {
    Toggle* doubleResourcesToggle = nullptr;
    Toggle* doubleExperienceToggle = nullptr;
    Toggle* dragToPickUpLootToggle = nullptr;
    Toggle* disableAdsToggle = nullptr;
  };

  // The four flags (each may be absent) and their toggles on the panel.
  struct Definition {
    Flags flags{};
    Toggles toggles{};
  };

  explicit ShopPanelController(const Definition& definition);

  void OpenPanel();
  void ToggleDoubleResources();
  void ToggleDoubleExperience();
  void ToggleDragToPickUpLoot();
  void ToggleDisableAds();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLoadGame(const EventParam& param);
  void OnSaveGame(const EventParam& param);
  void ShowFlags();

  Flags flags;
  Toggles toggles;
  EventSubscriptions subscriptions;
  EventListener onLoadGameListener;
  EventListener onSaveGameListener;
};

}  // namespace redoubt
