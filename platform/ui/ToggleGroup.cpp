/*
 * Applies the one-on rule across a group's toggles. Toggle::Set calls TurnOthersOff, which calls
 * Set on the other members, while Toggle::SetGroup keeps the member list and each toggle's group
 * pointer in step.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace redoubt {

void ToggleGroup::RegisterToggle(Toggle& toggle) { toggle.SetGroup(this); }

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  if (toggle.group == this) toggle.SetGroup(nullptr);
}

bool ToggleGroup::AnyTogglesOn() const { return FirstOnToggle() != nullptr; }

Toggle* ToggleGroup::FirstOnToggle() const {
  for (Toggle* toggle : toggles) {
    if (toggle->isOn) return toggle;
  }
  return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  return std::any_of(toggles.begin(), toggles.end(), [&toggle](const Toggle* t) { return t != &toggle && t->isOn; });
}

// The kept toggle is already on when this runs, so the others pass the last-one-on check in
// Toggle::Set.
void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
  // Handlers may join or leave toggles while this runs, so it walks a copy of the members.
  const std::vector<Toggle*> members = toggles;
  for (Toggle* toggle : members) {
    if (toggle != &keep && toggle->group == this) toggle->Set(false, notify);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Restoring the earlier value lets a handler call this again without ending the outer pass's
  // forcing.
  const bool wasForcing = forcingOff;
  forcingOff = true;
  const std::vector<Toggle*> members = toggles;
  for (Toggle* toggle : members) {
    if (toggle->group == this) toggle->Set(false, notify);
  }
  forcingOff = wasForcing;
}

void ToggleGroup::OnDestroyed() {
  // Clears the pointers directly because SetGroup would erase from the list being walked.
  for (Toggle* toggle : toggles) toggle->group = nullptr;
  toggles.clear();
}

}  // namespace redoubt
