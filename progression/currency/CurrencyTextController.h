#pragma once
// Shows one currency's amount on a text widget and flashes it red when the amount falls and
// green when it rises, for a quarter of a second. The first amount shown after creation never
// flashes. Without a widget of its own it uses the Text on its object.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class CurrencyData;
class EventParam;
class Text;

class CurrencyTextController : public Component {
 public:
  static constexpr float flashSeconds = 0.25f;

  struct Definition {
    Text* text = nullptr;  // none: the Text on the controller's object
    CurrencyData* currency = nullptr;
  };

  CurrencyTextController() = default;
  explicit CurrencyTextController(const Definition& definition)
      : text(definition.text), currency(definition.currency) {}

  // Bus handlers.
  void OnCurrencyValueChanged(const EventParam& param);
  void OnChangeSettings(const EventParam& param);

  // Shows v in big-number form and flashes when it differs from the amount shown last.
  void UpdateText(double v);

  Text* text = nullptr;
  CurrencyData* currency = nullptr;
  bool gameLoaded = true;  // until the first amount has been shown
  double previousValue = 0.0;
  Color textColor;  // the widget's own colour, captured on creation
  EventSubscriptions subscriptions;
  EventListener onCurrencyValueChangedListener;
  EventListener onChangeSettingsListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  TimedRoutine RestoreColorAfterFlash();
  double CurrentAmount() const;
};

}  // namespace redoubt
