#pragma once
// The shared state of widgets the player can press or drag: whether they take input at all.
// A widget takes input only while it is interactable and active and enabled; code can still
// change its value either way.

#include "platform/Component.h"

namespace redoubt {

class Selectable : public Component {
 public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool TakesInput() const { return interactable && IsActiveAndEnabled(); }

 private:
  bool interactable = true;
};

}  // namespace redoubt
