#pragma once
// An on/off switch. A press (while it takes input, see Selectable) calls the click handlers and
// flips the state; every change of state calls the value-change handlers with the new state,
// except through SetIsOnWithoutNotify. In a ToggleGroup, turning one on turns the others off,
// and the last one on refuses to turn off unless the group allows switching off.

#include "platform/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace redoubt {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Toggle() = default;
  explicit Toggle(bool isOn) : isOn(isOn) {}

  HandlerList<bool> onValueChanged;
  HandlerList<> onClick;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  // Changes the state (and, in a group, the others') without calling any value-change handler.
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Returns whether the press was taken.
  bool Press();

  ToggleGroup* Group() const { return group; }
  // Joining a group while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* value);

 protected:
  void OnDestroyed() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);

  bool isOn = false;
  ToggleGroup* group = nullptr;
};

}  // namespace redoubt
