#pragma once
// A levelled item bought with research resources whose levels arrive only after a wait on the
// wall clock. Starting pays for one or more levels at once (the purchase multiplier); they are
// queued and delivered together once the research time has passed, so research also finishes
// while the game is closed. An item runs one research at a time. Each level either writes a
// shared value, as an upgrade does, or adds an amount of a currency once when it arrives.

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventParam.h"
#include "core/StatModifier.h"
#include "platform/Clock.h"
#include "progression/pricing/PricedItem.h"

namespace redoubt {

class CurrencyData;
class DoubleVariable;
class FloatVariable;

class ResearchData final : public PricedItem {
 public:
  // The highest level any research reaches, whatever its maximum: each level change rebuilds
  // the value from the first level, so a hostile save file must not ask for billions of steps.
  static constexpr int levelBound = 1'000'000;
  // The start of a research that never ran: the first instant the save form can write.
  static DateTime ZeroDate() { return DateTime::FromLocal({1, 1, 1, 0, 0, 0, 0}, 0); }

  using PricedItem::PricedItem;

  int Owned() const override { return Level; }
  int Maximum() const override { return maxUpgradeLevel; }
  int Ceiling() const override { return HighestLevel(); }
  // At least one level, and not past the highest level with the queued ones counted in.
  bool CanAddLevel(int count) const override;
  // Levels that arrive complete (what a finished research delivers).
  void AddLevel(int count) override { AddLevel(count, true); }

  // The maximum level, or levelBound when there is none or it is larger.
  int HighestLevel() const;
  bool ResearchHasMaxLevel() const { return HasMaximum(); }

  // The price of level index j, counted from level 0: grows linearly, less the cost
  // modifiers, never below 1.
  double PriceOfLevel(int index) const;
  int CalculatePossiblePurchases(int multiplier) const { return CalculateBuys(multiplier); }
  // What starting research in this state costs: the queued levels counted in, rounded to a
  // whole amount (half to even), and never below 1.
  double CalculateCost(int multiplier) const override;
  double CalculateCostModifiers() const;
  float CalculateDurationModifiers() const;

  // Seconds the queued levels take together, recomputed on every call so that modifiers that
  // change during a research change its length. A level never takes less than no time, however
  // large the modifiers.
  float ResearchDuration() const;
  // The fraction of the running research done, 0 to 1; a research that takes no time is done.
  float ResearchProgress() const;

  // Ignored for a negative count or past the highest level. Writes the effect, then raises
  // eventToTrigger.
  void AddLevel(int levels, bool researchFinished);
  // The level a save file holds: rebuilds the value (a currency is not paid again).
  void SetLevel(int level);
  void Research(int currentLevel, int addedLevel, bool researchFinished);
  double CalcUpgradeValueAtLevel(int level) const;
  double GetValueModifier(int level) const;

  // What the research improves is a shared number (not a currency).
  bool HasNumericValue() const;
  CurrencyData* CurrencyValue() const;

  int Level = 0;
  int numResearchQueued = 0;
  bool researchInProgress = false;
  DateTime researchStart = ZeroDate();
  float elapsedResearchDuration = 0.0f;
  int maxUpgradeLevel = 0;
  StatModifier costIncreaseModifier;
  std::vector<DoubleVariable*> costModifiers;
  float duration = 30.0f;
  float durationIncrease = 5.0f;
  std::vector<FloatVariable*> durationModifiers;
  // An IntVariable, FloatVariable, DoubleVariable or CurrencyData; may be absent.
  DataAsset* upgradableValue = nullptr;
  StatModifier upgradeModifier;
  std::string unitOfMeasure;
  Event eventToTrigger = Event::None;
  EventParam emptyEventParam;

 protected:
  // MAX counts the largest number of levels whose total the amount held covers, equality
  // included, at least 1; it may come out one above its cap.
  int CountBuys(int multiplier, int walkLimit) const override;
  int AddPrices(int count, double& total, double stopAt) const override;
  double RoundCost(double total) const override;
};

}  // namespace redoubt
