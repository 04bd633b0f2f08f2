#pragma once
// What every priced entry of the bottom menu's lists shares: the four texts, the price of what
// the next tap buys under the purchase multiplier, and a buy button that is enabled only while
// that price can be paid and something is left to buy. Refreshes on every currency change and
// multiplier change. Each kind of entry names its item and button and writes its own texts.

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
class PricedItem;
class SceneObject;
class Text;

class PricedListItemController : public Component {
 public:
  // The entry's widgets (each may be absent) and the shared multiplier state.
  struct Definition {
    Text* headingText = nullptr;
    Text* descriptionText = nullptr;
    Text* priceText = nullptr;
    Text* valueChangeText = nullptr;
    Image* priceBackgroundImage = nullptr;
    Image* currencyIcon = nullptr;
    IntVariable* purchaseMultiplier = nullptr;
    SceneObject* newIcon = nullptr;
    std::function<void()> listItemAnimationBehavior{};
  };

  PricedListItemController() = default;
  explicit PricedListItemController(const Definition& definition)
      : headingText(definition.headingText),
        descriptionText(definition.descriptionText),
        priceText(definition.priceText),
        valueChangeText(definition.valueChangeText),
        priceBackgroundImage(definition.priceBackgroundImage),
        currencyIcon(definition.currencyIcon),
        purchaseMultiplier(definition.purchaseMultiplier),
        newIcon(definition.newIcon),
        listItemAnimationBehavior(definition.listItemAnimationBehavior) {}

  void ShowNewFeatureUnlockIcon();
  // Whether the currency holds the price of what the next tap buys (a price past the largest
  // double never counts as paid).
  bool EnoughCurrency() const;
  // Rebuilds the four texts and the button state from the item and the multiplier state.
  void UpdateListItemDescription();

  // Bus handlers.
  void OnCurrencyValueChanged(const EventParam& param);
  void OnPurchaseMultiplierChanged(const EventParam& param);

  Text* headingText = nullptr;
  Text* descriptionText = nullptr;
  Text* priceText = nullptr;
  Text* valueChangeText = nullptr;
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

  // The item shown; nullptr until SetData.
  virtual PricedItem* Item() const = 0;
  virtual Button* BuyButton() const = 0;
  // Writes the heading and description texts; `count` is what the next tap buys.
  virtual void DescribeItem(int count) = 0;
  // Writes the price and change texts while something is left to buy.
  virtual void DescribePrice(int count, double cost) = 0;
  // Whether the entry reads "-" and "MAX" instead of a price; a tap then buys nothing.
  virtual bool NothingLeftToBuy(int count) const;
  // Whether the item is busy and takes no tap for now (a research running); its price still
  // reads as payable when it is.
  virtual bool Busy() const { return false; }

  // SetData's part once the item is known: shows it at once.
  void ShowData();
  // The buy button: spends the price of what the multiplier buys, then adds it. Does nothing
  // when the price cannot be paid or nothing is left to buy. A kind whose tap only asks for the
  // purchase (research, which its manager pays for) answers the button itself.
  virtual void Buy();
  int MultiplierState() const;

 private:
  // Buy is the buy button's click handler while the entry is active.
  void BindBuyButton();
  void ShowButtonState(bool interactable, bool canPay);

  Button* boundButton = nullptr;
  HandlerList<>::Id buyClickId = 0;
};

}  // namespace redoubt
