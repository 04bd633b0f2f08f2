// The prestige on the game's own scene and shipped content: the Redoubt falls, the run's money
// progress is taken away and the rest carries over, the prestige window holds the battle still
// with the run's medals, and collecting them starts the next run at the chosen starting wave.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/combat/Damage.h"
#include "battle/redoubt/RedoubtController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "progression/shop/PurchaseData.h"
#include "progression/upgrades/UpgradeData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  Game(FaultyStorage& storage, FakeClock& clock) : clock(clock) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
  }
  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  void RunSeconds(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  bool Shown(const char* name) const { return scene.FindByName(name) != nullptr; }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

struct PrestigeCase {
  const char* name;
  int recordBefore;  // the highest wave before the run
  double medals;     // earned by a fall at wave 20 of a run from wave 1
  int recordAfter;
};

void PrintTo(const PrestigeCase& c, std::ostream* os) { *os << c.name; }

class PrestigeScenario : public ::testing::TestWithParam<PrestigeCase> {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

TEST_P(PrestigeScenario, TheFallResetsMoneyProgressKeepsTheRestAndCollectingStartsTheNextRun) {
  const PrestigeCase& c = GetParam();
  Game game(storage, clock);
  game.RunSeconds(1.0);

  // A run that went to wave 20 from wave 1, with the player's next start set to wave 3.
  game.Get<IntVariable>("currentWave").RuntimeValue = 20;
  game.Get<IntVariable>("maxWaveAtThePrestigeStart").RuntimeValue = c.recordBefore;
  game.Get<IntVariable>("startingWaveAtThePrestigeStart").RuntimeValue = 1;
  game.Get<IntVariable>("startingWave").RuntimeValue = 3;
  UpgradeData& moneyUpgrade = game.Get<UpgradeData>("turretDamageUpgrade");
  UpgradeData& medalUpgrade = game.Get<UpgradeData>("turretPrestigeDamageUpgrade");
  IntVariable& turretDamage = game.Get<IntVariable>("turretDamage");
  FloatVariable& veteranDamage = game.Get<FloatVariable>("turretPrestigeDamage");
  const int baseDamage = turretDamage.RuntimeValue;
  moneyUpgrade.SetLevel(5);
  medalUpgrade.SetLevel(2);
  game.Get<UpgradeData>("startingMoneyUpgrade").SetLevel(2);  // 25 more money per level
  ASSERT_GT(turretDamage.RuntimeValue, baseDamage);
  const float veteranAtLevel2 = veteranDamage.RuntimeValue;
  game.Get<IntVariable>("dronesPurchased").RuntimeValue = 2;  // bought with money
  game.Get<IntVariable>("tanksPurchased").RuntimeValue = 1;   // bought with stars
  DoubleVariable& money = game.Get<DoubleVariable>("moneyAmount");
  DoubleVariable& stars = game.Get<DoubleVariable>("starsAmount");
  DoubleVariable& research = game.Get<DoubleVariable>("researchResourceAmount");
  DoubleVariable& medals = game.Get<DoubleVariable>("prestigeMedalsAmount");
  DoubleVariable& medalsCollected = game.Get<DoubleVariable>("Prestige Medals Collected");
  money.RuntimeValue = 12345.0;
  stars.RuntimeValue = 50.0;
  research.RuntimeValue = 40.0;
  medals.RuntimeValue = 5.0;

  int wavesStarted = 0;
  EventListener countWaves = EventListener::FromCallable([&wavesStarted](const EventParam&) { ++wavesStarted; });
  EventManager::StartListening(Event::OnNewWaveStarted, countWaves);
  Damage fatal;
  fatal.damage = 1.0e9;
  ASSERT_TRUE(game.scene.FindByName("Redoubt")->GetComponent<RedoubtController>()->TakeDamage(nullptr, fatal, {0, 0}));
  game.RunSeconds(2.5);
  ASSERT_TRUE(game.Shown("Prestige Panel")) << "the window opens once the Redoubt has fallen";

  // Taken away: the run's money and what it bought.
  EXPECT_EQ(money.RuntimeValue, game.Get<DoubleVariable>("startingMoney").RuntimeValue);
  EXPECT_EQ(money.RuntimeValue, 50.0) << "the medal upgrade raises the starting money";
  EXPECT_EQ(moneyUpgrade.Level, 0);
  EXPECT_EQ(turretDamage.RuntimeValue, baseDamage);
  EXPECT_EQ(game.Get<IntVariable>("dronesPurchased").RuntimeValue, 0);
  // Carried over: medal upgrades, items of other currencies, the other currencies.
  EXPECT_EQ(medalUpgrade.Level, 2);
  EXPECT_EQ(veteranDamage.RuntimeValue, veteranAtLevel2);
  EXPECT_EQ(game.Get<IntVariable>("tanksPurchased").RuntimeValue, 1);
  EXPECT_EQ(stars.RuntimeValue, 50.0);
  EXPECT_EQ(research.RuntimeValue, 40.0);
  EXPECT_EQ(medals.RuntimeValue, 5.0) << "nothing is paid before collecting";
  // The waves are handed to the next run.
  EXPECT_EQ(game.Get<IntVariable>("currentWave").RuntimeValue, 3);
  EXPECT_EQ(game.Get<IntVariable>("startingWaveAtThePrestigeStart").RuntimeValue, 3);
  EXPECT_EQ(game.Get<IntVariable>("maxWaveAtThePrestigeStart").RuntimeValue, c.recordAfter);
  EXPECT_EQ(game.Get<IntVariable>("prestigedTimes").RuntimeValue, 1);

  // The battle waits behind the window however long the player reads it.
  game.RunSeconds(30.0);
  EXPECT_EQ(wavesStarted, 0);

  SceneObject* collect = game.scene.FindByName("Collect Button");
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(collect->GetComponent<Button>()->Press());
  EXPECT_EQ(medals.RuntimeValue, 5.0 + c.medals);
  EXPECT_EQ(medalsCollected.RuntimeValue, c.medals);
  game.RunSeconds(1.0);
  EXPECT_FALSE(game.Shown("Prestige Panel"));
  EXPECT_EQ(wavesStarted, 1) << "the next run starts once the window has closed";
  EXPECT_EQ(game.Get<IntVariable>("currentWave").RuntimeValue, 3);

  // Pressing again on a closed window pays nothing more.
  collect->GetComponent<Button>()->Press();
  EXPECT_EQ(medals.RuntimeValue, 5.0 + c.medals);
  EventManager::StopListening(Event::OnNewWaveStarted, countWaves);
}

INSTANTIATE_TEST_SUITE_P(Falls, PrestigeScenario,
                         ::testing::Values(PrestigeCase{"NewMaximum", 1, 9.0, 20},
                                           PrestigeCase{"BelowTheRecord", 30, 7.0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace redoubt
