#include "progression/currency/CurrencyTextController.h"

#include "core/EventParam.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {

void CurrencyTextController::OnCreated() {
  if (!text) text = Object().GetComponent<Text>();
  if (text) textColor = text->GetColor();
  subscriptions.Listen<&CurrencyTextController::OnCurrencyValueChanged>(
      Event::OnCurrencyValueChanged, onCurrencyValueChangedListener, this);
  subscriptions.Listen<&CurrencyTextController::OnChangeSettings>(
      Event::OnChangeSettings, onChangeSettingsListener, this);
}

void CurrencyTextController::OnEnabled() { subscriptions.StartListening(); }

void CurrencyTextController::OnDisabled() {
  subscriptions.StopListening();
  // Deactivation ends a running flash before it restores the colour; without this a hidden
  // counter would come back still red or green.
  if (text) text->SetColor(textColor);
}

void CurrencyTextController::OnCurrencyValueChanged(const EventParam& param) {
  const CurrencyData* changed = param.GetAsset<CurrencyData>(0);
  if (!changed || !currency || changed->Name() != currency->Name()) return;
  UpdateText(CurrentAmount());
}

void CurrencyTextController::OnChangeSettings(const EventParam& param) {
  (void)param;
  // The number notation may have changed.
  UpdateText(CurrentAmount());
}

double CurrencyTextController::CurrentAmount() const {
  return currency && currency->Value() ? currency->Value()->RuntimeValue : 0.0;
}

void CurrencyTextController::UpdateText(double v) {
  if (text) text->SetText(NumberFormatter::FormatBigNumber(v, true));
  if (gameLoaded) {
    gameLoaded = false;
    previousValue = v;
    return;
  }
  if (v < previousValue) {
    if (text) text->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  } else if (v > previousValue) {
    if (text) text->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
  } else {
    return;
  }
  // Each flash restores the colour on its own schedule, so a second change within the quarter
  // second is shown only until the first flash ends.
  StartRoutine(RestoreColorAfterFlash());
  previousValue = v;
}

TimedRoutine CurrencyTextController::RestoreColorAfterFlash() {
  co_await WaitSeconds{flashSeconds};
  if (text) text->SetColor(textColor);
}

}  // namespace redoubt
