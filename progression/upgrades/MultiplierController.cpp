#include "progression/upgrades/MultiplierController.h"

#include <cstdint>

#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace redoubt {

const char* MultiplierController::LabelOf(int state) { return PricedItem::MultiplierLabel(state); }

void MultiplierController::OnEnabled() { UpdateLabel(); }

void MultiplierController::UpdateLabel() {
  if (!purchaseMultiplier || !buttonText) return;
  if (const char* label = LabelOf(purchaseMultiplier->RuntimeValue)) buttonText->SetText(label);
}

void MultiplierController::ToggleMultiplier() {
  if (!purchaseMultiplier) {
    Log::Error("Multiplier button has no purchaseMultiplier value to change.");
    return;
  }
  std::int32_t state = purchaseMultiplier->RuntimeValue;
  // A state read from a damaged settings file at the top of the int range wraps to 0 as well.
  state = (state >= maxMultiplierState) ? 0 : state + 1;
  purchaseMultiplier->RuntimeValue = state;
  UpdateLabel();
  EventManager::TriggerEvent(Event::OnPurchaseMultiplierChanged, EventParam(EventValue{state}));
}

}  // namespace redoubt
