#pragma once
// One entry of an upgrade list in the bottom menu: the upgrade's name and level, its effects'
// current values, the price and the change the next tap buys under the purchase multiplier, and
// a buy button that is enabled only while that price can be paid and the maximum is not reached.
// Refreshes on every currency change and multiplier change.

#include <cstddef>
#include <string>
#include <vector>

#include "progression/pricing/PricedListItemController.h"

namespace redoubt {

class Button;
class Upgrade;
class UpgradeData;

class UpgradeListItemController : public PricedListItemController {
 public:
  struct Definition {
    PricedListItemController::Definition entry{};
    Button* upgradeButton = nullptr;
  };

  UpgradeListItemController() = default;
  explicit UpgradeListItemController(const Definition& definition)
      : PricedListItemController(definition.entry), upgradeButton(definition.upgradeButton) {}

  // Called by the bottom menu when it creates the entry; shows the upgrade at once.
  void SetData(UpgradeData* data);
  // The buy button: spends the price of the levels the multiplier buys, then adds them. Does
  // nothing when the price cannot be paid or the maximum is reached.
  void Upgrade() { Buy(); }
  double GetUpgradeCost() const;

  Button* upgradeButton = nullptr;
  UpgradeData* upgradeData = nullptr;
  int buys = 1;
  double prevUpgradeModifier = 0.0;
  double upcomingUpgradeModifier = 0.0;
  double totalUpgradeModifier = 0.0;

 protected:
  PricedItem* Item() const override;
  Button* BuyButton() const override { return upgradeButton; }
  // The heading with the level, and each effect's value at the current level.
  void DescribeItem(int count) override;
  // The price, and the change of the effects over the levels the next tap buys.
  void DescribePrice(int count, double cost) override;
  // Also where only the level bound stops the tap.
  bool NothingLeftToBuy(int count) const override;

 private:
  // The change text of one effect (the index-th) for the levels the next tap buys.
  std::string ChangeText(const redoubt::Upgrade& effect, std::size_t index);

  // Where the summing of a constant modifier over the levels a tap buys got to last time: the
  // sum and the compounded factor after `levels` steps. MAX over a nearly flat price buys
  // thousands of levels and the entry refreshes on every money change; with the same modifier a
  // count at or past the last one carries on from there, adding in the same order, so the
  // totals are those of a walk from the first level.
  struct ChangeSum {
    bool valid = false;
    double modifier = 0.0;
    bool compounds = false;
    bool reduces = false;
    int levels = 0;
    double total = 0.0;
    double factor = 1.0;
  };
  std::vector<ChangeSum> changeSums;
};

}  // namespace redoubt
