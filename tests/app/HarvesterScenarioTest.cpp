// Harvesters on the game's own battlefield and shipped content: they share the loot by claims,
// roam when there is none, give up on loot they cannot reach, pull loot in with the vacuum,
// stop where they are on a pause, and a claim never outlives the item's life on the field.
// The wave spawner is switched off so that only the test's loot lies on the field; frames are
// the headless runner's 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/weapons/units/HarvesterController.h"
#include "battle/weapons/units/HarvesterMovementBehavior.h"
#include "battle/weapons/units/ResearchSwitch.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "core/EventManager.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NavAgent.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchListData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseListItemController.h"
#include "session/offline/OfflineProgressController.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every raise of one loot event, by object.
class Heard {
 public:
  explicit Heard(Event event) : event(event) {
    listener = EventListener::FromCallable([this](const EventParam& p) { objects.push_back(p.Get<SceneObject*>(0)); });
    EventManager::StartListening(event, listener);
  }
  ~Heard() { EventManager::StopListening(event, listener); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  int Count(const SceneObject& object) const {
    return static_cast<int>(std::count(objects.begin(), objects.end(), &object));
  }

 private:
  Event event;
  EventListener listener;
  std::vector<SceneObject*> objects;
};

class HarvesterScenario : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;

  HarvesterScenario() {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    scene.FindByName("Attacker Spawner")->SetActive(false);
    // The new game's first frame, so that what the tests raise comes after its start.
    RunFrames(1);
  }

  // The options are installed as a player installs them, by their one-level research.
  void Install(const char* research, bool installed) {
    Get<ResearchData>(research).Level = installed ? 1 : 0;
    for (ResearchSwitch* option : scene.FindByName("Unit Options")->GetComponents<ResearchSwitch>()) option->Refresh();
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  SceneObject& Template(const char* name) { return const_cast<SceneObject&>(*game.Templates()->Find(name)); }

  // A harvester as the spawner places one, facing +x.
  HarvesterMovementBehavior& SpawnHarvester(Vector3 at) {
    SceneObject* harvester = SimplePool::Spawn(Template("Harvester"), at, 0.0f);
    return *harvester->GetComponent<HarvesterMovementBehavior>();
  }
  // A coin out of the pool, announced as a dying attacker announces its loot.
  PickupController& Drop(Vector3 at) {
    PickupController& coin = *SimplePool::Spawn(Template("Money Loot"), at, 0.0f)->GetComponent<PickupController>();
    Announce(coin);
    return coin;
  }
  void Announce(PickupController& coin) {
    coin.Initialize(&Get<ItemData>("moneyLoot"), &Get<AttackerData>("scuttler"), {});
    EventManager::TriggerEvent(Event::OnLootDropped, EventParam(EventValue(&coin.Object())));
  }
  void Tap(Vector2 at) {
    Input::Current().pointerWentDown = true;
    Input::Current().pointerWorldPosition = at;
    RunFrames(1);
    Input::Current().pointerWentDown = false;
  }
  static void Raise(Event event) { EventManager::TriggerEvent(event, EventParam()); }

  static bool Knows(const HarvesterMovementBehavior& harvester, const PickupController& coin) {
    return std::find(harvester.drops.begin(), harvester.drops.end(), &coin.Object()) != harvester.drops.end();
  }
  static Vector2 Destination(const HarvesterMovementBehavior& harvester) { return harvester.agent->Destination(); }
  static Vector2 Spot(const PickupController& coin) { return coin.Object().Position().XY(); }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

// ---- sharing the loot ---------------------------------------------------------------------

// Both coins lie nearer the first harvester than the second, and the nearer coin is nearer to
// both: only the claim keeps the second from driving to the same one.
TEST_F(HarvesterScenario, TwoHarvestersAndTwoCoinsEachClaimADifferentOne) {
  HarvesterMovementBehavior& east = SpawnHarvester({3.0f, 0.0f, 0.0f});
  HarvesterMovementBehavior& west = SpawnHarvester({-3.0f, 0.0f, 0.0f});
  PickupController& near = Drop({1.5f, 0.8f, 0.0f});
  PickupController& far = Drop({3.0f, 2.5f, 0.0f});
  RunFrames(1);

  ASSERT_NE(east.targetDrop, nullptr);
  ASSERT_NE(west.targetDrop, nullptr);
  EXPECT_NE(east.targetDrop, west.targetDrop);
  for (HarvesterMovementBehavior* harvester : {&east, &west}) {
    auto* claimed = harvester->targetDrop->GetComponent<PickupController>();
    EXPECT_EQ(claimed->targetedBy, &harvester->Object());
    EXPECT_EQ(Destination(*harvester), Spot(*claimed));
  }
  EXPECT_TRUE(east.targetDrop == &near.Object() || west.targetDrop == &near.Object());
  EXPECT_TRUE(east.targetDrop == &far.Object() || west.targetDrop == &far.Object());
}

TEST_F(HarvesterScenario, WithOneCoinForTwoHarvestersTheSecondRoamsTheRingRoundTheRedoubt) {
  HarvesterMovementBehavior& east = SpawnHarvester({3.0f, 0.0f, 0.0f});
  HarvesterMovementBehavior& west = SpawnHarvester({-3.0f, 0.0f, 0.0f});
  PickupController& coin = Drop({1.5f, 0.8f, 0.0f});
  RunFrames(1);
  HarvesterMovementBehavior& claimer = east.targetDrop == &coin.Object() ? east : west;
  HarvesterMovementBehavior& roamer = &claimer == &east ? west : east;
  ASSERT_EQ(claimer.targetDrop, &coin.Object());
  EXPECT_EQ(roamer.targetDrop, nullptr);
  EXPECT_TRUE(Knows(roamer, coin));
  const float ring = Destination(roamer).Length();
  EXPECT_GE(ring, 1.8f - 1e-4f);
  EXPECT_LE(ring, 2.8f + 1e-4f);
}

struct ByHandCase {
  const char* name;
  bool smartAi;
};

void PrintTo(const ByHandCase& c, std::ostream* os) { *os << c.name; }

class CollectedByHand : public HarvesterScenario, public ::testing::WithParamInterface<ByHandCase> {};

TEST_P(CollectedByHand, TheClaimerReleasesItEveryHarvesterForgetsItAndOnlySmartAiPlansAtOnce) {
  Install("harvesterSmartAiResearch", GetParam().smartAi);
  HarvesterMovementBehavior& east = SpawnHarvester({3.0f, 0.0f, 0.0f});
  HarvesterMovementBehavior& west = SpawnHarvester({-3.0f, 0.0f, 0.0f});
  PickupController& coin = Drop({3.0f, 1.6f, 0.0f});
  RunFrames(2);
  HarvesterMovementBehavior& claimer = east.targetDrop == &coin.Object() ? east : west;
  ASSERT_EQ(claimer.targetDrop, &coin.Object());
  const Vector2 spot = Spot(coin);

  Tap(spot);
  ASSERT_TRUE(coin.pickedUp) << "the tap collects it";
  EXPECT_EQ(coin.targetedBy, nullptr);
  EXPECT_EQ(claimer.targetDrop, nullptr);
  EXPECT_FALSE(Knows(east, coin));
  EXPECT_FALSE(Knows(west, coin));
  if (GetParam().smartAi) {
    EXPECT_NE(Destination(claimer), spot) << "plans again in the frame of the tap";
    return;
  }
  EXPECT_EQ(Destination(claimer), spot) << "drives on to where the coin lay";
  // It plans again on arrival, and not before.
  int frames = 0;
  while (Destination(claimer) == spot && frames < 600) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_LT(frames, 600) << "never planned again";
  EXPECT_LT(Distance(claimer.Object().Position().XY(), spot), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(SmartAi, CollectedByHand,
                         ::testing::Values(ByHandCase{"Installed", true}, ByHandCase{"NotInstalled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- loot out of reach ----------------------------------------------------------------------

struct OutOfReachCase {
  const char* name;
  Vector3 first;
  Vector3 second;
};

void PrintTo(const OutOfReachCase& c, std::ostream* os) { *os << c.name; }

class OutOfReach : public HarvesterScenario, public ::testing::WithParamInterface<OutOfReachCase> {};

// The first computation and five more; after that the count is not reset, so the next loot
// out of reach is banned at its first failure. A banned coin is left for every harvester.
TEST_P(OutOfReach, LootIsBannedAfterSixPathComputationsAndTheNextAtItsFirst) {
  HarvesterMovementBehavior& harvester = SpawnHarvester({3.0f, 0.0f, 0.0f});
  PickupController& first = Drop(GetParam().first);
  RunFrames(1);
  EXPECT_EQ(harvester.pathComputations, 6u);
  EXPECT_TRUE(first.bannedForPickup);

  // With smart AI a new coin is planned for as it drops, here before any path has been found.
  Install("harvesterSmartAiResearch", true);
  PickupController& second = Drop(GetParam().second);
  EXPECT_EQ(harvester.pathComputations, 7u);
  EXPECT_TRUE(second.bannedForPickup);

  HarvesterMovementBehavior& other = SpawnHarvester({-3.0f, 0.0f, 0.0f});
  RunFrames(1);
  for (const HarvesterMovementBehavior* h : {&harvester, &other}) {
    EXPECT_NE(h->Object().GetComponent<NavAgent>()->Destination(), Spot(first));
    EXPECT_NE(h->Object().GetComponent<NavAgent>()->Destination(), Spot(second));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutOfReach,
    ::testing::Values(OutOfReachCase{"InsideTheRedoubt", {0.0f, 0.0f, 0.0f}, {0.3f, -0.2f, 0.0f}},
                      OutOfReachCase{"BeyondTheField", {8.0f, 0.0f, 0.0f}, {0.0f, -7.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- collecting -----------------------------------------------------------------------------

struct VacuumCase {
  const char* name;
  bool installed;
};

void PrintTo(const VacuumCase& c, std::ostream* os) { *os << c.name; }

class Vacuum : public HarvesterScenario, public ::testing::WithParamInterface<VacuumCase> {};

// Paused, so the harvester stands still while the vacuum (which ignores the pause) pulls. The
// coin lies 0.4 ahead of the scoop's mouth, 0.7 from the centre; the areas (0.3 and 0.2) meet
// once it is closer than 0.5, after 20 pulls.
TEST_P(Vacuum, PullsLootNearTheScoopByAHundredthAFrameUntilTheHarvesterTouchesIt) {
  Install("lootVacuumResearch", GetParam().installed);
  HarvesterMovementBehavior& harvester = SpawnHarvester({3.0f, 0.0f, 0.0f});
  Raise(Event::OnGamePaused);
  PickupController& coin = Drop({3.7f, 0.0f, 0.0f});
  ASSERT_NEAR(Distance(Spot(coin), harvester.vacuumOrigin->Position().XY()), 0.4f, 1e-5f);
  Heard collected(Event::OnLootPickedUp);

  int frame = 0;
  while (collected.Count(coin.Object()) == 0 && frame < 40) {
    RunFrames(1);
    ++frame;
    if (collected.Count(coin.Object()) == 0) {
      const float expected = GetParam().installed ? 0.4f - 0.01f * static_cast<float>(frame) : 0.4f;
      ASSERT_NEAR(Distance(Spot(coin), harvester.vacuumOrigin->Position().XY()), expected, 1e-4f) << "frame " << frame;
    }
  }
  if (GetParam().installed) {
    EXPECT_GE(frame, 20);
    EXPECT_LE(frame, 21);
  } else {
    EXPECT_EQ(collected.Count(coin.Object()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, Vacuum,
                         ::testing::Values(VacuumCase{"On", true}, VacuumCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The coins a harvester drives over are the first out of the pool made at start-up: they fly to
// the counter and pay there, as a tapped one does.
TEST_F(HarvesterScenario, LootTheHarvesterDrivesOverFliesToTheCounterAndPaysOnArrival) {
  DoubleVariable& money = Get<DoubleVariable>("moneyAmount");
  HarvesterMovementBehavior& harvester = SpawnHarvester({3.0f, 0.0f, 0.0f});
  PickupController& coin = Drop({3.0f, 1.5f, 0.0f});
  const double worth = coin.currencyDropped;
  ASSERT_GT(worth, 0.0);
  const double before = money.RuntimeValue;
  Heard collected(Event::OnLootPickedUp);
  const Vector2 lying = Spot(coin);
  int frames = 0;
  while (collected.Count(coin.Object()) == 0 && frames < 180) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_EQ(collected.Count(coin.Object()), 1) << "driven over within three seconds";
  // The areas (0.3 and 0.2) touch; the harvester moves up to 0.04 a crowd step.
  EXPECT_LT(Distance(harvester.Object().Position().XY(), lying), 0.5f + 1e-3f);
  EXPECT_GT(Distance(harvester.Object().Position().XY(), lying), 0.5f - 0.05f);
  EXPECT_DOUBLE_EQ(money.RuntimeValue, before) << "paid on arrival, not on pickup";
  RunSeconds(0.5);
  EXPECT_DOUBLE_EQ(money.RuntimeValue, before + worth);
  EXPECT_FALSE(coin.Object().ActiveSelf());
}

// A coin already on its way to the counter (held there by the pause) is not collected again.
TEST_F(HarvesterScenario, LootAlreadyPickedUpIsIgnoredOnContact) {
  PickupController& coin = Drop({3.0f, 1.0f, 0.0f});
  Raise(Event::OnGamePaused);
  Heard collected(Event::OnLootPickedUp);
  coin.PickUp();
  SpawnHarvester({3.0f, 1.0f, 0.0f});
  RunFrames(3);
  EXPECT_TRUE(coin.pickedUp);
  EXPECT_EQ(collected.Count(coin.Object()), 1);
}

// ---- pause and reset ------------------------------------------------------------------------

TEST_F(HarvesterScenario, APauseStopsTheHarvesterWhereItIsAndTheResumeDrivesOnToTheSameLoot) {
  HarvesterMovementBehavior& harvester = SpawnHarvester({3.0f, 0.0f, 0.0f});
  PickupController& coin = Drop({-3.0f, 3.0f, 0.0f});
  RunSeconds(1.0);
  ASSERT_EQ(harvester.targetDrop, &coin.Object());
  const Vector2 driving = harvester.Object().Position().XY();
  // The body turns to the way it drives.
  SceneObject& body = *harvester.Object().FindChild("Body");
  const Vector2 velocity = harvester.agent->Velocity();
  ASSERT_GT(velocity.Length(), 0.5f);
  const Vector2 facing = body.Right();
  EXPECT_NEAR((facing.x * velocity.x + facing.y * velocity.y) / velocity.Length(), 1.0f, 1e-3f);

  LogCapture log;
  Raise(Event::OnGamePaused);
  // It brakes at 20 units a second squared from 1.2 a second: 0.036, and at most one crowd
  // step of 1/30 s at full speed before that.
  RunSeconds(0.25);
  const Vector2 stopped = harvester.Object().Position().XY();
  EXPECT_LE(Distance(stopped, driving), 0.036f + 1.2f / 30.0f + 1e-4f);
  const float heading = body.Rotation();
  RunSeconds(3.0);
  EXPECT_EQ(harvester.Object().Position().XY(), stopped);
  EXPECT_EQ(body.Rotation(), heading);
  // Standing still, it plans again every second, and says so.
  EXPECT_GE(log.Count(harvester.Object().Name() + " has reset path."), 2);
  EXPECT_EQ(harvester.targetDrop, &coin.Object());

  Raise(Event::OnGameResumed);
  RunSeconds(1.0);
  EXPECT_EQ(Destination(harvester), Spot(coin));
  EXPECT_LT(Distance(harvester.Object().Position().XY(), Spot(coin)), Distance(stopped, Spot(coin)) - 0.5f);
}

// Two harvesters claim a coin each; the run ends (the loot and the units go back to their
// pools), and one harvester comes back. The coin the other one had claimed is reused from the
// pool: its new life carries no claim, so the harvester takes it.
TEST_F(HarvesterScenario, AfterAResetLootAHarvesterHadClaimedIsClaimedAgainInItsNextLife) {
  HarvesterMovementBehavior& east = SpawnHarvester({3.0f, 0.0f, 0.0f});
  HarvesterMovementBehavior& west = SpawnHarvester({-3.0f, 0.0f, 0.0f});
  Drop({2.0f, 2.0f, 0.0f});
  Drop({-2.0f, 2.0f, 0.0f});
  RunFrames(1);
  ASSERT_NE(east.targetDrop, nullptr);
  ASSERT_NE(west.targetDrop, nullptr);
  SceneObject* claimedBy[] = {&east.Object(), &west.Object()};
  SceneObject* claims[] = {east.targetDrop, west.targetDrop};

  Raise(Event::OnResetGame);
  ASSERT_FALSE(claims[0]->ActiveSelf());
  ASSERT_FALSE(claims[1]->ActiveSelf());
  ASSERT_FALSE(east.Object().ActiveSelf()) << "the Redoubt clears the units away";
  HarvesterMovementBehavior& back = SpawnHarvester({3.0f, 0.0f, 0.0f});
  const int other = &back.Object() == claimedBy[0] ? 1 : 0;
  EXPECT_EQ(back.targetDrop, nullptr) << "a new life knows no loot";

  // The two coins come back out of the pool; the one the absent harvester claimed lies nearer.
  std::vector<PickupController*> reused;
  for (int i = 0; i < 2; ++i) {
    reused.push_back(SimplePool::Spawn(Template("Money Loot"), {0.0f, 4.0f, 0.0f}, 0.0f)->GetComponent<PickupController>());
  }
  PickupController* stale = nullptr;
  for (PickupController* coin : reused) {
    if (&coin->Object() == claims[other]) stale = coin;
  }
  ASSERT_NE(stale, nullptr) << "the pool gives the last coins back first";
  EXPECT_EQ(stale->targetedBy, nullptr);
  stale->Object().SetPosition({3.0f, 1.5f, 0.0f});
  for (PickupController* coin : reused) Announce(*coin);
  RunFrames(1);
  EXPECT_EQ(back.targetDrop, &stale->Object());
  EXPECT_EQ(stale->targetedBy, &back.Object());
}

struct LifeEndCase {
  const char* name;
  void (*end)(HarvesterScenario& scenario, PickupController& coin);
};

void PrintTo(const LifeEndCase& c, std::ostream* os) { *os << c.name; }

class LifeEnd : public HarvesterScenario, public ::testing::WithParamInterface<LifeEndCase> {
 public:
  void TapOn(PickupController& coin) { Tap(Spot(coin)); }
};

// A claim and a ban left on a coin by a harvester that is gone (taken away at a prestige)
// end with the coin's life, whether it is collected or cleared away with the run, and the next
// life out of the pool starts without them.
TEST_P(LifeEnd, AClaimAndABanEndWithTheLifeOfTheLoot) {
  PickupController& coin = Drop({3.0f, 1.0f, 0.0f});
  SceneObject& gone = *SimplePool::Spawn(Template("Harvester"), {-3.0f, 0.0f, 0.0f}, 0.0f);
  SimplePool::Despawn(gone);
  coin.targetedBy = &gone;
  coin.bannedForPickup = true;
  GetParam().end(*this, coin);
  EXPECT_EQ(coin.targetedBy, nullptr);
  EXPECT_FALSE(coin.bannedForPickup);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LifeEnd,
    ::testing::Values(
        LifeEndCase{"CollectedByATap", [](HarvesterScenario& s, PickupController& coin) {
                      static_cast<LifeEnd&>(s).TapOn(coin);
                      ASSERT_TRUE(coin.pickedUp);
                    }},
        LifeEndCase{"ClearedAwayAtAReset", [](HarvesterScenario&, PickupController& coin) {
                      EventManager::TriggerEvent(Event::OnResetGame, EventParam());
                      ASSERT_FALSE(coin.Object().ActiveSelf());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A harvester whose claim another has taken over since (a later life of the same coin) leaves
// that claim alone when it plans again.
TEST_F(HarvesterScenario, AHarvesterReleasesOnlyAClaimThatIsItsOwn) {
  HarvesterMovementBehavior& east = SpawnHarvester({3.0f, 0.0f, 0.0f});
  HarvesterMovementBehavior& west = SpawnHarvester({-3.0f, 0.0f, 0.0f});
  PickupController& coin = Drop({2.0f, 2.0f, 0.0f});
  RunFrames(1);
  HarvesterMovementBehavior& claimer = east.targetDrop == &coin.Object() ? east : west;
  HarvesterMovementBehavior& later = &claimer == &east ? west : east;
  coin.targetedBy = &later.Object();
  claimer.FindDestination();
  EXPECT_EQ(coin.targetedBy, &later.Object());
}

// ---- the options ---------------------------------------------------------------------------

// Each option is a research of one level in the turret's research list, and its flag follows
// the research's level in the running game.
TEST_F(HarvesterScenario, EachOptionIsInstalledByAOneLevelResearchOfTheResearchList) {
  const ResearchListData* list = nullptr;
  for (const ResearchListData* candidate : content.store.All<ResearchListData>()) {
    if (candidate->Title() == "Research") list = candidate;
  }
  ASSERT_NE(list, nullptr);
  std::vector<const ResearchData*> listed;
  for (const ResearchGroupData* group : list->researchGroups) {
    for (const ResearchData* research : group->Research()) listed.push_back(research);
  }
  struct Option {
    const char* research;
    const char* installed;
  };
  for (const Option option : {Option{"harvesterSmartAiResearch", "harvesterSmartAiInstalled"},
                              Option{"lootVacuumResearch", "lootVacuumInstalled"}}) {
    SCOPED_TRACE(option.research);
    ResearchData& research = Get<ResearchData>(option.research);
    BoolVariable& installed = Get<BoolVariable>(option.installed);
    EXPECT_EQ(research.maxUpgradeLevel, 1);
    EXPECT_NE(std::find(listed.begin(), listed.end(), &research), listed.end());
    EXPECT_FALSE(installed.RuntimeValue);
    research.Level = 1;
    RunFrames(1);
    EXPECT_TRUE(installed.RuntimeValue);
    research.Level = 0;
    RunFrames(1);
    EXPECT_FALSE(installed.RuntimeValue);
  }
}

// ---- time away -----------------------------------------------------------------------------

// The estimate pays looted money once a harvester is owned: the shop's buy button takes the
// stars and counts the harvester, and that count is what the estimate reads.
TEST_F(HarvesterScenario, AHarvesterBoughtInTheShopLetsTimeAwayPayLootedMoney) {
  PurchaseData& item = Get<PurchaseData>("harvesterPurchase");
  SceneObject* unit = SimplePool::Spawn(Template(item.PurchaseTemplate().c_str()), {3.0f, 0.0f, 0.0f}, 0.0f);
  EXPECT_NE(unit->GetComponent<HarvesterController>(), nullptr) << "the item sells the harvester";
  SimplePool::Despawn(*unit);
  Get<IntVariable>("currentWave").RuntimeValue = 11;
  auto& estimate = *scene.FindByName("Offline Progress Panel")->GetComponent<OfflineProgressController>();
  const auto awayFor = [this](double seconds) {
    scene.NotifyApplicationFocus(false);
    clock.Advance(Duration(seconds));
    scene.NotifyApplicationFocus(true);
  };

  awayFor(3600.0);
  ASSERT_GT(estimate.AttackersKilled(), 0);
  EXPECT_EQ(estimate.RewardMoney(), 0.0) << "no harvester, no looted money";
  estimate.GiveRewards(1.0f);

  SceneObject& shop = scene.CreateObject("Shop Entry");
  auto& entry = shop.AddComponent<PurchaseListItemController>();
  entry.SetData(&item);
  Get<DoubleVariable>("starsAmount").RuntimeValue = 1000.0;
  entry.Purchase();
  ASSERT_EQ(item.Owned(), 1);
  awayFor(3600.0);
  EXPECT_GT(estimate.RewardMoney(), 0.0);
}

}  // namespace
}  // namespace redoubt
