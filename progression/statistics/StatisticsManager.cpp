/*
 * Turns statistic events into changes of shared counter variables and moves those counters to and
 * from the save record. The totals live in the variables' RuntimeValue; the manager holds none
 * itself. A change is looked up by name in every group and then set or added in the counter's own
 * number type. Saving sorts the counters into int, float and double lists under their names, and
 * loading finds them again by the same name and type.
 */
#include "progression/statistics/StatisticsManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "core/DoubleVariable.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// Returns nothing, rather than 0, when no number is there, so the caller can tell a missing amount
// from a real zero.
std::optional<double> NumberAt(const EventParam& param, std::size_t index) {
  if (const auto* d = param.TryGet<double>(index)) return *d;
  if (const auto* f = param.TryGet<float>(index)) return static_cast<double>(*f);
  if (const auto* i = param.TryGet<std::int32_t>(index)) return static_cast<double>(*i);
  return std::nullopt;
}

// Truncates toward zero; out-of-range amounts saturate instead of being undefined.
std::int32_t ToInt(double value) {
  // NaN fails both range checks below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // Both bounds are exact as doubles, so only values that fit reach the cast: 3e9 gives
  // 2147483647, and -2.7 gives -2.
  if (value <= lowest) return std::numeric_limits<std::int32_t>::min();
  if (value >= highest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Sums in 64 bits, where two 32-bit values cannot overflow, then clamps: 2147483647 plus 1 stays
// 2147483647 instead of wrapping to a negative count.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// The amount must already have the counter's type T. An operation other than Set or Add leaves the
// counter unchanged.
template <class T>
void Apply(T& runtimeValue, T amount, StatOperation operation) {
  if (operation == StatOperation::Set) {
    runtimeValue = amount;
  } else if (operation == StatOperation::Add) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      runtimeValue = SaturatingAdd(runtimeValue, amount);
    } else {
      runtimeValue += amount;
    }
  }
}

// The first statistic of the group counting in a value of this name (and kind, when given).
template <class TKind = VariableBase>
TKind* FindStat(const StatisticsGroupData& group, const std::string& key) {
  for (const StatisticsData* statistic : group.Statistics()) {
    // Compares the counter's asset name, not the statistic's label, so an event key or a saved key
    // has to equal that name.
    if (!statistic || !statistic->Stat() || statistic->Stat()->Name() != key) continue;
    // A counter of the right name but another kind is passed over and the search goes on.
    if (auto* typed = dynamic_cast<TKind*>(statistic->Stat())) return typed;
  }
  return nullptr;
}

// Values are assigned, not added, so loading the same record twice gives the same counters. An
// entry without a matching counter is skipped, a counter without an entry keeps its value, and of
// two entries with one key the later wins.
template <class TKind, class TEntry>
void LoadEntries(const StatisticsGroupListData& list, const std::optional<std::vector<TEntry>>& entries) {
  if (!entries) return;
  for (const TEntry& entry : *entries) {
    for (const StatisticsGroupData* group : list.StatisticsGroups()) {
      if (!group) continue;
      if (TKind* stat = FindStat<TKind>(*group, entry.key)) stat->RuntimeValue = entry.value;
    }
  }
}

}  // namespace

void StatisticsManager::OnCreated() {
  subscriptions.Listen<&StatisticsManager::OnStatChanged>(Event::OnStatChanged, onStatChangedListener, this);
  subscriptions.Listen<&StatisticsManager::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&StatisticsManager::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void StatisticsManager::OnEnabled() { subscriptions.StartListening(); }

void StatisticsManager::OnDisabled() { subscriptions.StopListening(); }

void StatisticsManager::OnStatChanged(const EventParam& param) {
  const auto* key = param.TryGet<std::string>(0);
  if (!key || key->empty() || !statisticsGroupsList) return;
  const std::optional<double> amount = NumberAt(param, 1);
  const auto* operation = param.TryGet<StatOperation>(2);
  // Checked before the lookup, so a malformed event is logged even when no counter has its key.
  if (!amount || !operation) {
    Log::Warning("Statistic \"" + *key + "\" changed without an amount and an operation; ignored.");
    return;
  }
  for (const StatisticsGroupData* group : statisticsGroupsList->StatisticsGroups()) {
    if (!group) continue;
    // Null when the group lacks the key; the casts below then all give null and the group is left
    // alone.
    VariableBase* stat = FindStat(*group, *key);
    if (auto* doubleStat = dynamic_cast<DoubleVariable*>(stat)) {
      // Read at full precision when the sender boxed a double.
      Apply(doubleStat->RuntimeValue, *amount, *operation);
    } else if (auto* floatStat = dynamic_cast<FloatVariable*>(stat)) {
      Apply(floatStat->RuntimeValue, static_cast<float>(*amount), *operation);
    } else if (auto* intStat = dynamic_cast<IntVariable*>(stat)) {
      // Float and double amounts lose their fraction on each event: adding 2.9 raises an int
      // counter by 2.
      const auto* boxedInt = param.TryGet<std::int32_t>(1);
      Apply(intStat->RuntimeValue, boxedInt ? *boxedInt : ToInt(*amount), *operation);
    }
  }
}

void StatisticsManager::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("StatisticsManager: OnSaveGame without a save record; statistics not saved.");
    return;
  }
  if (!saveData->statistics) saveData->statistics.emplace();
  StatsSaveData& section = *saveData->statistics;
  // The three lists start empty on every save. If the record still holds an earlier save's
  // entries, appending without this would store each counter again.
  section.intStats.emplace();
  section.floatStats.emplace();
  section.doubleStats.emplace();
  if (!statisticsGroupsList) return;
  for (const StatisticsGroupData* group : statisticsGroupsList->StatisticsGroups()) {
    if (!group) continue;
    for (const StatisticsData* statistic : group->Statistics()) {
      if (!statistic || !statistic->Stat()) continue;
      VariableBase* stat = statistic->Stat();
      // The kind of the variable picks the list, and LoadEntries later looks only for counters of
      // that kind. A counter whose kind changes between save and load is therefore not restored.
      if (const auto* intStat = dynamic_cast<const IntVariable*>(stat)) {
        section.intStats->push_back({intStat->Name(), intStat->RuntimeValue});
      } else if (const auto* floatStat = dynamic_cast<const FloatVariable*>(stat)) {
        section.floatStats->push_back({floatStat->Name(), floatStat->RuntimeValue});
      } else if (const auto* doubleStat = dynamic_cast<const DoubleVariable*>(stat)) {
        section.doubleStats->push_back({doubleStat->Name(), doubleStat->RuntimeValue});
      }
    }
  }
}

void StatisticsManager::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("StatisticsManager: OnLoadGame without a save record; statistics not loaded.");
    return;
  }
  // A record without statistics leaves the counters as they are; they are not set to 0 here.
  if (!saveData->statistics || !statisticsGroupsList) return;
  const StatsSaveData& section = *saveData->statistics;
  LoadEntries<IntVariable>(*statisticsGroupsList, section.intStats);
  LoadEntries<FloatVariable>(*statisticsGroupsList, section.floatStats);
  LoadEntries<DoubleVariable>(*statisticsGroupsList, section.doubleStats);
}

}  // namespace redoubt
