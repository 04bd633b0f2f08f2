/*
 * Builds one line of text from health, repair rate and shield charge and puts it in a label.
 * Health arrives by event and is remembered in health and maxHealth, while repair and shield
 * values are read from their shared variables each time the line is built. Both handlers end in
 * UpdateText, which rewrites the whole line. Listeners are registered at creation and hear events
 * only between OnEnabled and OnDisabled.
 */
#include "battle/redoubt/RedoubtStatusTextController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/EventParam.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void RedoubtStatusTextController::OnCreated() {
  if (!redoubtStatusText) redoubtStatusText = Object().GetComponent<Text>();
  subscriptions.Listen<&RedoubtStatusTextController::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                            onRedoubtHealthChangedListener, this);
  subscriptions.Listen<&RedoubtStatusTextController::OnRedoubtHealthChanged>(Event::OnRedoubtMaxHealthChanged,
                                                                            onRedoubtMaxHealthChangedListener, this);
  subscriptions.Listen<&RedoubtStatusTextController::OnRedoubtShieldChargeChanged>(
      Event::OnRedoubtShieldChargeChanged, onRedoubtShieldChargeChangedListener, this);
}

void RedoubtStatusTextController::OnEnabled() { subscriptions.StartListening(); }

void RedoubtStatusTextController::OnDisabled() { subscriptions.StopListening(); }

// Both numbers must be present before either is stored, so the line never pairs a new health with
// an old maximum.
void RedoubtStatusTextController::OnRedoubtHealthChanged(const EventParam& param) {
  const auto* newHealth = RedoubtHealthPayload::Health::Read(param);
  const auto* newMaximum = RedoubtHealthPayload::MaxHealth::Read(param);
  if (!newHealth || !newMaximum) return;
  health = *newHealth;
  maxHealth = *newMaximum;
  UpdateText();
}

// The event serves only as a signal: UpdateText takes the charge from the variables and reuses the
// last health received.
void RedoubtStatusTextController::OnRedoubtShieldChargeChanged(const EventParam&) { UpdateText(); }

void RedoubtStatusTextController::UpdateText() {
  // Written into a buffer and copied into the label's own text: a Redoubt under fire changes
  // its line with every hit, and none of that allocates.
  char line[160];
  // The hit that fells the Redoubt takes it below 0; the line says 0 rather than "-8/529".
  int length = std::snprintf(line, sizeof line, "Redoubt %d/%d HP", std::max(0, health), maxHealth);
  // Without the variable, or at a rate of 0, the repair part is left out: "Redoubt 350/529 HP"
  // instead of "Redoubt 350/529 HP (+1.5 HP/s)".
  const float repair = redoubtAutoRepair ? redoubtAutoRepair->RuntimeValue : 0.0f;
  if (repair > 0.0f && length > 0 && length < static_cast<int>(sizeof line)) {
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), " (+%.1f HP/s)",
                            static_cast<double>(repair));
  }
  // snprintf returns the length the full text needs, even when it was cut. Checking length against
  // the buffer first keeps the size subtraction below from wrapping round to a huge value.
  if (redoubtShieldUnlock && redoubtShieldUnlock->unlocked && length > 0 && length < static_cast<int>(sizeof line)) {
    const int charge = redoubtShieldCharge ? redoubtShieldCharge->RuntimeValue : 0;
    const int maximum = redoubtShieldMaxCharge ? redoubtShieldMaxCharge->RuntimeValue : 0;
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), ", %d/%d SP", charge, maximum);
  }
  // A negative length means formatting failed; the label then keeps its previous text.
  if (length < 0) return;
  // A cut line may report more than 160, so at most 159 characters are shown, leaving out the
  // terminator.
  const std::size_t shown = std::min(static_cast<std::size_t>(length), sizeof line - 1);
  if (redoubtStatusText) redoubtStatusText->AssignText(std::string_view(line, shown));
}

}  // namespace redoubt
