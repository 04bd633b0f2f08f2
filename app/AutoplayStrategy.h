#pragma once
// How the scripted player spends: given what is on offer now (upgrades, shop units, research),
// which one item it presses next. The player gathers the offers and presses the buttons; a
// strategy only chooses, so each way of spending is a small policy of its own that a test can
// hand a few priced items.
//
//   cheapest  the cheapest upgrade it can pay for, saving for a money-priced unit that costs at
//             most unitSavingRatio times the cheapest upgrade; every unit it can pay for; the
//             cheapest research it can pay for.
//   value     per currency, the upgrade whose gain (the relative increase of the values it
//             raises, GainOf) per unit of price is best, waiting for it when it cannot be paid
//             yet, and leaving alone the few values its reading overrates (the shield, the
//             support units' guns, the starting money). Units and research as cheapest first.
//   saver     puts money aside for the next money-priced unit (while it costs at most ten times
//             the cheapest upgrade) and stars for the next star-priced one, spends only the rest
//             on upgrades (the cheapest), and saves research crystals for the research that raises
//             damage or income most for its price.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace redoubt {

class CurrencyData;
class PricedItem;

// One item on offer: its tab is open, it is unlocked and below its limit, whether or not the
// player can pay for it.
struct AutoplayOffer {
  const PricedItem* item = nullptr;
  // The price of one press at the menu's multiplier, and the levels (or items) it buys.
  double price = 0.0;
  int levels = 1;
  // What the player holds of the item's currency, and whether a press would take.
  double held = 0.0;
  bool affordable = false;
};

// Everything on offer at one moment, each list in menu order.
struct AutoplayOffers {
  // The currency a prestige takes away.
  const CurrencyData* money = nullptr;
  std::vector<AutoplayOffer> upgrades;
  std::vector<AutoplayOffer> units;
  // Research that is not running already.
  std::vector<AutoplayOffer> research;
};

class AutoplayStrategy {
 public:
  // How much dearer than the cheapest upgrade a money-priced unit may be for the cheapest-first
  // player to save up for it.
  static constexpr double unitSavingRatio = 4.0;

  virtual ~AutoplayStrategy() = default;
  // The name --autoplay takes.
  virtual std::string_view Name() const = 0;
  // Each returns the index of the item to press in its list, or none to press nothing now. The
  // player asks for a unit again after every unit it buys (a unit it has pressed in this round
  // is no longer offered), then for one upgrade and one research.
  virtual std::optional<std::size_t> PickUnit(const AutoplayOffers& offers) const = 0;
  virtual std::optional<std::size_t> PickUpgrade(const AutoplayOffers& offers) const = 0;
  virtual std::optional<std::size_t> PickResearch(const AutoplayOffers& offers) const = 0;
};

// Whether the cheapest-first player holds its money back for a unit: the cheapest money-priced
// unit on offer costs at most unitSavingRatio times the cheapest money-priced upgrade on offer,
// or no money-priced upgrade is left to buy.
bool SavesForAUnit(const AutoplayOffers& offers);

// The strategy of that name (one of kAutoplayStrategies); nullptr for a name it does not know.
std::unique_ptr<AutoplayStrategy> MakeAutoplayStrategy(std::string_view name);

// What `levels` more levels of an upgrade or a research add: the relative increase of each
// value it changes, summed over its effects. A value measured in percent (its unit "%" or a
// percentage step) counts against a whole 100 percent; a value that starts from nothing counts
// its first step as doubling it. 0 for an item whose effect cannot be read (a unit, research
// that pays a currency).
double GainOf(const PricedItem& item, int levels);

}  // namespace redoubt
