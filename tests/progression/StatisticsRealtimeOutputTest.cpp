/*
 * Feeds damage and money changes to a live readout and steps the scene by hand. Amounts gather in
 * the running second, join a list of at most ten when that second completes, and the text shows
 * the list's total divided by the seconds covered. The tests check the start, the rounding, the
 * sliding window and a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progression/statistics/RealtimeStatOutputController.h"

namespace redoubt {
namespace {

class StatisticsRealtimeOutputTest : public ::testing::Test {
 protected:
  StatisticsRealtimeOutputTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& readout = scene.CreateObject("DPS Text");
    // The text sits on the same object and is added before the controller, which is handed no
    // reference to it.
    text = &readout.AddComponent<Text>("");
    controller = &readout.AddComponent<RealtimeStatOutputController>();
  }

  static void Raise(const std::string& key, double amount) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{key, amount, StatOperation::Add}));
  }
  // Quarter-second frames add up exactly in float.
  void RunSeconds(int quarters) {
    // The argument counts quarter seconds: RunSeconds(4) runs one second.
    for (int i = 0; i < quarters; ++i) scene.RunFrame(0.25f);
  }

  Scene scene;
  Text* text = nullptr;
  RealtimeStatOutputController* controller = nullptr;
};

TEST_F(StatisticsRealtimeOutputTest, ShowsZeroUntilTheFirstSecondHasCompleted) {
  Raise("Damage Done To Attackers", 100.0);
  Raise("Money Collected", 30.0);
  RunSeconds(2);
  EXPECT_EQ(text->GetText(), "DPS: 0 \nMPS: 0");
  RunSeconds(2);  // t = 1: the first second is in, over one second
  EXPECT_EQ(text->GetText(), "DPS: 100 \nMPS: 30");
}

TEST_F(StatisticsRealtimeOutputTest, AveragesOverElapsedTimeRoundingHalvesToEven) {
  Raise("Damage Done To Attackers", 5.0);
  Raise("Money Collected", 7.0);
  // This key is neither damage nor money, so its 1000 must not show in either average.
  Raise("Bosses Killed", 1000.0);
  RunSeconds(8);  // two seconds: 5 / 2 and 7 / 2
  // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour.
  EXPECT_EQ(text->GetText(), "DPS: 2 \nMPS: 4");
}

TEST_F(StatisticsRealtimeOutputTest, KeepsTheLastTenSecondsAndRunsOnRealTime) {
  scene.GetTime().timeScale = 0.0f;  // the game is stopped; the readout is not
  for (int second = 1; second <= 12; ++second) {
    Raise("Damage Done To Attackers", 10.0 * second);
    RunSeconds(4);
  }
  // Twelve seconds bring 10 to 120. The oldest two, 10 and 20, have left the list, so 750 over 10
  // seconds shows 75.
  ASSERT_EQ(controller->damageDone.size(), 10u);
  EXPECT_EQ(controller->damageDone.front(), 30.0);
  EXPECT_EQ(controller->CalculateDamageDone(), 750.0);  // 30 + 40 + ... + 120
  EXPECT_EQ(controller->calculationPeriod, 10.0f);
  EXPECT_EQ(text->GetText(), "DPS: 75 \nMPS: 0");
}

TEST_F(StatisticsRealtimeOutputTest, ResetStartsTheAveragesAfresh) {
  Raise("Damage Done To Attackers", 40.0);
  // One and a half seconds put the 40 into the list and leave a half second open, into which the
  // money then falls. The reset must clear both.
  RunSeconds(6);
  Raise("Money Collected", 8.0);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_TRUE(controller->damageDone.empty());
  EXPECT_EQ(controller->moneyEarnedThisSecond, 0.0);
  RunSeconds(2);
  EXPECT_EQ(text->GetText(), "DPS: 0 \nMPS: 0");
  Raise("Money Collected", 8.0);
  RunSeconds(2);  // one second after the reset
  // Had the open half second survived the reset, this 8 would still wait in an unfinished second
  // and the text would show 0.
  EXPECT_EQ(text->GetText(), "DPS: 0 \nMPS: 8");
}

}  // namespace
}  // namespace redoubt
