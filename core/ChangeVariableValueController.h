#pragma once
// Switches a shared value when its feature unlocks (to 2, or true) and back when the run is reset
// by a prestige (to 1, or false), whatever the value's authored initial value is.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/FeatureUnlockBase.h"
#include "core/Variable.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;

class ChangeVariableValueController : public Component {
 public:
  struct Definition {
    VariableBase* variable = nullptr;
    const FeatureUnlockBase* featureUnlockData = nullptr;
  };

  ChangeVariableValueController() = default;
  explicit ChangeVariableValueController(const Definition& definition)
      : variable(definition.variable), featureUnlockData(definition.featureUnlockData) {}

  // Bus handlers.
  void OnFeatureUnlocked(const EventParam& param);
  void OnGameReset(const EventParam& param);

  VariableBase* variable = nullptr;  // an IntVariable, FloatVariable, DoubleVariable or BoolVariable
  const FeatureUnlockBase* featureUnlockData = nullptr;
  EventSubscriptions subscriptions;
  EventListener onGameResetListener;
  EventListener onFeatureUnlockedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetVariable(bool switchedOn);
};

}  // namespace redoubt
