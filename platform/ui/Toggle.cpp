#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/ToggleGroup.h"

namespace redoubt {

bool Toggle::Press() {
  if (!TakesInput()) return false;
  onClick.Invoke();
  Set(!isOn, true);
  return true;
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn) return;
  if (!value && group != nullptr && !group->allowSwitchOff && !group->forcingOff && !group->AnyOtherOn(*this)) {
    return;
  }
  isOn = value;
  if (value && group != nullptr) group->TurnOthersOff(*this, notify);
  // A handler of another toggle may already have changed this one; that change told its own story.
  if (notify && isOn == value) onValueChanged.Invoke(value);
}

void Toggle::SetGroup(ToggleGroup* value) {
  if (value == group) return;
  if (group != nullptr) std::erase(group->toggles, this);
  group = value;
  if (group == nullptr) return;
  group->toggles.push_back(this);
  if (isOn) group->TurnOthersOff(*this, true);
}

void Toggle::OnDestroyed() {
  if (group != nullptr) std::erase(group->toggles, this);
  group = nullptr;
}

}  // namespace redoubt
