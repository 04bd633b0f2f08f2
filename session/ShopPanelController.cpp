/*
 * Keeps the bonus flags, the toggles that show them and the save record in agreement. The flags
 * hold the state: a click inverts the flag and ignores the toggle's own value, so a toggle has to
 * show its flag before the player clicks it. ShowFlags restores that match on creation, on opening
 * and after a load. Flags and toggles may be null, and a null one is skipped.
 */
#include "session/ShopPanelController.h"

#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "platform/ui/Toggle.h"
#include "records/SaveData.h"

namespace redoubt {

namespace {

void Invert(BoolVariable* flag) {
  if (flag) flag->RuntimeValue = !flag->RuntimeValue;
}

void Show(Toggle* toggle, const BoolVariable* flag) {
  // Without notifying: the change handler inverts the flag, which would undo what is shown.
  if (toggle && flag) toggle->SetIsOnWithoutNotify(flag->RuntimeValue);
}

}  // namespace

ShopPanelController::ShopPanelController(const Definition& definition)
    : flags(definition.flags), toggles(definition.toggles) {}

void ShopPanelController::OnCreated() {
  subscriptions.Listen<&ShopPanelController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
  subscriptions.Listen<&ShopPanelController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  // The listener takes the new toggle value but drops it, since the bound operation inverts the
  // flag instead.
  auto bind = [this](Toggle* toggle, void (ShopPanelController::*operation)()) {
    if (!toggle) return;
    toggle->SetInteractable(true);
    toggle->onValueChanged.AddListener([this, operation](bool) { (this->*operation)(); });
  };
  bind(toggles.doubleResourcesToggle, &ShopPanelController::ToggleDoubleResources);
  bind(toggles.doubleExperienceToggle, &ShopPanelController::ToggleDoubleExperience);
  bind(toggles.dragToPickUpLootToggle, &ShopPanelController::ToggleDragToPickUpLoot);
  bind(toggles.disableAdsToggle, &ShopPanelController::ToggleDisableAds);
  // A new game starts from the authored state of each flag; a loaded game sets them from its save.
  for (BoolVariable* flag : {flags.doubleReources, flags.doubleExperience, flags.dragToPickUpLoot, flags.disableAds}) {
    if (flag) flag->RuntimeValue = flag->InitialValue;
  }
  // Comes after the flags are reset, so the toggles show the authored state and not what an
  // earlier game left.
  ShowFlags();
}

void ShopPanelController::OnEnabled() { subscriptions.StartListening(); }

void ShopPanelController::OnDisabled() { subscriptions.StopListening(); }

void ShopPanelController::ShowFlags() {
  Show(toggles.doubleResourcesToggle, flags.doubleReources);
  Show(toggles.doubleExperienceToggle, flags.doubleExperience);
  Show(toggles.dragToPickUpLootToggle, flags.dragToPickUpLoot);
  Show(toggles.disableAdsToggle, flags.disableAds);
}

// The flags are shared variables that other code can change, so the toggles are matched to them
// again before the window is announced. The event carries the object this controller sits on.
void ShopPanelController::OpenPanel() {
  ShowFlags();
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&Object())));
}

void ShopPanelController::ToggleDoubleResources() { Invert(flags.doubleReources); }
void ShopPanelController::ToggleDoubleExperience() { Invert(flags.doubleExperience); }
void ShopPanelController::ToggleDragToPickUpLoot() { Invert(flags.dragToPickUpLoot); }
void ShopPanelController::ToggleDisableAds() { Invert(flags.disableAds); }

// Writes straight into the record the event carries; an event without one is ignored.
void ShopPanelController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) return;
  // The fallback is what the record already holds, so a missing flag leaves its field unchanged.
  auto value = [](const BoolVariable* flag, bool fallback) { return flag ? flag->RuntimeValue : fallback; };
  saveData->doubleResources = value(flags.doubleReources, saveData->doubleResources);
  saveData->doubleExperience = value(flags.doubleExperience, saveData->doubleExperience);
  saveData->dragToPickUpLoot = value(flags.dragToPickUpLoot, saveData->dragToPickUpLoot);
  saveData->disableAds = value(flags.disableAds, saveData->disableAds);
}

void ShopPanelController::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  // Without a record the flags keep their present values.
  if (!saveData) return;
  if (flags.doubleReources) flags.doubleReources->RuntimeValue = saveData->doubleResources;
  if (flags.doubleExperience) flags.doubleExperience->RuntimeValue = saveData->doubleExperience;
  if (flags.dragToPickUpLoot) flags.dragToPickUpLoot->RuntimeValue = saveData->dragToPickUpLoot;
  if (flags.disableAds) flags.disableAds->RuntimeValue = saveData->disableAds;
  // Must follow the assignments above. If a flag were loaded as on while its toggle still showed
  // off, a click would turn the toggle on and the flag off.
  ShowFlags();
}

}  // namespace redoubt
