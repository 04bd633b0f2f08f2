// The estimate of time away on a small scene: the bus, the estimate over two hand-made attacker
// kinds, and a listener for the announcement. Authored values that no sane content has (a table
// of no length, spawn rates that make a kill take no time) must pay nothing absurd.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/NumberFormatter.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"
#include "session/offline/OfflineProgressController.h"

namespace redoubt {
namespace {

class FixedKinds final : public IOfflineAttackerKinds {
 public:
  void Describe(std::vector<OfflineAttackerKind>& into) const override { into = kinds; }
  std::vector<OfflineAttackerKind> kinds;
};

struct Award {
  Duration timeAway;
  double money;
  double experience;
  int killed;
  int cleared;
  std::map<std::string, int> research;
};

class OfflineEstimate : public ::testing::Test {
 protected:
  OfflineEstimate() {
    money.value = &moneyAmount;
    research.value = &researchAmount;
    researchLoot.description = "Research Resource";
    researchLoot.dropChance = 10.0f;
    researchLoot.value = &research;
    harvester.numberPurchased = &harvesters;
    loot = {&researchLoot};
    kinds.kinds = {OfflineAttackerKind{false, 1, 100, 3.0, 2.0, &loot},
                   OfflineAttackerKind{true, 1, 100, 50.0, 20.0, &loot}};
    currentWave.RuntimeValue = 11;
    enrageWave.RuntimeValue = 3;
    maxWave.RuntimeValue = 100;
    spawnRate.RuntimeValue = 3.0f;
    maxOfflineTime.RuntimeValue = 2.0;
    pickup.RuntimeValue = 50.0f;
    harvesters.RuntimeValue = 1;
    listener = EventListener::FromCallable([this](const EventParam& p) {
      award = Award{p.Get<Duration>(0),      p.Get<double>(1),       p.Get<double>(2),
                    p.Get<std::int32_t>(3), p.Get<std::int32_t>(4), p.Get<std::map<std::string, int>>(5)};
    });
  }

  // A fresh scene each time, so one test may walk a table of cases.
  OfflineProgressController& Build() {
    TearDownScene();
    scene = std::make_unique<Scene>();
    scene->CreateObject("Event Manager").AddComponent<EventManager>();
    EventManager::StartListening(Event::OnOfflineProgressAwarded, listener);
    OfflineProgressController::Definition definition;
    definition.money = &money;
    definition.redoubtExperience = &experience;
    definition.currentWave = &currentWave;
    definition.enrageWave = &enrageWave;
    definition.maxWave = &maxWave;
    definition.researchResourceOfflinePickup = &pickup;
    definition.spawnableAttackers = &kinds;
    definition.harvesterPurchaseData = &harvester;
    definition.doubleResources = &doubleResources;
    definition.maxOfflineTime = &maxOfflineTime;
    definition.attackerSpawnRate = &spawnRate;
    definition.clock = &clock;
    return scene->CreateObject("Offline Progress").AddComponent<OfflineProgressController>(definition);
  }
  ~OfflineEstimate() override { TearDownScene(); }
  void TearDownScene() {
    if (!scene) return;
    EventManager::StopListening(Event::OnOfflineProgressAwarded, listener);
    scene.reset();
  }

  void ReturnAfter(double seconds, int waveAttackers = 10) {
    const DateTime lastPlayed = clock.Now();
    clock.Advance(Duration(seconds));
    EventManager::TriggerEvent(Event::OnOfflineProgressLoaded,
                               EventParam(std::vector<EventValue>{lastPlayed, std::int32_t{waveAttackers}}));
  }

  DoubleVariable moneyAmount{"moneyAmount"}, researchAmount{"researchAmount"}, experience{"redoubtExperience"};
  CurrencyData money{"Money"}, research{"Research Resource"};
  ItemData researchLoot{"researchLoot"};
  std::vector<ItemData*> loot;
  IntVariable harvesters{"harvestersPurchased"}, currentWave{"currentWave"}, enrageWave{"enrageWave"},
      maxWave{"maxWave"};
  PurchaseData harvester{"harvesterPurchase"};
  FloatVariable spawnRate{"attackerSpawnRate"}, pickup{"researchResourceOfflinePickup"};
  DoubleVariable maxOfflineTime{"maxOfflineTime"};
  BoolVariable doubleResources{"doubleResources"};
  FixedKinds kinds;
  FakeClock clock;
  std::unique_ptr<Scene> scene;
  EventListener listener;
  std::optional<Award> award;
};

// Wave 11 of a 100-wave table, one regular kind paying 3 + 11/10 and 2 experience, spawn rate 3:
// six seconds a kill, so an hour is 600 kills and 60 waves of ten.
TEST_F(OfflineEstimate, AnHourAwayPaysTheKillsOfSixSecondsEachWithTheRegularKindsAverage) {
  Build();
  ReturnAfter(3600.0);
  ASSERT_TRUE(award);
  EXPECT_EQ(award->killed, 600);
  EXPECT_EQ(award->cleared, 60);
  EXPECT_DOUBLE_EQ(award->money, 4.0 * 600);
  EXPECT_DOUBLE_EQ(award->experience, 2.0 * 600);
  // 10 % of 600 kills at half pick-up, counted once although both kinds drop it.
  EXPECT_EQ(award->research, (std::map<std::string, int>{{"Research Resource", 30}}));
}

// Past the first cycle, a whole number of cycles multiplies what a kill pays: 20 times per cycle
// for money, 30 for experience. A table of no length has no cycles and must not divide by it.
TEST_F(OfflineEstimate, CompletedCyclesMultiplyTheRewardsAndATableOfNoLengthHasNone) {
  struct Case {
    int wave;
    int cycle;
    double money;
    double experience;
  };
  // At a whole number of cycles the table's last wave is in play: wave 100 of 100 is wave 100
  // and no completed cycle yet (100 / 100 is not above 1); wave 200 is wave 100 after two.
  for (const Case c : {Case{250, 100, (3.0 + 25) * 2 * 20 * 600, 2.0 * 2 * 30 * 600},
                       Case{100, 100, (3.0 + 10) * 600, 2.0 * 600},
                       Case{200, 100, (3.0 + 20) * 2 * 20 * 600, 2.0 * 2 * 30 * 600},
                       Case{250, 0, (3.0 + 25) * 600, 2.0 * 600}, Case{11, -1, 0.0, 0.0}}) {
    SCOPED_TRACE("wave " + std::to_string(c.wave) + " of a table of " + std::to_string(c.cycle));
    kinds.kinds[0].maxWave = 300;
    currentWave.RuntimeValue = c.wave;
    maxWave.RuntimeValue = c.cycle;
    Build();
    ReturnAfter(3600.0);
    ASSERT_TRUE(award);
    EXPECT_EQ(award->killed, 600);
    EXPECT_DOUBLE_EQ(award->money, c.money);
    EXPECT_DOUBLE_EQ(award->experience, c.experience);
  }
}

// A spawn rate that makes a kill take no time or less would pay endless or negative kills; such
// content pays nothing and opens no window.
TEST_F(OfflineEstimate, ASpawnRateGivingNoPositiveTimePerKillPaysNothing) {
  for (const float rate : {-0.6f, -3.0f, -1000.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE("spawn rate " + std::to_string(rate));
    spawnRate.RuntimeValue = rate;
    OfflineProgressController& controller = Build();
    ReturnAfter(3600.0);
    EXPECT_FALSE(award);
    EXPECT_EQ(controller.AttackersKilled(), 0);
    controller.GiveRewards(1.0f);
    EXPECT_EQ(moneyAmount.RuntimeValue, 0.0);
  }
}

// The clock is the player's: moved back it gives no time away, moved on by years it counts the
// cap, and a cap authored below zero counts nothing rather than negative kills.
TEST_F(OfflineEstimate, TheTimeAwayCountsFromThirtySecondsUpToTheCap) {
  struct Case {
    double seconds;
    double capHours;
    std::optional<int> killed;
  };
  for (const Case c : {Case{29.0, 2.0, std::nullopt}, Case{-3600.0, 2.0, std::nullopt}, Case{30.0, 2.0, 5},
                       Case{36000.0, 2.0, 1200}, Case{20.0 * 365 * 86400, 2.0, 1200}, Case{3600.0, -1.0, 0}}) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s away, cap " + std::to_string(c.capHours) + " h");
    maxOfflineTime.RuntimeValue = c.capHours;
    Build();
    ReturnAfter(c.seconds);
    ASSERT_EQ(award.has_value(), c.killed.has_value());
    if (!award) continue;
    EXPECT_EQ(award->killed, *c.killed);
    EXPECT_DOUBLE_EQ(award->timeAway.count(), c.seconds) << "the window shows the whole time away";
  }
}

TEST_F(OfflineEstimate, AWaveOfNoAttackersClearsNothingButStillCountsKills) {
  Build();
  ReturnAfter(3600.0, 0);
  // The size may still come with the wave's start in this frame; none came.
  scene->RunFrame(0.0f);
  ASSERT_TRUE(award);
  EXPECT_EQ(award->killed, 600);
  EXPECT_EQ(award->cleared, 0);
}

TEST_F(OfflineEstimate, AfterAResetNoEstimateIsMadeUntilTheGameResumes) {
  Build();
  EventManager::TriggerEvent(Event::OnResetGame);
  ReturnAfter(3600.0);
  EXPECT_FALSE(award);
  EventManager::TriggerEvent(Event::OnGameResumed);
  ReturnAfter(3600.0);
  EXPECT_TRUE(award);
}

// One estimate is paid once, whichever comes first: the collect button or a watched
// advertisement (doubled); the next estimate may be paid again.
TEST_F(OfflineEstimate, AnEstimateIsPaidOnceAndAnAdvertisementDoublesIt) {
  OfflineProgressController& controller = Build();
  controller.GiveRewards(1.0f);
  EXPECT_EQ(moneyAmount.RuntimeValue, 0.0) << "nothing is owed before the first estimate";
  ReturnAfter(3600.0);
  EventManager::TriggerEvent(Event::OnOfflineAdRewardAwarded);
  controller.GiveRewards(1.0f);
  EventManager::TriggerEvent(Event::OnOfflineAdRewardAwarded);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 2 * 2400.0);
  EXPECT_DOUBLE_EQ(experience.RuntimeValue, 2 * 1200.0);
  EXPECT_DOUBLE_EQ(researchAmount.RuntimeValue, 2 * 30.0);
  ReturnAfter(3600.0);
  controller.GiveRewards(1.0f);
  controller.GiveRewards(1.0f);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 3 * 2400.0);
}

// A doubled collection names each reward it paid in a floating message; a plain one shows none.
// Ten minutes away: 100 kills at 4 money and 2 experience each, 10 % of them dropping research
// resources picked up at half: 400 money, 5 resources and 200 experience, twice that doubled.
TEST_F(OfflineEstimate, ADoubledCollectionShowsAMessageForEachRewardAndAPlainOneNone) {
  struct Case {
    const char* what;
    bool advertisement;
    std::vector<std::string> messages;
  };
  for (const Case& c : {Case{"collected", false, {}},
                        Case{"advertisement watched", true,
                             {"Money reward: 800", "Research Resource reward: 10", "Experience reward: 400"}}}) {
    SCOPED_TRACE(c.what);
    NumberFormatter::ForceScientific = false;
    OfflineProgressController& controller = Build();
    std::vector<std::string> messages;
    EventListener messageListener =
        EventListener::FromCallable([&](const EventParam& p) { messages.push_back(p.Get<std::string>(0)); });
    EventManager::StartListening(Event::OnFloatingMessageDispatched, messageListener);
    ReturnAfter(600.0);
    if (c.advertisement) {
      EventManager::TriggerEvent(Event::OnOfflineAdRewardAwarded);
    } else {
      controller.GiveRewards(1.0f);
    }
    EventManager::StopListening(Event::OnFloatingMessageDispatched, messageListener);
    NumberFormatter::ForceScientific = false;
    EXPECT_EQ(messages, c.messages);
  }
}

}  // namespace
}  // namespace redoubt
