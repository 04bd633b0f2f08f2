#include "progression/upgrades/UpgradeListItemController.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {

void UpgradeListItemController::OnCreated() {
  subscriptions.Listen<&UpgradeListItemController::OnCurrencyValueChanged>(
      Event::OnCurrencyValueChanged, onCurrencyValueChangedListener, this);
  subscriptions.Listen<&UpgradeListItemController::OnPurchaseMultiplierChanged>(
      Event::OnPurchaseMultiplierChanged, onPurchaseMultiplierChangedListener, this);
}

void UpgradeListItemController::OnEnabled() {
  subscriptions.StartListening();
  BindUpgradeButton();
  // Prices may have moved while the entry was hidden.
  if (dataInitialized) UpdateListItemDescription();
}

void UpgradeListItemController::OnDisabled() {
  subscriptions.StopListening();
  // The button is one of the entry's widgets; objects destroyed together are all disabled
  // before any is freed.
  if (boundButton) boundButton->onClick.RemoveListener(upgradeClickId);
  boundButton = nullptr;
  upgradeClickId = 0;
}

void UpgradeListItemController::BindUpgradeButton() {
  if (!IsActiveAndEnabled() || !upgradeButton || boundButton == upgradeButton) return;
  if (boundButton) boundButton->onClick.RemoveListener(upgradeClickId);
  boundButton = upgradeButton;
  upgradeClickId = boundButton->onClick.AddListener([this] { Upgrade(); });
}

void UpgradeListItemController::SetData(UpgradeData* data) {
  upgradeData = data;
  dataInitialized = true;
  // The menu wires the widgets after the entry exists, so the button may only be known now.
  BindUpgradeButton();
  UpdateListItemDescription();
}

void UpgradeListItemController::OnCurrencyValueChanged(const EventParam& param) {
  (void)param;
  if (dataInitialized) UpdateListItemDescription();
}

void UpgradeListItemController::OnPurchaseMultiplierChanged(const EventParam& param) {
  (void)param;
  if (dataInitialized) UpdateListItemDescription();
}

void UpgradeListItemController::ShowNewFeatureUnlockIcon() {
  if (newIcon) newIcon->SetActive(true);
}

int UpgradeListItemController::MultiplierState() const {
  return purchaseMultiplier ? purchaseMultiplier->RuntimeValue : 0;
}

double UpgradeListItemController::GetUpgradeCost() const {
  return upgradeData ? upgradeData->CalculateCost(MultiplierState()) : 0.0;
}

namespace {

// A price that has grown past the largest double (or lost its meaning) is never paid: taking
// it would leave the player with infinite or not-a-number money.
bool CanPay(const CurrencyData* currency, double cost) {
  return currency && currency->Value() && std::isfinite(cost) && currency->Value()->RuntimeValue >= cost;
}

}  // namespace

bool UpgradeListItemController::EnoughCurrency() const {
  return upgradeData && CanPay(upgradeData->Currency(), GetUpgradeCost());
}

void UpgradeListItemController::Upgrade() {
  if (!upgradeData || upgradeData->AtMaxLevel() || !EnoughCurrency()) return;
  const int state = MultiplierState();
  const int levels = upgradeData->GetPossibleBuys(state);
  // Refused before the price is taken, so a tap that cannot add its levels costs nothing.
  if (!upgradeData->CanAddLevel(levels)) return;
  if (listItemAnimationBehavior) listItemAnimationBehavior();
  CurrencyData* currency = upgradeData->Currency();
  // Priced before the level changes.
  currency->Value()->RuntimeValue -= upgradeData->CalculateCost(state);
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(currency)}));
  upgradeData->AddLevel(levels);
  UpdateListItemDescription();
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
}

std::string UpgradeListItemController::ChangeText(const redoubt::Upgrade& effect) {
  const StatModifier& modifier = effect.UpgradeModifier();
  const int level = upgradeData->Level;
  double m = 0.0;
  if (modifier.valueModifierFormulaDouble == nullptr) {
    // Without a formula the modifier is the same at every level.
    if (level > 0) m = modifier.GetModifier(m);
  } else {
    for (int i = 0; i < level; ++i) m = modifier.GetModifier(m);
  }
  prevUpgradeModifier = m;

  const bool ofValue = modifier.modifierType == ModifierType::PercentageOfValue;
  // Taking a percentage of the value away and multiplying by a percentage of the value are the
  // same step, so they read the same: as a reduction.
  const bool reduces = modifier.operationType == OperationType::Substract ||
                       (ofValue && modifier.operationType == OperationType::Multiply);
  const bool compounds = ofValue && (modifier.operationType == OperationType::Add || reduces);
  totalUpgradeModifier = 0.0;
  double factor = 1.0;
  for (int i = 0; i < buys; ++i) {
    m = modifier.GetModifier(m);
    upcomingUpgradeModifier = m;
    totalUpgradeModifier += m;
    if (compounds) factor *= reduces ? 1.0 - m / 100.0 : 1.0 + m / 100.0;
  }
  // A percentage of the value grows on what the previous levels already gave, so several levels
  // read as the change the player will actually see: ten levels of +10% make +159.37%, not +100%.
  if (compounds) totalUpgradeModifier = reduces ? (1.0 - factor) * 100.0 : (factor - 1.0) * 100.0;

  std::string prefix;
  double shown = totalUpgradeModifier;
  switch (modifier.operationType) {
    case OperationType::Add:
      prefix = "+";
      break;
    case OperationType::Substract:
      prefix = "-";
      break;
    case OperationType::Multiply:
      if (reduces) prefix = "-";
      break;
    case OperationType::UseFormula:
      // The sign comes from the total; a total of 0 reads like any other change that adds nothing.
      prefix = totalUpgradeModifier < 0.0 ? "-" : "+";
      shown = std::fabs(totalUpgradeModifier);
      break;
  }
  std::string text = prefix + NumberFormatter::FormatBigNumber(shown, false);
  if (modifier.modifierType == ModifierType::Percentage || ofValue) text += "%";
  return text;
}

void UpgradeListItemController::UpdateListItemDescription() {
  if (!upgradeData) return;
  const int state = MultiplierState();
  buys = upgradeData->GetPossibleBuys(state);

  headingTextString = "<b>" + upgradeData->Label() + "</b> Lv. <color=yellow>" + std::to_string(upgradeData->Level) +
                      "</color>\n";

  descriptionTextString = upgradeData->Description() + "\n";
  for (const redoubt::Upgrade& effect : upgradeData->Upgrades()) {
    if (!effect.HasNumericValue()) {
      Log::Warning("upgrade.upgradableValue value may be in incorrect format for " + effect.name);
      continue;
    }
    descriptionTextString += effect.name + ": <color=yellow>" +
                             NumberFormatter::FormatBigNumber(effect.CalcUpgradeValueAtLevel(upgradeData->Level), false) +
                             "</color> " + effect.unitOfMeasure + "\n";
  }

  // Nothing left to buy reads as the maximum, also where only the level bound stops the tap.
  const bool atMax = upgradeData->AtMaxLevel() || !upgradeData->CanAddLevel(buys);
  // The count is known already; pricing it again through CalculateCost would walk MAX twice more.
  const double cost = atMax ? 0.0 : upgradeData->CostOfBuys(buys);
  if (atMax) {
    priceTextString = "-";
    valueChangeTextString = "MAX";
  } else {
    priceTextString = NumberFormatter::FormatBigNumber(cost, true);
    valueChangeTextString.clear();
    // Each effect's change is worked out in turn; the last one is the one shown.
    for (const redoubt::Upgrade& effect : upgradeData->Upgrades()) valueChangeTextString = ChangeText(effect);
  }

  if (headingText) headingText->SetText(headingTextString);
  if (descriptionText) descriptionText->SetText(descriptionTextString);
  if (priceText) priceText->SetText(priceTextString);
  if (valueChangeText) valueChangeText->SetText(valueChangeTextString);

  const CurrencyData* currency = upgradeData->Currency();
  const bool affordable = CanPay(currency, cost);
  const bool interactable = affordable && !atMax;
  if (upgradeButton) upgradeButton->SetInteractable(interactable);
  if (currencyIcon && currency) currencyIcon->SetSprite(interactable ? currency->ActiveSprite() : currency->InactiveSprite());
  if (priceBackgroundImage) {
    priceBackgroundImage->SetColor(interactable ? activePriceBackgroundColor : inactivePriceBackgroundColor);
  }
  if (priceText) priceText->SetColor(interactable ? normalPriceColor : insufficientFundsColor);
}

}  // namespace redoubt
