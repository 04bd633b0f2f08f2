#pragma once
// One entry of an upgrade list in the bottom menu: the upgrade's name and level, its effects'
// current values, the price and the change the next tap buys under the purchase multiplier, and
// a buy button that is enabled only while that price can be paid and the maximum is not reached.
// Refreshes on every currency change and multiplier change.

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
class SceneObject;
class Text;
class Upgrade;
class UpgradeData;

class UpgradeListItemController : public Component {
 public:
  // Called by the bottom menu when it creates the entry; shows the upgrade at once.
  void SetData(UpgradeData* data);
  // The buy button: spends the price of the levels the multiplier buys, then adds them. Does
  // nothing when the price cannot be paid or the maximum is reached.
  void Upgrade();
  void ShowNewFeatureUnlockIcon();
  bool EnoughCurrency() const;
  double GetUpgradeCost() const;
  // Rebuilds the four texts and the button state from the upgrade and the multiplier state.
  void UpdateListItemDescription();

  // Bus handlers.
  void OnCurrencyValueChanged(const EventParam& param);
  void OnPurchaseMultiplierChanged(const EventParam& param);

  Text* headingText = nullptr;
  Text* descriptionText = nullptr;
  Text* priceText = nullptr;
  Text* valueChangeText = nullptr;
  Button* upgradeButton = nullptr;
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
  UpgradeData* upgradeData = nullptr;
  bool dataInitialized = false;
  std::string headingTextString;
  std::string descriptionTextString;
  std::string priceTextString;
  std::string valueChangeTextString;
  int buys = 1;
  double prevUpgradeModifier = 0.0;
  double upcomingUpgradeModifier = 0.0;
  double totalUpgradeModifier = 0.0;
  EventSubscriptions subscriptions;
  EventListener onCurrencyValueChangedListener;
  EventListener onPurchaseMultiplierChangedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int MultiplierState() const;
  // The change text of one effect for the levels the next tap buys.
  std::string ChangeText(const redoubt::Upgrade& effect);
  void BindUpgradeButton();

  Button* boundButton = nullptr;
  HandlerList<>::Id upgradeClickId = 0;
};

}  // namespace redoubt
