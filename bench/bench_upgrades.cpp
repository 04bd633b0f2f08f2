// Pricing an upgrade deep into a run, and every upgrade entry refreshing on one money change.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeListItemController.h"

namespace redoubt {
namespace {

StatModifier Modifier(OperationType op, ModifierType type, float value) {
  StatModifier m;
  m.operationType = op;
  m.modifierType = type;
  m.valueModifier = value;
  return m;
}

struct Economy {
  Economy() {
    money.value = &amount;
    reduction.RuntimeValue = 5.0f;
  }
  // A money upgrade priced 10 × growth^n with a 5 % reduction and one float effect.
  std::unique_ptr<UpgradeData> MakeUpgrade(const std::string& name, int level, int max, float growth = 1.001f) {
    auto upgrade = std::make_unique<UpgradeData>(name);
    upgrade->label = name;
    upgrade->description = "An upgrade.";
    upgrade->currency = &money;
    upgrade->baseCost = 10;
    upgrade->costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, growth);
    upgrade->costReduction = &reduction;
    upgrade->maxUpgradeLevel = max;
    upgrade->upgrades.emplace_back();
    upgrade->upgrades[0].name = "Value";
    upgrade->upgrades[0].upgradableValue = &value;
    upgrade->upgrades[0].upgradeModifier = Modifier(OperationType::Add, ModifierType::Constant, 0.5f);
    upgrade->upgrades[0].unitOfMeasure = "m";
    upgrade->SetLevel(level);
    return upgrade;
  }

  DoubleVariable amount{"moneyAmount"};
  CurrencyData money{"Money"};
  FloatVariable reduction{"reduction"};
  FloatVariable value{"value"};
  IntVariable multiplier{"purchaseMultiplier"};
};

void BM_CalculateCostMax(benchmark::State& state) {
  Economy economy;
  economy.amount.RuntimeValue = 1e300;  // MAX walks up to the maximum level
  auto upgrade = economy.MakeUpgrade("deep", 5000, 9999);
  for (auto _ : state) benchmark::DoNotOptimize(upgrade->CalculateCost(3));
}
BENCHMARK(BM_CalculateCostMax)->Unit(benchmark::kMicrosecond);

void BM_CalculateBuysMax(benchmark::State& state) {
  Economy economy;
  auto upgrade = economy.MakeUpgrade("deep", 5000, 9999);
  // Enough for about half the levels left, so the walk stops on the money.
  economy.amount.RuntimeValue = upgrade->CalculateCost(2) * 20.0;
  for (auto _ : state) benchmark::DoNotOptimize(upgrade->CalculateBuys(3));
  state.counters["buys"] = upgrade->CalculateBuys(3);
}
BENCHMARK(BM_CalculateBuysMax)->Unit(benchmark::kMicrosecond);

// 200 entries, levels 0 to 199, all refreshing on one OnCurrencyValueChanged. Arguments: the
// multiplier state (0 = x1, 3 = MAX) and the price growth in thousandths: 1150 is the growth of
// the shipped upgrades, 1001 a nearly flat price that lets MAX walk thousands of levels.
void BM_RefreshEntries(benchmark::State& state) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  Economy economy;
  economy.amount.RuntimeValue = 1e6;
  economy.multiplier.RuntimeValue = static_cast<int>(state.range(0));
  const float growth = static_cast<float>(state.range(1)) / 1000.0f;
  std::vector<std::unique_ptr<UpgradeData>> upgrades;
  for (int i = 0; i < 200; ++i) {
    upgrades.push_back(economy.MakeUpgrade("upgrade" + std::to_string(i), i, 0, growth));
    SceneObject& object = scene.CreateObject("Entry");
    UpgradeListItemController::Definition definition;
    definition.entry.headingText = &object.AddComponent<Text>();
    definition.entry.descriptionText = &object.AddComponent<Text>();
    definition.entry.priceText = &object.AddComponent<Text>();
    definition.entry.valueChangeText = &object.AddComponent<Text>();
    definition.upgradeButton = &object.AddComponent<Button>();
    definition.entry.priceBackgroundImage = &object.AddComponent<Image>();
    definition.entry.currencyIcon = &object.AddComponent<Image>();
    definition.entry.purchaseMultiplier = &economy.multiplier;
    object.AddComponent<UpgradeListItemController>(definition).SetData(upgrades.back().get());
  }
  const EventParam payload(EventValue{static_cast<DataAsset*>(&economy.money)});
  double step = 1.0;
  for (auto _ : state) {
    economy.amount.RuntimeValue += step;  // a new amount each time, as a pick-up gives
    step = -step;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, payload);
  }
}
BENCHMARK(BM_RefreshEntries)->Args({0, 1150})->Args({1, 1150})->Args({3, 1150})->Args({3, 1001})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
