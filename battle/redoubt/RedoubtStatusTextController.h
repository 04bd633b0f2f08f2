#pragma once
// The Redoubt's status line: health and shield as numbers.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class FloatVariable;
class IntVariable;
class Text;

class RedoubtStatusTextController : public Component {
 public:
  struct Definition {
    Text* redoubtStatusText = nullptr;  // none: the Text on the controller's object
    FloatVariable* redoubtAutoRepair = nullptr;
    FeatureUnlockData* redoubtShieldUnlock = nullptr;  // none: the shield part is never shown
    IntVariable* redoubtShieldCharge = nullptr;
    IntVariable* redoubtShieldMaxCharge = nullptr;
  };

  RedoubtStatusTextController() = default;
  explicit RedoubtStatusTextController(const Definition& definition)
      : redoubtStatusText(definition.redoubtStatusText),
        redoubtAutoRepair(definition.redoubtAutoRepair),
        redoubtShieldUnlock(definition.redoubtShieldUnlock),
        redoubtShieldCharge(definition.redoubtShieldCharge),
        redoubtShieldMaxCharge(definition.redoubtShieldMaxCharge) {}

  // Also hears OnRedoubtMaxHealthChanged, whose missing payload leaves everything as it is.
  void OnRedoubtHealthChanged(const EventParam& param);
  void OnRedoubtShieldChargeChanged(const EventParam& param);
  void UpdateText();

  Text* redoubtStatusText = nullptr;
  FloatVariable* redoubtAutoRepair = nullptr;
  FeatureUnlockData* redoubtShieldUnlock = nullptr;
  IntVariable* redoubtShieldCharge = nullptr;
  IntVariable* redoubtShieldMaxCharge = nullptr;
  int health = 0;
  int maxHealth = 0;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onRedoubtHealthChangedListener;
  EventListener onRedoubtMaxHealthChangedListener;
  EventListener onRedoubtShieldChargeChangedListener;
};

}  // namespace redoubt
