#pragma once
// One entry of a shop list in the bottom menu: the item's name, description and owned count, the
// price and count the next tap buys under the purchase multiplier, and a buy button that is
// enabled only while that price can be paid and the limit is not reached. Refreshes on every
// currency change and multiplier change.

#include <functional>
#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class Button;
class EventParam;
class Image;
class IntVariable;
class PurchaseData;
class SceneObject;
class Text;

class PurchaseListItemController : public Component {
 public:
  // Called by the bottom menu when it creates the entry; shows the item at once.
  void SetData(PurchaseData* data);
  // The buy button: spends the price, then adds the items one announcement at a time. Does
  // nothing when the price cannot be paid or nothing is left to buy.
  void Purchase();
  void ShowNewFeatureUnlockIcon();
  // Rebuilds the four texts and the button state from the item and the multiplier state.
  void UpdateListItemDescription();

  // Bus handlers.
  void OnCurrencyValueChanged(const EventParam& param);
  void OnPurchaseMultiplierChanged(const EventParam& param);

  Text* headingText = nullptr;
  Text* descriptionText = nullptr;
  Text* priceText = nullptr;
  Text* valueChangeText = nullptr;
  Button* purchaseButtoon = nullptr;
  Image* priceBackgroundImage = nullptr;
  Image* currencyIcon = nullptr;
  IntVariable* purchaseMultiplier = nullptr;
  SceneObject* newIcon = nullptr;
  // Flashes the entry on a purchase: the entry's list-item animation (its OnButtonClicked), wired
  // by whoever builds the entry. May be empty.
  std::function<void()> listItemAnimationBehavior;
  Color activePriceBackgroundColor{0.1098039f, 0.1254902f, 0.254902f, 1.0f};
  Color inactivePriceBackgroundColor{0.2470588f, 0.2980392f, 0.3176471f, 1.0f};
  Color normalPriceColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color insufficientFundsColor{1.0f, 0.2112674f, 0.2112674f, 1.0f};
  PurchaseData* purchaseData = nullptr;
  bool dataInitialized = false;
  std::string headingTextString;
  std::string descriptionTextString;
  std::string priceTextString;
  std::string valueChangeTextString;
  EventSubscriptions subscriptions;
  EventListener onCurrencyValueChangedListener;
  EventListener onPurchaseMultiplierChangedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int MultiplierState() const;
  bool EnoughCurrency() const;
  // At the limit, or past it (a limit lowered under the owned count leaves nothing to buy).
  bool NothingLeftToBuy() const;
  // Purchase is the buy button's click handler while the entry is active.
  void BindPurchaseButton();

  Button* boundButton = nullptr;
  HandlerList<>::Id purchaseClickId = 0;
};

}  // namespace redoubt
