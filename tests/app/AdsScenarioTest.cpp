// Rewarded advertisements on the game's own scene and content: the advertisement window plays
// over the game and pauses it, a watched advertisement announces its reward and a skipped one
// does not, the return from an advertisement is not time away while a later real absence still
// is, and a headless game watches at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "core/IntVariable.h"
#include "progression/currency/CurrencyData.h"
#include "progression/missions/MissionData.h"
#include "session/offline/OfflineProgressController.h"
#include "core/DoubleVariable.h"
#include "progression/prestige/PrestigePanelController.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Count {
 public:
  explicit Count(Event event) : event(event) {
    listener = EventListener::FromCallable([this](const EventParam&) { ++raised; });
    EventManager::StartListening(event, listener);
  }
  ~Count() { EventManager::StopListening(event, listener); }
  Count(const Count&) = delete;
  Count& operator=(const Count&) = delete;
  int raised = 0;

 private:
  Event event;
  EventListener listener;
};

SceneObject* Child(SceneObject& parent, const std::string& name) {
  for (SceneObject* child : parent.Children()) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

SceneObject* Path(SceneObject& root, std::initializer_list<const char*> names) {
  SceneObject* object = &root;
  for (const char* name : names) {
    object = object ? Child(*object, name) : nullptr;
  }
  return object;
}

struct AdsGame {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  explicit AdsGame(bool headless) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage, headless});
    EXPECT_TRUE(built.Ok()) << built.Message();
    content.store.Find<BoolVariable>("disableAds")->RuntimeValue = false;
  }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  void AwayFor(double seconds) {
    scene.NotifyApplicationFocus(false);
    clock.Advance(Duration(seconds));
    scene.NotifyApplicationFocus(true);
  }
  // Each window as a player meets it with its reward waiting: time away with a harvester
  // bought, the Redoubt's fall, and a day whose missions are all collected.
  void OpenOfflineWindow() {
    content.store.Find<IntVariable>("harvestersPurchased")->RuntimeValue = 1;
    AwayFor(600.0);
    RunSeconds(kFrame);
  }
  void OpenPrestigeWindow() {
    EventManager::TriggerEvent(Event::OnResetGame);
    RunSeconds(kFrame);
  }
  void OpenMissionsWindowWithTheDayDone() {
    for (MissionData* mission : content.store.All<MissionData>()) {
      if (mission->GetMissionType() != MissionType::Daily) continue;
      mission->SetRewardCollected(true);
      mission->UpdateStatus();
    }
    Path(*game.UiRoot(), {"Missions Button"})->GetComponent<Button>()->Press();
    RunSeconds(kFrame);
  }
  SceneObject& OfferObject(const std::string& location) {
    SceneObject* offer = nullptr;
    if (location == "Offline") {
      offer = Path(*game.UiRoot(), {"Offline Progress Panel", "Offline Progress Window", "Show Ad Button"});
    } else if (location == "Prestige") {
      offer = Path(*game.UiRoot(), {"Prestige Window", "Prestige Panel", "Show Ad Button"});
    } else {
      offer = Path(*game.UiRoot(), {"Missions Window", "Missions Panel", "Daily Reward Panel", "Ad Button"});
    }
    EXPECT_NE(offer, nullptr) << location;
    return *offer;
  }
  Button& WatchButton(const std::string& location) { return *OfferObject(location).GetComponent<Button>(); }
  SceneObject& AdWindow() { return *Child(*Child(*game.UiRoot(), "Advertisement"), "Advertisement Window"); }
  SceneObject& OfflineWindow() {
    return *Path(*game.UiRoot(), {"Offline Progress Panel", "Offline Progress Window"});
  }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

// The offer sits in the offline window itself; watched to the end it pays the doubled reward
// and closes the window, skipped it pays nothing and the window waits for a plain collection.
TEST(AdsScenario, TheAdvertisementWindowPausesTheGameAndOnlyAWatchedOneIsRewarded) {
  struct Case {
    bool skip;
    int rewards;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.skip ? "skipped" : "watched");
    AdsGame ads(false);
    ads.RunSeconds(1.0);
    ads.OpenOfflineWindow();
    ASSERT_TRUE(ads.OfflineWindow().ActiveInHierarchy());
    ASSERT_TRUE(ads.OfferObject("Offline").ActiveInHierarchy());
    auto* offline = ads.scene.FindComponent<OfflineProgressController>();
    ASSERT_NE(offline, nullptr);
    auto* money = ads.content.store.Find<CurrencyData>("Money")->Value();
    const double moneyBefore = money->RuntimeValue;
    Count reward(Event::OnOfflineAdRewardAwarded);
    Count paused(Event::OnGamePaused);
    Count resumed(Event::OnGameResumed);
    ASSERT_TRUE(ads.WatchButton("Offline").Press());
    ads.RunSeconds(kFrame);
    EXPECT_TRUE(ads.AdWindow().ActiveInHierarchy());
    EXPECT_EQ(paused.raised, 1);
    if (c.skip) {
      ASSERT_TRUE(Child(ads.AdWindow(), "Skip")->GetComponent<Button>()->Press());
    }
    ads.RunSeconds(3.5);
    EXPECT_FALSE(ads.AdWindow().ActiveInHierarchy());
    EXPECT_EQ(resumed.raised, 1);
    EXPECT_EQ(reward.raised, c.rewards);
    EXPECT_EQ(offline->RewardCollected(), !c.skip);
    if (c.skip) {
      EXPECT_TRUE(ads.OfflineWindow().ActiveInHierarchy());
      EXPECT_FALSE(ads.WatchButton("Offline").Interactable()) << "until the next advertisement has loaded";
    } else {
      EXPECT_GT(money->RuntimeValue, moneyBefore);
      EXPECT_DOUBLE_EQ(money->RuntimeValue - moneyBefore, 2.0 * offline->RewardMoney());
    }
  }
}

// The advertisement takes the application's focus as one on a phone does; coming back from it
// pays no time away, and the next real absence is still time away.
TEST(AdsScenario, TheReturnFromAnAdvertisementIsNotTimeAwayButALaterAbsenceIs) {
  AdsGame ads(true);
  ads.RunSeconds(1.0);
  ads.OpenOfflineWindow();
  Count offline(Event::OnOfflineProgressLoaded);
  ASSERT_TRUE(ads.WatchButton("Offline").Press());
  ads.RunSeconds(1.0);
  EXPECT_EQ(offline.raised, 0);

  ads.AwayFor(600.0);
  EXPECT_EQ(offline.raised, 1);
}

// Every rewarding window carries its own offer, watched at once where nobody can watch it; the
// player's toggle takes the offer away and gives it back. The game's separate group of
// advertisement buttons is gone.
TEST(AdsScenario, EachWindowOffersItsOwnAdvertisementAndDisableAdsHidesIt) {
  struct Case {
    const char* location;
    Event reward;
    void (AdsGame::*open)();
  };
  for (const Case c : {Case{"Offline", Event::OnOfflineAdRewardAwarded, &AdsGame::OpenOfflineWindow},
                       Case{"Prestige", Event::OnPrestigeAdRewardAwarded, &AdsGame::OpenPrestigeWindow},
                       Case{"Daily Missions", Event::OnDailyMissionAdRewardAwarded,
                            &AdsGame::OpenMissionsWindowWithTheDayDone}}) {
    SCOPED_TRACE(c.location);
    AdsGame ads(true);
    ads.RunSeconds(1.0);
    EXPECT_EQ(Child(*ads.game.UiRoot(), "Advertisement Buttons"), nullptr);
    (ads.*c.open)();
    EXPECT_TRUE(ads.OfferObject(c.location).ActiveInHierarchy());
    EXPECT_TRUE(ads.WatchButton(c.location).Interactable());

    BoolVariable& disableAds = *ads.content.store.Find<BoolVariable>("disableAds");
    disableAds.RuntimeValue = true;
    ads.RunSeconds(kFrame);
    EXPECT_FALSE(ads.OfferObject(c.location).ActiveSelf());
    disableAds.RuntimeValue = false;
    ads.RunSeconds(kFrame);
    EXPECT_TRUE(ads.OfferObject(c.location).ActiveInHierarchy());

    Count reward(c.reward);
    ASSERT_TRUE(ads.WatchButton(c.location).Press());
    EXPECT_FALSE(ads.AdWindow().ActiveInHierarchy());
    ads.RunSeconds(kFrame);
    EXPECT_EQ(reward.raised, 1);
  }
}

// The window decides when its offer shows: without a harvester the offline window keeps it
// hidden, and the toggle switched off and on again does not bring it out.
TEST(AdsScenario, TheToggleNeverShowsAnOfferItsWindowKeepsHidden) {
  AdsGame ads(true);
  ads.RunSeconds(1.0);
  ads.AwayFor(600.0);
  ads.RunSeconds(kFrame);
  ASSERT_TRUE(ads.OfflineWindow().ActiveInHierarchy());
  EXPECT_FALSE(ads.OfferObject("Offline").ActiveSelf());
  BoolVariable& disableAds = *ads.content.store.Find<BoolVariable>("disableAds");
  disableAds.RuntimeValue = true;
  ads.RunSeconds(kFrame);
  disableAds.RuntimeValue = false;
  ads.RunSeconds(kFrame);
  EXPECT_FALSE(ads.OfferObject("Offline").ActiveSelf());
}

// "Disable Ads" stands for a purchase, so a new game starts with it off and the windows offer
// their advertisements; switched on, no window shows an offer.
TEST(AdsScenario, ANewGameOffersAdvertisementsUntilTheyAreSwitchedOff) {
  for (const bool switchedOff : {false, true}) {
    SCOPED_TRACE(switchedOff ? "switched off" : "a new game");
    AdsGame ads(true);
    BoolVariable& disableAds = *ads.content.store.Find<BoolVariable>("disableAds");
    disableAds.RuntimeValue = disableAds.InitialValue;  // as the bonus panel starts a new game
    ads.RunSeconds(kFrame);
    ASSERT_FALSE(disableAds.RuntimeValue);
    disableAds.RuntimeValue = switchedOff;
    ads.RunSeconds(1.0);
    ads.OpenOfflineWindow();
    ads.OpenPrestigeWindow();
    // The prestige window is the one open last, so its offer is the one on screen.
    EXPECT_EQ(ads.OfferObject("Prestige").ActiveInHierarchy(), !switchedOff);
    if (switchedOff) {
      EXPECT_FALSE(ads.OfferObject("Offline").ActiveInHierarchy());
    }
  }
}

// The prestige offer pays through its window: an advertisement watched to the end doubles the
// medals the window shows, and the window closes as a collection would.
TEST(AdsScenario, AWatchedPrestigeAdvertisementPaysTheWindowsMedalsTwice) {
  AdsGame ads(true);
  ads.RunSeconds(1.0);
  ads.content.store.Find<IntVariable>("currentWave")->RuntimeValue = 20;
  ads.content.store.Find<IntVariable>("startingWaveAtThePrestigeStart")->RuntimeValue = 1;
  ads.OpenPrestigeWindow();
  const auto* panel = ads.game.UiRoot()->GetComponentInChildren<PrestigePanelController>();
  ASSERT_NE(panel, nullptr);
  const double reward = panel->PrestigeReward();
  ASSERT_GT(reward, 0.0);
  DoubleVariable& medals = *ads.content.store.Find<DoubleVariable>("prestigeMedalsAmount");
  const double before = medals.RuntimeValue;
  ASSERT_TRUE(ads.WatchButton("Prestige").Press());
  ads.RunSeconds(kFrame);
  EXPECT_DOUBLE_EQ(medals.RuntimeValue - before, 2.0 * reward);
}

}  // namespace
}  // namespace redoubt
