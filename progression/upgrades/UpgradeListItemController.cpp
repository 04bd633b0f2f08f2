#include "progression/upgrades/UpgradeListItemController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/NumberFormatter.h"
#include "platform/Log.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {

void UpgradeListItemController::SetData(UpgradeData* data) {
  upgradeData = data;
  ShowData();
}

PricedItem* UpgradeListItemController::Item() const { return upgradeData; }

double UpgradeListItemController::GetUpgradeCost() const {
  return upgradeData ? upgradeData->CalculateCost(MultiplierState()) : 0.0;
}

bool UpgradeListItemController::NothingLeftToBuy(int count) const {
  return upgradeData->AtMaxLevel() || !upgradeData->CanAddLevel(count);
}

std::string UpgradeListItemController::ChangeText(const redoubt::Upgrade& effect, std::size_t index) {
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
  if (modifier.valueModifierFormulaDouble == nullptr) {
    // The same modifier every level: the walk depends on the count only, and a longer one
    // starts where the last one stopped.
    const double step = modifier.GetModifier(m);
    if (changeSums.size() <= index) changeSums.resize(index + 1);
    ChangeSum& sum = changeSums[index];
    const bool same = sum.valid && std::bit_cast<std::uint64_t>(sum.modifier) == std::bit_cast<std::uint64_t>(step) &&
                      sum.compounds == compounds && sum.reduces == reduces && sum.levels <= buys;
    if (!same) sum = ChangeSum{true, step, compounds, reduces, 0, 0.0, 1.0};
    for (int i = sum.levels; i < buys; ++i) {
      sum.total += step;
      if (compounds) sum.factor *= reduces ? 1.0 - step / 100.0 : 1.0 + step / 100.0;
    }
    sum.levels = std::max(sum.levels, buys);
    if (buys > 0) {
      m = step;
      upcomingUpgradeModifier = m;
    }
    totalUpgradeModifier = sum.total;
    factor = sum.factor;
  } else {
    for (int i = 0; i < buys; ++i) {
      m = modifier.GetModifier(m);
      upcomingUpgradeModifier = m;
      totalUpgradeModifier += m;
      if (compounds) factor *= reduces ? 1.0 - m / 100.0 : 1.0 + m / 100.0;
    }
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

void UpgradeListItemController::DescribeItem(int count) {
  buys = count;
  // Built in place: every entry rebuilds its texts on every money change, and the strings keep
  // their room from one refresh to the next.
  headingTextString.assign("<b>")
      .append(upgradeData->Label())
      .append("</b> Lv. <color=yellow>")
      .append(std::to_string(upgradeData->Level))
      .append("</color>\n");

  descriptionTextString.assign(upgradeData->Description()).append("\n");
  for (const redoubt::Upgrade& effect : upgradeData->Upgrades()) {
    if (!effect.HasNumericValue()) {
      Log::Warning("upgrade.upgradableValue value may be in incorrect format for " + effect.name);
      continue;
    }
    descriptionTextString.append(effect.name)
        .append(": <color=yellow>")
        .append(NumberFormatter::FormatBigNumber(effect.CalcUpgradeValueAtLevel(upgradeData->Level), false))
        .append("</color> ")
        .append(effect.unitOfMeasure)
        .append("\n");
  }
}

void UpgradeListItemController::DescribePrice(int count, double cost) {
  (void)count;
  priceTextString = NumberFormatter::FormatBigNumber(cost, true);
  valueChangeTextString.clear();
  // Each effect's change is worked out in turn; the last one is the one shown.
  std::size_t index = 0;
  for (const redoubt::Upgrade& effect : upgradeData->Upgrades()) valueChangeTextString = ChangeText(effect, index++);
}

}  // namespace redoubt
