#include "progression/shop/PurchaseListItemController.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"

namespace redoubt {

void PurchaseListItemController::OnCreated() {
  subscriptions.Listen<&PurchaseListItemController::OnCurrencyValueChanged>(
      Event::OnCurrencyValueChanged, onCurrencyValueChangedListener, this);
  subscriptions.Listen<&PurchaseListItemController::OnPurchaseMultiplierChanged>(
      Event::OnPurchaseMultiplierChanged, onPurchaseMultiplierChangedListener, this);
}

void PurchaseListItemController::OnEnabled() {
  subscriptions.StartListening();
  BindPurchaseButton();
  // Prices may have moved while the entry was hidden.
  if (dataInitialized) UpdateListItemDescription();
}

void PurchaseListItemController::OnDisabled() {
  subscriptions.StopListening();
  // The button lives as long as the entry (it is one of its widgets); objects destroyed together
  // are all disabled before any is freed.
  if (boundButton) boundButton->onClick.RemoveListener(purchaseClickId);
  boundButton = nullptr;
  purchaseClickId = 0;
}

void PurchaseListItemController::BindPurchaseButton() {
  if (!IsActiveAndEnabled() || !purchaseButtoon || boundButton == purchaseButtoon) return;
  if (boundButton) boundButton->onClick.RemoveListener(purchaseClickId);
  boundButton = purchaseButtoon;
  purchaseClickId = boundButton->onClick.AddListener([this] { Purchase(); });
}

void PurchaseListItemController::SetData(PurchaseData* data) {
  purchaseData = data;
  dataInitialized = true;
  // The menu wires the widgets after the entry exists, so the button may only be known now.
  BindPurchaseButton();
  UpdateListItemDescription();
}

int PurchaseListItemController::MultiplierState() const {
  return purchaseMultiplier ? purchaseMultiplier->RuntimeValue : 0;
}

bool PurchaseListItemController::EnoughCurrency() const {
  if (!purchaseData || !purchaseData->Currency() || !purchaseData->Currency()->Value()) return false;
  const double cost = purchaseData->CalculateCost(MultiplierState());
  // A price past the largest double is never paid: it would leave infinite or not-a-number money.
  return std::isfinite(cost) && purchaseData->Currency()->Value()->RuntimeValue >= cost;
}

bool PurchaseListItemController::NothingLeftToBuy() const {
  if (purchaseData->AtMaxLevel()) return true;
  return purchaseData->PurchaseHasLimit() && purchaseData->NumberPurchased() &&
         purchaseData->NumberPurchased()->RuntimeValue > purchaseData->PurchaseLimit()->RuntimeValue;
}

void PurchaseListItemController::UpdateListItemDescription() {
  if (!purchaseData) return;
  const int state = MultiplierState();
  const int owned = purchaseData->NumberPurchased() ? purchaseData->NumberPurchased()->RuntimeValue : 0;

  headingTextString = "<b>" + purchaseData->Label() + "</b>\n";
  descriptionTextString =
      purchaseData->Description() + "\n" + "Owned: <color=yellow>" + std::to_string(owned) + "</color>";
  const bool atMax = NothingLeftToBuy();
  if (atMax) {
    priceTextString = "-";
    valueChangeTextString = "MAX";
  } else {
    priceTextString = NumberFormatter::FormatBigNumber(purchaseData->CalculateCost(state), false);
    valueChangeTextString =
        "+" + NumberFormatter::FormatBigNumber(static_cast<double>(purchaseData->GetPossibleBuys(state)), false);
  }
  if (headingText) headingText->SetText(headingTextString);
  if (descriptionText) descriptionText->SetText(descriptionTextString);
  if (priceText) priceText->SetText(priceTextString);
  if (valueChangeText) valueChangeText->SetText(valueChangeTextString);

  const bool interactable =
      !atMax && EnoughCurrency() && purchaseData->CanAddLevel(purchaseData->GetPossibleBuys(state));
  if (purchaseButtoon) purchaseButtoon->SetInteractable(interactable);
  const CurrencyData* currency = purchaseData->Currency();
  if (currencyIcon && currency) {
    currencyIcon->SetSprite(interactable ? currency->ActiveSprite() : currency->InactiveSprite());
  }
  if (priceBackgroundImage) {
    priceBackgroundImage->SetColor(interactable ? activePriceBackgroundColor : inactivePriceBackgroundColor);
  }
  if (priceText) priceText->SetColor(interactable ? normalPriceColor : insufficientFundsColor);
}

void PurchaseListItemController::Purchase() {
  if (!purchaseData || NothingLeftToBuy() || !EnoughCurrency()) return;
  const int state = MultiplierState();
  const int buys = purchaseData->GetPossibleBuys(state);
  // Refused before the price is taken: a count that cannot grow by this many buys nothing.
  if (!purchaseData->CanAddLevel(buys)) return;
  if (listItemAnimationBehavior) listItemAnimationBehavior();
  CurrencyData* currency = purchaseData->Currency();
  // The price is taken before the count changes; every entry refreshes on the announcement,
  // this one still with the old count.
  currency->Value()->RuntimeValue -= purchaseData->CalculateCost(state);
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(currency)}));
  purchaseData->AddLevel(buys);
  UpdateListItemDescription();
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
}

void PurchaseListItemController::ShowNewFeatureUnlockIcon() {
  if (newIcon) newIcon->SetActive(true);
}

void PurchaseListItemController::OnCurrencyValueChanged(const EventParam& param) {
  (void)param;
  if (dataInitialized) UpdateListItemDescription();
}

void PurchaseListItemController::OnPurchaseMultiplierChanged(const EventParam& param) {
  (void)param;
  if (dataInitialized) UpdateListItemDescription();
}

}  // namespace redoubt
