#pragma once
// A button: presses reach its click handlers while it takes input (Selectable). The window
// front end presses it on a tap; headless, tests press it. Handlers run in the order added and
// may remove themselves, add others, or hide or destroy the button.

#include "platform/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace redoubt {

class Button : public Selectable {
 public:
  HandlerList<> onClick;

  // Calls the click handlers when the button takes input; returns whether it did.
  bool Press();
};

}  // namespace redoubt
