/*
 * Gates a press on TakesInput, then runs the handlers and reads no member afterwards, since one
 * may destroy the button.
 */
#include "platform/ui/Button.h"

namespace redoubt {

bool Button::Press() {
  if (!TakesInput()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace redoubt
