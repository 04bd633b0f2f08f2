/*
 * Ties a shared value to two bus events. OnCreated pairs each event with its handler, and the
 * listening then starts and stops with the component's enabled state, so a disabled controller
 * misses unlocks and resets alike. Both handlers end in SetVariable, which chooses what to write
 * from the variable's concrete type.
 */
#include "core/ChangeVariableValueController.h"

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"

namespace redoubt {

void ChangeVariableValueController::OnCreated() {
  subscriptions.Listen<&ChangeVariableValueController::OnGameReset>(Event::OnResetGame, onGameResetListener, this);
  subscriptions.Listen<&ChangeVariableValueController::OnFeatureUnlocked>(
      Event::OnFeatureUnlocked, onFeatureUnlockedListener, this);
}

void ChangeVariableValueController::OnEnabled() { subscriptions.StartListening(); }

void ChangeVariableValueController::OnDisabled() { subscriptions.StopListening(); }

void ChangeVariableValueController::OnFeatureUnlocked(const EventParam& param) {
  const auto* feature = param.GetAsset<FeatureUnlockBase>(0);
  if (!feature || !featureUnlockData) return;
  // Features match on name and unlock type together, so one that shares only the name leaves the
  // value alone.
  if (feature->Name() != featureUnlockData->Name()) return;
  if (feature->UnlockType() != featureUnlockData->UnlockType()) return;
  SetVariable(true);
}

void ChangeVariableValueController::OnGameReset(const EventParam& param) {
  (void)param;
  SetVariable(false);
}

void ChangeVariableValueController::SetVariable(bool switchedOn) {
  // A null variable, or one of any other type, fails all four casts and nothing is written.
  if (auto* intVariable = dynamic_cast<IntVariable*>(variable)) {
    intVariable->RuntimeValue = switchedOn ? 2 : 1;
  } else if (auto* floatVariable = dynamic_cast<FloatVariable*>(variable)) {
    floatVariable->RuntimeValue = switchedOn ? 2.0f : 1.0f;
  } else if (auto* doubleVariable = dynamic_cast<DoubleVariable*>(variable)) {
    doubleVariable->RuntimeValue = switchedOn ? 2.0 : 1.0;
  } else if (auto* boolVariable = dynamic_cast<BoolVariable*>(variable)) {
    boolVariable->RuntimeValue = switchedOn;
  }
}

}  // namespace redoubt
