#include "app/AutoplayStrategy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "core/StatModifier.h"
#include "progression/research/ResearchData.h"
#include "progression/upgrades/Upgrade.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// The relative increase from `before` to `after` of a value; see GainOf.
double RelativeGain(double before, double after, bool percent) {
  // Only a value that goes up reads as a gain: whether less of something is better cannot be
  // told from the value itself.
  const double change = after - before;
  if (!std::isfinite(change) || !(change > 0.0)) return 0.0;
  const double whole = percent ? 100.0 : change;
  return change / std::fmax(std::fabs(before), whole);
}

bool IsPercent(const std::string& unitOfMeasure, const StatModifier& modifier) {
  return unitOfMeasure == "%" || modifier.modifierType == ModifierType::Percentage;
}

// The cheapest offer that can be paid for, first in list order on a tie.
std::optional<std::size_t> CheapestAffordable(const std::vector<AutoplayOffer>& offers) {
  std::optional<std::size_t> cheapest;
  double lowest = kNone;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (!offers[i].affordable || !(offers[i].price < lowest)) continue;
    lowest = offers[i].price;
    cheapest = i;
  }
  return cheapest;
}

double Ratio(const AutoplayOffer& offer) {
  return offer.price > 0.0 ? GainOf(*offer.item, offer.levels) / offer.price : 0.0;
}

// Among the offers that `counts`, the best gain per unit of price (the cheaper on a tie, then
// the first), affordable or not; none when no offer counted has a gain.
template <typename Counts>
std::optional<std::size_t> BestRatio(const std::vector<AutoplayOffer>& offers, Counts counts) {
  std::optional<std::size_t> best;
  double bestRatio = 0.0;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (!counts(offers[i])) continue;
    const double ratio = Ratio(offers[i]);
    if (!(ratio > 0.0)) continue;
    if (!best || ratio > bestRatio || (ratio == bestRatio && offers[i].price < offers[*best].price)) {
      best = i;
      bestRatio = ratio;
    }
  }
  return best;
}

// The lowest price among the units on offer in this currency; none: infinity.
double NextUnitPrice(const AutoplayOffers& offers, const CurrencyData* currency) {
  double lowest = kNone;
  for (const AutoplayOffer& unit : offers.units) {
    if (unit.item->Currency() == currency) lowest = std::fmin(lowest, unit.price);
  }
  return lowest;
}

std::optional<std::size_t> FirstAffordable(const std::vector<AutoplayOffer>& offers) {
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (offers[i].affordable) return i;
  }
  return std::nullopt;
}

bool Mentions(const std::string& name, std::string_view word) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

// Research whose value is about the damage shots deal or the money kills pay.
bool RaisesDamageOrIncome(const AutoplayOffer& offer) {
  const auto* research = dynamic_cast<const ResearchData*>(offer.item);
  if (!research || !research->upgradableValue) return false;
  const std::string& name = research->upgradableValue->Name();
  return Mentions(name, "damage") || Mentions(name, "money");
}

// Shared values whose relative increase reads large against their own small size but which carry
// little of the battle: the shield, the support units' guns and the bomber's medal damage (few
// runs own a bomber), and the starting money (paid once a run, and worth a few seconds' income by
// the waves where a run ends). Balance runs of a value player that bought them by their reading
// reached lower waves than one that left them alone.
constexpr std::string_view kMinorValues[] = {"redoubtMaxShieldCapacity", "redoubtShieldRechargeRate", "droneGunDamage",
                                             "tankGunDamage", "bomberPrestigeDamage", "startingMoney"};

bool RaisesAMinorValue(const AutoplayOffer& offer) {
  const auto* upgrade = dynamic_cast<const UpgradeData*>(offer.item);
  if (!upgrade) return false;
  for (const redoubt::Upgrade& effect : upgrade->Upgrades()) {
    if (!effect.UpgradableValue()) continue;
    for (const std::string_view minor : kMinorValues) {
      if (effect.UpgradableValue()->Name() == minor) return true;
    }
  }
  return false;
}

class CheapestFirst final : public AutoplayStrategy {
 public:
  std::string_view Name() const override { return "cheapest"; }
  std::optional<std::size_t> PickUnit(const AutoplayOffers& offers) const override {
    return FirstAffordable(offers.units);
  }
  std::optional<std::size_t> PickUpgrade(const AutoplayOffers& offers) const override {
    if (SavesForAUnit(offers)) return std::nullopt;
    return CheapestAffordable(offers.upgrades);
  }
  std::optional<std::size_t> PickResearch(const AutoplayOffers& offers) const override {
    return CheapestAffordable(offers.research);
  }
};

class ValueForPrice final : public AutoplayStrategy {
 public:
  std::string_view Name() const override { return "value"; }
  // A unit's worth cannot be read from its item, so units go as cheapest-first buys them.
  std::optional<std::size_t> PickUnit(const AutoplayOffers& offers) const override {
    return FirstAffordable(offers.units);
  }
  std::optional<std::size_t> PickUpgrade(const AutoplayOffers& offers) const override {
    if (SavesForAUnit(offers)) return std::nullopt;
    const std::vector<AutoplayOffer>& upgrades = offers.upgrades;
    // Each currency waits for its own best buy; one currency's wait never holds up another's.
    std::optional<std::size_t> pick;
    double pickRatio = 0.0;
    for (std::size_t first = 0; first < upgrades.size(); ++first) {
      const CurrencyData* currency = upgrades[first].item->Currency();
      const auto sameCurrency = [currency](const AutoplayOffer& offer) { return offer.item->Currency() == currency; };
      if (std::any_of(upgrades.begin(), upgrades.begin() + static_cast<std::ptrdiff_t>(first), sameCurrency)) continue;
      // The currency's best gain for its price, the cheaper on a tie, then the first.
      std::optional<std::size_t> best;
      double bestRatio = 0.0;
      for (std::size_t i = first; i < upgrades.size(); ++i) {
        if (!sameCurrency(upgrades[i]) || RaisesAMinorValue(upgrades[i])) continue;
        const double ratio = Ratio(upgrades[i]);
        if (!(ratio > 0.0)) continue;
        if (!best || ratio > bestRatio || (ratio == bestRatio && upgrades[i].price < upgrades[*best].price)) {
          best = i;
          bestRatio = ratio;
        }
      }
      if (best && upgrades[*best].affordable && (!pick || bestRatio > pickRatio)) {
        pick = best;
        pickRatio = bestRatio;
      }
    }
    return pick;
  }
  // Research goes as cheapest-first starts it. Crystals buy the drops' growth (salvage), whose
  // worth a reading of gains cannot weigh: waiting for the research with the best reading starved
  // the money and kept the best wave at cheapest-first's (over ten seeds of six game hours).
  std::optional<std::size_t> PickResearch(const AutoplayOffers& offers) const override {
    return CheapestAffordable(offers.research);
  }
};

class Saver final : public AutoplayStrategy {
 public:
  // The dearest unit, against the cheapest upgrade of its currency, the saver keeps money back
  // for. Saving for any unit at all starved every run of upgrades for its first minutes (the
  // best wave's median over ten seeds of six hours was less than half cheapest-first's), and
  // saving for a unit further out reached lower waves still.
  static constexpr double unitReachRatio = 10.0;

  std::string_view Name() const override { return "saver"; }
  // Only the next unit of each currency, the cheapest on offer.
  std::optional<std::size_t> PickUnit(const AutoplayOffers& offers) const override {
    for (std::size_t i = 0; i < offers.units.size(); ++i) {
      const AutoplayOffer& unit = offers.units[i];
      if (unit.affordable && unit.price <= NextUnitPrice(offers, unit.item->Currency())) return i;
    }
    return std::nullopt;
  }
  std::optional<std::size_t> PickUpgrade(const AutoplayOffers& offers) const override {
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < offers.upgrades.size(); ++i) {
      const AutoplayOffer& upgrade = offers.upgrades[i];
      const CurrencyData* currency = upgrade.item->Currency();
      double cheapestUpgrade = kNone;
      for (const AutoplayOffer& other : offers.upgrades) {
        if (other.item->Currency() == currency) cheapestUpgrade = std::fmin(cheapestUpgrade, other.price);
      }
      double reserve = NextUnitPrice(offers, currency);
      if (!std::isfinite(reserve) || reserve > unitReachRatio * cheapestUpgrade) reserve = 0.0;
      if (!upgrade.affordable || upgrade.held - upgrade.price < reserve) continue;
      if (!cheapest || upgrade.price < offers.upgrades[*cheapest].price) cheapest = i;
    }
    return cheapest;
  }
  std::optional<std::size_t> PickResearch(const AutoplayOffers& offers) const override {
    const std::optional<std::size_t> target = BestRatio(offers.research, RaisesDamageOrIncome);
    if (!target) return CheapestAffordable(offers.research);
    return offers.research[*target].affordable ? target : std::nullopt;
  }
};

}  // namespace

bool SavesForAUnit(const AutoplayOffers& offers) {
  const double unitCost = NextUnitPrice(offers, offers.money);
  if (!std::isfinite(unitCost)) return false;
  double upgradeCost = kNone;
  for (const AutoplayOffer& upgrade : offers.upgrades) {
    if (upgrade.item->Currency() == offers.money) upgradeCost = std::fmin(upgradeCost, upgrade.price);
  }
  // With no upgrade left to buy, money goes to the units anyway.
  return !std::isfinite(upgradeCost) || unitCost <= AutoplayStrategy::unitSavingRatio * upgradeCost;
}

double GainOf(const PricedItem& item, int levels) {
  if (levels <= 0) return 0.0;
  if (const auto* upgrade = dynamic_cast<const UpgradeData*>(&item)) {
    double gain = 0.0;
    for (const redoubt::Upgrade& effect : upgrade->Upgrades()) {
      if (!effect.HasNumericValue()) continue;
      gain += RelativeGain(effect.CalcUpgradeValueAtLevel(upgrade->Level),
                           effect.CalcUpgradeValueAtLevel(upgrade->Level + levels),
                           IsPercent(effect.unitOfMeasure, effect.upgradeModifier));
    }
    return gain;
  }
  if (const auto* research = dynamic_cast<const ResearchData*>(&item)) {
    if (!research->HasNumericValue()) return 0.0;
    const int from = research->Level + research->numResearchQueued;
    return RelativeGain(research->CalcUpgradeValueAtLevel(from), research->CalcUpgradeValueAtLevel(from + levels),
                        IsPercent(research->unitOfMeasure, research->upgradeModifier));
  }
  return 0.0;
}

std::unique_ptr<AutoplayStrategy> MakeAutoplayStrategy(std::string_view name) {
  if (name == "cheapest") return std::make_unique<CheapestFirst>();
  if (name == "value") return std::make_unique<ValueForPrice>();
  if (name == "saver") return std::make_unique<Saver>();
  return nullptr;
}

}  // namespace redoubt
