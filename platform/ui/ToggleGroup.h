#pragma once
// Keeps at most one of its toggles on (for example the bottom menu's tab buttons). Membership
// does not depend on activation: a hidden toggle that is on still counts. When switching off is
// not allowed, the one toggle that is on can only be turned off by turning another on, or by
// SetAllTogglesOff.

#include <vector>

#include "platform/Component.h"

namespace redoubt {

class Toggle;

class ToggleGroup : public Component {
 public:
  ToggleGroup() = default;
  explicit ToggleGroup(bool allowSwitchOff) : allowSwitchOff(allowSwitchOff) {}

  bool AllowSwitchOff() const { return allowSwitchOff; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

  // The same as toggle.SetGroup(this) / toggle.SetGroup(nullptr) for a member.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  const std::vector<Toggle*>& Toggles() const { return toggles; }

  bool AnyTogglesOn() const;
  // The toggle that is on, or nullptr.
  Toggle* FirstOnToggle() const;
  // Turns every member off, even when switching off is not allowed.
  void SetAllTogglesOff(bool notify = true);

 protected:
  void OnDestroyed() override;

 private:
  friend class Toggle;
  bool AnyOtherOn(const Toggle& toggle) const;
  void TurnOthersOff(const Toggle& keep, bool notify);

  bool allowSwitchOff = false;
  bool forcingOff = false;
  std::vector<Toggle*> toggles;
};

}  // namespace redoubt
