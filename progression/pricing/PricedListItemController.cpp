#include "progression/pricing/PricedListItemController.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/pricing/PricedItem.h"

namespace redoubt {
namespace {

// A price that has grown past the largest double (or lost its meaning) is never paid: taking
// it would leave the player with infinite or not-a-number money.
bool CanPay(const CurrencyData* currency, double cost) {
  return currency && currency->Value() && std::isfinite(cost) && currency->Value()->RuntimeValue >= cost;
}

}  // namespace

void PricedListItemController::OnCreated() {
  subscriptions.Listen<&PricedListItemController::OnCurrencyValueChanged>(
      Event::OnCurrencyValueChanged, onCurrencyValueChangedListener, this);
  subscriptions.Listen<&PricedListItemController::OnPurchaseMultiplierChanged>(
      Event::OnPurchaseMultiplierChanged, onPurchaseMultiplierChangedListener, this);
}

void PricedListItemController::OnEnabled() {
  subscriptions.StartListening();
  BindBuyButton();
  // Prices may have moved while the entry was hidden.
  if (dataInitialized) UpdateListItemDescription();
}

void PricedListItemController::OnDisabled() {
  subscriptions.StopListening();
  // The button is one of the entry's widgets; objects destroyed together are all disabled
  // before any is freed.
  if (boundButton) boundButton->onClick.RemoveListener(buyClickId);
  boundButton = nullptr;
  buyClickId = 0;
}

void PricedListItemController::BindBuyButton() {
  Button* button = BuyButton();
  if (!IsActiveAndEnabled() || !button || boundButton == button) return;
  if (boundButton) boundButton->onClick.RemoveListener(buyClickId);
  boundButton = button;
  buyClickId = boundButton->onClick.AddListener([this] { Buy(); });
}

void PricedListItemController::ShowData() {
  dataInitialized = true;
  // The menu wires the widgets after the entry exists, so the button may only be known now.
  BindBuyButton();
  UpdateListItemDescription();
}

void PricedListItemController::OnCurrencyValueChanged(const EventParam& param) {
  (void)param;
  if (dataInitialized) UpdateListItemDescription();
}

void PricedListItemController::OnPurchaseMultiplierChanged(const EventParam& param) {
  (void)param;
  if (dataInitialized) UpdateListItemDescription();
}

void PricedListItemController::ShowNewFeatureUnlockIcon() {
  if (newIcon) newIcon->SetActive(true);
}

int PricedListItemController::MultiplierState() const {
  return purchaseMultiplier ? purchaseMultiplier->RuntimeValue : 0;
}

bool PricedListItemController::NothingLeftToBuy(int count) const {
  (void)count;
  return Item()->AtMaxLevel();
}

bool PricedListItemController::EnoughCurrency() const {
  const PricedItem* item = Item();
  return item && CanPay(item->Currency(), item->CalculateCost(MultiplierState()));
}

void PricedListItemController::Buy() {
  PricedItem* item = Item();
  if (!item) return;
  const int count = item->GetPossibleBuys(MultiplierState());
  // Refused before the price is taken, so a tap that cannot add its count costs nothing.
  if (NothingLeftToBuy(count) || !item->CanAddLevel(count)) return;
  const double cost = item->CostOfBuys(count);
  CurrencyData* currency = item->Currency();
  if (!CanPay(currency, cost)) return;
  if (listItemAnimationBehavior) listItemAnimationBehavior();
  // The price is taken before the count changes; every entry refreshes on the announcement,
  // this one still with the old count.
  currency->Value()->RuntimeValue -= cost;
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(currency)}));
  item->AddLevel(count);
  UpdateListItemDescription();
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
}

void PricedListItemController::UpdateListItemDescription() {
  PricedItem* item = Item();
  if (!item) return;
  const int count = item->GetPossibleBuys(MultiplierState());
  DescribeItem(count);
  const bool atMax = NothingLeftToBuy(count);
  // The count is known already; pricing it again through CalculateCost would walk MAX twice more.
  const double cost = atMax ? 0.0 : item->CostOfBuys(count);
  if (atMax) {
    priceTextString = "-";
    valueChangeTextString = "MAX";
  } else {
    DescribePrice(count, cost);
  }
  if (headingText) headingText->SetText(headingTextString);
  if (descriptionText) descriptionText->SetText(descriptionTextString);
  if (priceText) priceText->SetText(priceTextString);
  if (valueChangeText) valueChangeText->SetText(valueChangeTextString);
  const bool canPay = CanPay(item->Currency(), cost);
  ShowButtonState(!atMax && canPay && item->CanAddLevel(count) && !Busy(), canPay);
}

void PricedListItemController::ShowButtonState(bool interactable, bool canPay) {
  if (Button* button = BuyButton()) button->SetInteractable(interactable);
  const CurrencyData* currency = Item()->Currency();
  if (currencyIcon && currency) {
    currencyIcon->SetSprite(interactable ? currency->ActiveSprite() : currency->InactiveSprite());
  }
  if (priceBackgroundImage) {
    priceBackgroundImage->SetColor(interactable ? activePriceBackgroundColor : inactivePriceBackgroundColor);
  }
  const bool payableButBusy = Busy() && canPay;
  if (priceText) priceText->SetColor(interactable || payableButBusy ? normalPriceColor : insufficientFundsColor);
}

}  // namespace redoubt
