/*
 * Rebuilds a shared int, float or double from its initial value by running the modifier once per
 * completed step, and separately works the run-time value into a hit's damage. WriteValueAtLevel
 * takes the figure from CalcUpgradeValueAtLevel and stores it in RuntimeValue, which ApplyToDamage
 * later reads, so a hit reflects the last value stored there. As each calculation starts from
 * InitialValue, writing the same level twice does not stack the effect.
 */
#include "progression/upgrades/Upgrade.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"

namespace redoubt {
namespace {

// A null asset fails all three casts, so it returns false just like an asset of another kind, and
// out is left untouched.
bool InitialValueOf(const DataAsset* asset, double& out) {
  if (const auto* i = dynamic_cast<const IntVariable*>(asset)) {
    out = static_cast<double>(i->InitialValue);
  } else if (const auto* f = dynamic_cast<const FloatVariable*>(asset)) {
    out = static_cast<double>(f->InitialValue);
  } else if (const auto* d = dynamic_cast<const DoubleVariable*>(asset)) {
    out = d->InitialValue;
  } else {
    return false;
  }
  return true;
}

// Truncation toward zero, kept inside the int range so an upgrade grown past it cannot invoke
// an undefined conversion; not-a-number leaves the value as it was.
bool ToInt(double value, std::int32_t& out) {
  if (std::isnan(value)) return false;
  const double truncated = std::trunc(value);
  if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    out = std::numeric_limits<std::int32_t>::max();
  } else if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    out = std::numeric_limits<std::int32_t>::min();
  } else {
    out = static_cast<std::int32_t>(truncated);
  }
  return true;
}

}  // namespace

bool Upgrade::HasNumericValue() const {
  double ignored = 0.0;
  return InitialValueOf(upgradableValue, ignored);
}

double Upgrade::CalcUpgradeValueAtLevel(int level) const {
  double a = 0.0;
  if (!InitialValueOf(upgradableValue, a)) a = 0.0;
  // Integer division drops an unfinished step: with a step of 5, level 14 gives 2 steps, the same
  // as level 10.
  const int steps = level > 0 ? level / Step() : 0;
  if (upgradeModifier.operationType == OperationType::UseFormula) {
    double sum = 0.0;
    // The initial value only seeds the first call and is not part of the sum: successive results
    // of 6 and 12 return 18.
    for (int i = 0; i < steps; ++i) {
      a = upgradeModifier.Modify(a);
      sum += a;
    }
    return sum;
  }
  for (int i = 0; i < steps; ++i) a = upgradeModifier.Modify(a);
  return a;
}

double Upgrade::ApplyToDamage(double x) const {
  if (upgradeModifier.operationType != OperationType::Add) return x;
  double value = 0.0;
  double quotient = 0.0;
  if (const auto* i = dynamic_cast<const IntVariable*>(upgradableValue)) {
    value = static_cast<double>(i->RuntimeValue);
    quotient = static_cast<double>(static_cast<float>(i->RuntimeValue) / 100.0f);
  } else if (const auto* f = dynamic_cast<const FloatVariable*>(upgradableValue)) {
    value = static_cast<double>(f->RuntimeValue);
    quotient = static_cast<double>(f->RuntimeValue / 100.0f);
  } else if (const auto* d = dynamic_cast<const DoubleVariable*>(upgradableValue)) {
    value = d->RuntimeValue;
    quotient = d->RuntimeValue / 100.0;
  } else {
    return x;
  }
  // With x = 200 and V = 50, Constant gives 250, Percentage 300 and PercentageOfValue 100.
  switch (upgradeModifier.modifierType) {
    case ModifierType::Constant:
      return x + value;
    case ModifierType::Percentage:
      return x + x * quotient;
    case ModifierType::PercentageOfValue:
      return x * quotient;
  }
  return x;
}

void Upgrade::WriteValueAtLevel(int level) const {
  if (auto* i = dynamic_cast<IntVariable*>(upgradableValue)) {
    std::int32_t value = 0;
    // ToInt refuses not-a-number, and the run-time value then keeps what it held.
    if (ToInt(CalcUpgradeValueAtLevel(level), value)) i->RuntimeValue = value;
  } else if (auto* f = dynamic_cast<FloatVariable*>(upgradableValue)) {
    f->RuntimeValue = static_cast<float>(CalcUpgradeValueAtLevel(level));
  } else if (auto* d = dynamic_cast<DoubleVariable*>(upgradableValue)) {
    d->RuntimeValue = CalcUpgradeValueAtLevel(level);
  }
}

}  // namespace redoubt
