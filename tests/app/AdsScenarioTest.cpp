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

struct AdsGame {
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
  SceneObject& Buttons() { return *Child(*game.UiRoot(), "Advertisement Buttons"); }
  Button& WatchButton(const std::string& location) {
    return *Child(*Child(Buttons(), location + " Ad"), "Watch Ad Button")->GetComponent<Button>();
  }
  SceneObject& AdWindow() { return *Child(*Child(*game.UiRoot(), "Advertisement"), "Advertisement Window"); }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

TEST(AdsScenario, TheAdvertisementWindowPausesTheGameAndOnlyAWatchedOneIsRewarded) {
  struct Case {
    bool skip;
    int rewards;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.skip ? "skipped" : "watched");
    AdsGame ads(false);
    ads.RunSeconds(1.0);
    Count reward(Event::OnPrestigeAdRewardAwarded);
    Count paused(Event::OnGamePaused);
    Count resumed(Event::OnGameResumed);
    ASSERT_TRUE(ads.WatchButton("Prestige").Press());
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
  }
}

// The advertisement takes the application's focus as one on a phone does; coming back from it
// pays no time away, and the next real absence is still time away.
TEST(AdsScenario, TheReturnFromAnAdvertisementIsNotTimeAwayButALaterAbsenceIs) {
  AdsGame ads(true);
  ads.RunSeconds(1.0);
  Count offline(Event::OnOfflineProgressLoaded);
  ASSERT_TRUE(ads.WatchButton("Offline").Press());
  ads.RunSeconds(1.0);
  EXPECT_EQ(offline.raised, 0);

  ads.scene.NotifyApplicationFocus(false);
  ads.clock.Advance(Duration(600.0));
  ads.scene.NotifyApplicationFocus(true);
  EXPECT_EQ(offline.raised, 1);
}

TEST(AdsScenario, AHeadlessGameWatchesAtOnceAndDisableAdsHidesTheButtons) {
  AdsGame ads(true);
  ads.RunSeconds(1.0);
  Count reward(Event::OnDailyMissionAdRewardAwarded);
  ASSERT_TRUE(ads.WatchButton("Daily Missions").Press());
  EXPECT_FALSE(ads.AdWindow().ActiveInHierarchy());
  ads.RunSeconds(kFrame);
  EXPECT_EQ(reward.raised, 1);

  ads.content.store.Find<BoolVariable>("disableAds")->RuntimeValue = true;
  ads.RunSeconds(kFrame);
  for (const char* location : {"Offline", "Prestige", "Daily Missions"}) {
    EXPECT_FALSE(ads.WatchButton(location).Object().ActiveSelf()) << location;
  }
}

}  // namespace
}  // namespace redoubt
