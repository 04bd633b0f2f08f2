#pragma once
// One effect of an upgrade: which shared value it rebuilds from the owner's level, how one step
// changes it, how many levels make a step, and the event raised after every level change of its
// owner. A plain record held inside its UpgradeData (and inside a damage record).

#include <string>

#include "core/DataAsset.h"
#include "core/Event.h"
#include "core/StatModifier.h"

namespace redoubt {

class Upgrade {
 public:
  DataAsset* UpgradableValue() const { return upgradableValue; }
  void SetUpgradableValue(DataAsset* value) { upgradableValue = value; }
  const StatModifier& UpgradeModifier() const { return upgradeModifier; }
  void SetUpgradeModifier(const StatModifier& value) { upgradeModifier = value; }

  // The value at a level, starting again from the shared value's authored initial value:
  // k = level / upgradeEveryLevel steps of the modifier, or for a formula modifier the sum of
  // the k successive formula results (0 at level 0). 0 when no numeric value is set.
  double CalcUpgradeValueAtLevel(int level) const;
  // Whether upgradableValue is an IntVariable, FloatVariable or DoubleVariable.
  bool HasNumericValue() const;
  // Writes CalcUpgradeValueAtLevel(level) into the value's run-time value (truncated toward
  // zero for an int, single precision for a float); nothing without a numeric value.
  void WriteValueAtLevel(int level) const;
  // What this effect adds to a hit of x damage when a shot carries it: for an Add modifier, the
  // run-time value V plus x for Constant, V percent of x on top for Percentage, and for
  // PercentageOfValue x scaled to V percent (100 leaves the hit unchanged, 150 makes it one and a
  // half times; the same reading as critical damage). Other operations, and an effect without a
  // numeric value, leave x unchanged. For an int or float value the quotient V / 100 is worked out
  // in single precision.
  double ApplyToDamage(double x) const;
  // The step actually used: a step below 1 is treated as 1 (the content store refuses it).
  int Step() const { return upgradeEveryLevel > 0 ? upgradeEveryLevel : 1; }

  int upgradeEveryLevel = 1;
  std::string name;
  DataAsset* upgradableValue = nullptr;
  StatModifier upgradeModifier;
  std::string unitOfMeasure;
  Event eventToTrigger = Event::None;
};

}  // namespace redoubt
