#pragma once
// The purchase multiplier button: cycles the shared state x1 -> x10 -> x100 -> MAX -> x1 and
// tells every priced list entry at once. The state itself is kept in the settings file.

#include "platform/Component.h"
#include "progression/pricing/PricedItem.h"

namespace redoubt {

class IntVariable;
class Text;

class MultiplierController : public Component {
 public:
  struct Definition {
    IntVariable* purchaseMultiplier = nullptr;
    Text* buttonText = nullptr;
  };

  MultiplierController() = default;
  explicit MultiplierController(const Definition& definition)
      : purchaseMultiplier(definition.purchaseMultiplier), buttonText(definition.buttonText) {}

  static constexpr int maxMultiplierState = PricedItem::kMultiplierMax;

  // Bound to the multiplier button.
  void ToggleMultiplier();
  // "x1", "x10", "x100", "MAX"; nullptr for a state outside 0..3, which leaves the label as it is.
  static const char* LabelOf(int state);

  IntVariable* purchaseMultiplier = nullptr;
  Text* buttonText = nullptr;

 protected:
  void OnEnabled() override;

 private:
  void UpdateLabel();
};

}  // namespace redoubt
