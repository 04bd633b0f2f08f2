// Time away on the game's own scene and shipped content: a return of focus and a loaded start
// estimate what the Redoubt did meanwhile, the offline window shows it and its collect button
// pays it once. The shipped values: spawn rate 3 (six seconds a kill past the enraged waves)
// and at most 4 hours counted.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "core/TimeFormatter.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/offline/OfflineProgressController.h"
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
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  OfflineProgressController& Estimate() {
    return *scene.FindByName("Offline Progress Panel")->GetComponent<OfflineProgressController>();
  }
  SceneObject& Window() { return *scene.FindByName("Offline Progress Panel")->Children().front(); }
  bool WindowShown() { return Window().ActiveInHierarchy(); }
  std::string Description() {
    for (SceneObject* child : Window().Children()) {
      if (auto* text = child->GetComponent<Text>()) return text->GetText();
    }
    return {};
  }
  Button& Child(const char* name) {
    for (SceneObject* child : Window().Children()) {
      if (child->Name() == name) return *child->GetComponent<Button>();
    }
    ADD_FAILURE() << "no " << name;
    static Button none;
    return none;
  }
  // Away from the game for seconds: focus lost, the clock moves on, focus comes back.
  void AwayFor(double seconds) {
    scene.NotifyApplicationFocus(false);
    clock.Advance(Duration(seconds));
    scene.NotifyApplicationFocus(true);
  }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

class OfflineScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

TEST_F(OfflineScenario, AReturnOfFocusShowsTheEstimateFromHalfAMinuteAwayCappedAtFourHours) {
  Game game(storage, clock);
  game.RunSeconds(1.0);
  game.Get<IntVariable>("currentWave").RuntimeValue = 11;
  ASSERT_FALSE(game.WindowShown());

  game.AwayFor(29.0);
  EXPECT_FALSE(game.WindowShown()) << "29 seconds away is no time away";

  game.AwayFor(30.0);
  EXPECT_TRUE(game.WindowShown());
  EXPECT_EQ(game.Estimate().AttackersKilled(), 5);

  // Not collected yet: the next absence is added to it, capped on its own.
  game.AwayFor(10.0 * 3600);
  EXPECT_EQ(game.Estimate().AttackersKilled(), 5 + 4 * 3600 / 6);
  const std::string description = game.Description();
  EXPECT_NE(description.find("Time away: <color=yellow>" + TimeFormatter::FormatTime(36030) + "</color> (max 4h)"),
            std::string::npos)
      << description;
  EXPECT_NE(description.find("Tip: "), std::string::npos) << "no harvester yet: " << description;
}

TEST_F(OfflineScenario, TheCollectButtonPaysTheEstimateOnceAndClosesTheWindow) {
  Game game(storage, clock);
  game.RunSeconds(1.0);
  game.Get<IntVariable>("currentWave").RuntimeValue = 11;
  // One harvester gives the estimate money to pay out; the test above has none and gets the tip
  // instead.
  game.Get<IntVariable>("harvestersPurchased").RuntimeValue = 1;
  DoubleVariable& money = game.Get<DoubleVariable>("moneyAmount");
  DoubleVariable& experience = game.Get<DoubleVariable>("redoubtExperience");
  game.AwayFor(3600.0);
  ASSERT_TRUE(game.WindowShown());
  // Read after the return, so that the differences below hold the collected reward alone.
  const double moneyBefore = money.RuntimeValue;
  const double experienceBefore = experience.RuntimeValue;
  const double reward = game.Estimate().RewardMoney();
  EXPECT_GT(reward, 0.0);
  EXPECT_NE(game.Description().find("Looted:"), std::string::npos) << game.Description();

  game.Child("Collect Button").Press();
  // The second press comes before another frame has run and must add nothing. The estimate keeps
  // its values after collecting, which is why the experience can still be read from it below.
  game.Child("Collect Button").Press();
  EXPECT_DOUBLE_EQ(money.RuntimeValue, moneyBefore + reward);
  EXPECT_DOUBLE_EQ(experience.RuntimeValue, experienceBefore + game.Estimate().RewardExperience());
  // Closing takes some frames, so the window is checked after a second.
  game.RunSeconds(1.0);
  EXPECT_FALSE(game.WindowShown());
}

// The last time played is kept with its offset, so a start in another time zone an instant
// later is no time away; a start two hours later is.
TEST_F(OfflineScenario, ALoadedStartEstimatesTheTimeSinceTheSaveAcrossTimeZones) {
  struct Case {
    const char* what;
    int offsetMinutes;
    double secondsLater;
    int killed;  // 0: no estimate
  };
  // In the first case the local clock reads an hour more, but only ten seconds have passed.
  // Comparing local times would give 3610 seconds and show a window. In the second, 7200 seconds
  // at six a kill make 1200.
  for (const Case c : {Case{"an hour east, ten seconds later", 60, 10.0, 0},
                       Case{"two hours later", 0, 7200.0, 7200 / 6}}) {
    SCOPED_TRACE(c.what);
    // Each case has a storage and clock of its own, so the second does not load the first one's
    // save.
    FaultyStorage folder;
    FakeClock wallClock;
    {
      Game first(folder, wallClock);
      first.RunSeconds(1.0);
      first.Get<IntVariable>("currentWave").RuntimeValue = 11;
      // Quitting is what writes the save. The block then ends the first game before the second
      // starts, and the second relies on the wave saved here, as it sets none itself.
      first.scene.NotifyApplicationQuit();
    }
    const DateTime saved = wallClock.Now();
    // Keeps the saved instant and changes just the offset, then adds the time that really passes.
    wallClock.Set(DateTime{saved.utc, c.offsetMinutes} + Duration(c.secondsLater));
    Game second(folder, wallClock);
    // A single frame is enough, as the estimate is made when the loaded game starts.
    second.RunSeconds(1.0 / 60);
    EXPECT_EQ(second.WindowShown(), c.killed > 0);
    if (c.killed > 0) {
      EXPECT_EQ(second.Estimate().AttackersKilled(), c.killed);
    }
  }
}

}  // namespace
}  // namespace redoubt
