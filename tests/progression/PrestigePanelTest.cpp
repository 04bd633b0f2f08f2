// The prestige window on its own: the medals of a fallen run, the waves it hands to the next
// run, the text it shows and the one payout per fall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/TimeFormatter.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/prestige/PrestigePanelController.h"

namespace redoubt {
namespace {

// Every raise of one event, in order.
class Heard {
 public:
  // The lambda captures this and appends to raises, so the object has to stay where it was built;
  // that is why both copy operations are deleted. It hears nothing raised before its construction,
  // so the place where a test declares a Heard decides which raises it counts.
  explicit Heard(Event event) : event(event) {
    listener = EventListener::FromCallable([this](const EventParam& p) { raises.push_back(p); });
    EventManager::StartListening(event, listener);
  }
  // Stops with the same listener that was registered; otherwise a later raise could call a lambda
  // whose object is gone.
  ~Heard() { EventManager::StopListening(event, listener); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  std::vector<EventParam> raises;

 private:
  Event event;
  EventListener listener;
};

class PrestigePanelTest : public ::testing::Test {
 protected:
  // Builds a window root whose inactive panel holds the description and the advertisement button.
  // The definition is filled before the controller is added, since AddComponent takes it as an
  // argument. It points straight at the fixture's variables, so tests set inputs and read results
  // through them.
  PrestigePanelTest() {
    // A payout to the medals currency can therefore be read from medalAmount.
    medals.value = &medalAmount;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& root = scene.CreateObject("Prestige Window");
    SceneObject& panel = scene.CreateObject("Prestige Panel", &root);
    panel.SetActive(false);
    SceneObject& adButton = scene.CreateObject("Show Ad Button", &panel);
    adButton.SetActive(false);
    PrestigePanelController::Definition definition;
    definition.description = &scene.CreateObject("Description", &panel).AddComponent<Text>();
    definition.panel = &panel;
    definition.prestigeMedals = &medals;
    definition.prestigedTimes = &prestigedTimes;
    definition.currentWave = &currentWave;
    definition.maxWaveAtThePrestigeStart = &maxWaveAtThePrestigeStart;
    definition.showAdButton = &adButton;
    definition.disableAds = &disableAds;
    definition.startingWave = &startingWave;
    definition.startingWaveAtThePrestigeStart = &startingWaveAtThePrestigeStart;
    definition.timePlayedThisPrestige = &timePlayed;
    prestige = &root.AddComponent<PrestigePanelController>(definition);
    ad = &adButton;
    description = definition.description;
  }

  // The run started at runStart, its record before it was recordBefore, and it fell at fallWave.
  void Fall(int runStart, int recordBefore, int fallWave) {
    // Handling the fall overwrites these three variables, so every Fall sets all of them again.
    // They are written before the event because the reward is worked out from them while it is
    // raised.
    startingWaveAtThePrestigeStart.RuntimeValue = runStart;
    maxWaveAtThePrestigeStart.RuntimeValue = recordBefore;
    currentWave.RuntimeValue = fallWave;
    EventManager::TriggerEvent(Event::OnResetGame);
  }

  Scene scene;
  DoubleVariable medalAmount{"prestigeMedalsAmount"};
  CurrencyData medals{"Prestige Medals"};
  IntVariable prestigedTimes{"prestigedTimes"};
  IntVariable currentWave{"currentWave"};
  IntVariable maxWaveAtThePrestigeStart{"maxWaveAtThePrestigeStart"};
  BoolVariable disableAds{"disableAds"};
  IntVariable startingWave{"startingWave"};
  IntVariable startingWaveAtThePrestigeStart{"startingWaveAtThePrestigeStart"};
  DoubleVariable timePlayed{"Time Played This Prestige Active"};
  PrestigePanelController* prestige = nullptr;
  SceneObject* ad = nullptr;
  Text* description = nullptr;
};

// In the table newMaximum is true only where fallWave is above recordBefore; reaching the same
// wave does not count. The medals are given after the fraction is dropped.
struct FallCase {
  const char* name;
  int runStart;      // the starting wave of the run that fell
  int recordBefore;  // the highest wave before it
  int fallWave;
  double medals;
  bool newMaximum;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FallCase. Failures then print the case name instead of raw bytes.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class PrestigeFall : public PrestigePanelTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PrestigeFall, EarnsWholeMedalsFromTheWavesReachedAndHandsTheStartingWaveToTheNextRun) {
  const FallCase& c = GetParam();
  // No case starts or falls at wave 7, so finding 7 in the other two wave variables afterwards
  // shows that it came from startingWave.
  startingWave.RuntimeValue = 7;
  Heard opened(Event::OnUiWindowOpened);
  Heard unlocks(Event::OnFeatureUnlockProgressed);
  Fall(c.runStart, c.recordBefore, c.fallWave);

  // The fraction is cut off, not rounded to the nearest: 41.8 gives 41. Wave5 earns 5^2.2 / 100 x
  // 1.25 = 0.43, hence 0, although it is a new record.
  EXPECT_EQ(prestige->PrestigeReward(), c.medals);
  EXPECT_FALSE(prestige->RewardCollected());
  // Only a higher fall replaces the record: 30 stays 30 after a fall at wave 20.
  EXPECT_EQ(maxWaveAtThePrestigeStart.RuntimeValue, c.newMaximum ? c.fallWave : c.recordBefore);
  EXPECT_EQ(startingWaveAtThePrestigeStart.RuntimeValue, 7);
  EXPECT_EQ(currentWave.RuntimeValue, 7);
  EXPECT_EQ(prestigedTimes.RuntimeValue, 1);
  EXPECT_EQ(unlocks.raises.size(), 1u);
  // ASSERT ends the test on a wrong count, because the next line indexes the first raise.
  ASSERT_EQ(opened.raises.size(), 1u);
  // The event carries the object that holds the controller, not the panel below it.
  EXPECT_EQ(opened.raises[0].Get<SceneObject*>(0), &prestige->Object());
  const std::string& text = description->GetText();
  // Both marks follow the record and not the reward: a fall at wave 30 from a start of 500 earns 0
  // medals and still shows them.
  EXPECT_EQ(text.find("New max wave reached!") != std::string::npos, c.newMaximum) << text;
  EXPECT_EQ(text.find("(+25%)") != std::string::npos, c.newMaximum) << text;
}

// The lambda makes each case name part of the test name, so names must be unique here and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Runs, PrestigeFall,
    ::testing::Values(
        // (20 - 0)^2.2 / 100 = 7.28, a quarter more for the record: 9.10.
        FallCase{"Wave20NewMaximum", 1, 1, 20, 9.0, true}, FallCase{"Wave20BelowTheRecord", 1, 30, 20, 7.0, false},
        FallCase{"Wave20EqualToTheRecord", 1, 20, 20, 7.0, false},
        // From wave 11 the run counts from 10: 40^2.2 / 100 x 1.25 = 41.8.
        FallCase{"Wave50FromWave11", 11, 1, 50, 41.0, true}, FallCase{"Wave5", 1, 1, 5, 0.0, true},
        // A starting wave of 0 counts from itself.
        FallCase{"Wave20FromWave0", 0, 30, 20, 7.0, false},
        FallCase{"AtTheStartingWave", 20, 30, 19, 0.0, false},
        // Below its own start (the starting wave raised past the fall): nothing, not "NaN".
        FallCase{"BelowTheStartingWave", 20, 30, 10, 0.0, false},
        FallCase{"FarBelowTheStartingWaveWithARecord", 500, 1, 30, 0.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrestigePanelTest, TheDescriptionGivesTheRunsLengthTheResetAndTheMedalsInOrder) {
  // The fraction of a second is dropped before formatting, so the text is expected to hold
  // FormatTime(1234).
  timePlayed.RuntimeValue = 1234.9;
  Fall(1, 1, 20);
  EXPECT_EQ(description->GetText(),
            "Your Redoubt has fallen after\n<color=yellow>" + TimeFormatter::FormatTime(1234) +
                "</color>!\nAll regular upgrades have been reset.\n<color=yellow>New max wave reached!</color>\n"
                "Prestige medals earned: <sprite=\"CurrencyIcons\" name=\"Prestige Medal\"> <color=yellow>" +
                NumberFormatter::FormatBigNumber(9.0, false) +
                "</color> <color=yellow>(+25%)</color>\n"
                "Spend medals on permanent upgrades to improve your chances of survival.");

  // A time of 0 selects the opening sentence without a duration.
  timePlayed.RuntimeValue = 0.0;
  // Clears the 9 medals of the first fall; left pending, they would make the next text say 16
  // instead of 7.
  prestige->GiveReward(1.0f);
  Fall(1, 30, 20);
  EXPECT_EQ(description->GetText(),
            "Your Redoubt has fallen!\nAll regular upgrades have been reset.\n"
            "Prestige medals earned: <sprite=\"CurrencyIcons\" name=\"Prestige Medal\"> <color=yellow>" +
                NumberFormatter::FormatBigNumber(7.0, false) +
                "</color>\nSpend medals on permanent upgrades to improve your chances of survival.");
}

TEST_F(PrestigePanelTest, MedalsLeftUncollectedAddUpOverFalls) {
  Fall(1, 1, 20);  // 9, and the record becomes 20
  // Passing 30 puts the record above this fall again, so no quarter is added and 7.28 becomes 7.
  Fall(1, 30, 20);  // 7 more
  EXPECT_EQ(prestige->PrestigeReward(), 16.0);
  // The text shows the pending total, 9 + 7 = 16, and not the 7 of the last fall.
  EXPECT_NE(description->GetText().find(NumberFormatter::FormatBigNumber(16.0, false) + "</color>"), std::string::npos);
  EXPECT_EQ(prestigedTimes.RuntimeValue, 2);
  prestige->GiveReward(1.0f);
  EXPECT_EQ(medalAmount.RuntimeValue, 16.0);
}

// The expected payment is the 9 pending medals times the multiplier: 9 x 1 = 9 or 9 x 2 = 18. A
// plain collect expects no floating message.
struct CollectCase {
  const char* name;
  float multiplier;
  double paid;
  std::vector<std::string> messages;
};

void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class PrestigeCollect : public PrestigePanelTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(PrestigeCollect, PaysOncePerFallCountsTheMedalsAndClosesTheWindow) {
  const CollectCase& c = GetParam();
  // A balance above 0 tells adding from overwriting: 3 + 9 = 12 and 3 + 18 = 21.
  medalAmount.RuntimeValue = 3.0;
  Fall(1, 1, 20);  // 9 medals pending
  // Listening starts after the fall, so the counts below cover GiveReward alone.
  Heard messages(Event::OnFloatingMessageDispatched);
  Heard stats(Event::OnStatChanged);
  Heard currency(Event::OnCurrencyValueChanged);
  Heard closed(Event::OnUiWindowClosed);
  // The fixture creates the panel inactive, so it is switched on here; otherwise the later check
  // that it is inactive could hold without GiveReward hiding it.
  prestige->Object().Children().front()->SetActive(true);  // as the panel manager shows it

  prestige->GiveReward(c.multiplier);
  EXPECT_EQ(medalAmount.RuntimeValue, 3.0 + c.paid);
  std::vector<std::string> shown;
  for (const EventParam& raise : messages.raises) shown.push_back(raise.Get<std::string>(0));
  EXPECT_EQ(shown, c.messages);
  // The order is fixed: first the medals are added to their stat, then the time played in this
  // prestige is set to 0.
  ASSERT_EQ(stats.raises.size(), 2u);
  EXPECT_EQ(stats.raises[0].Get<std::string>(0), "Prestige Medals Collected");
  EXPECT_EQ(stats.raises[0].Get<double>(1), c.paid);
  EXPECT_EQ(stats.raises[0].Get<StatOperation>(2), StatOperation::Add);
  EXPECT_EQ(stats.raises[1].Get<std::string>(0), "Time Played This Prestige");
  EXPECT_EQ(stats.raises[1].Get<double>(1), 0.0);
  EXPECT_EQ(stats.raises[1].Get<StatOperation>(2), StatOperation::Set);
  ASSERT_EQ(currency.raises.size(), 1u);
  EXPECT_EQ(currency.raises[0].Get<DataAsset*>(0), &medals);
  EXPECT_EQ(prestige->PrestigeReward(), 0.0);
  EXPECT_TRUE(prestige->RewardCollected());
  EXPECT_FALSE(prestige->Object().Children().front()->ActiveSelf());
  EXPECT_EQ(closed.raises.size(), 1u);

  // The other button of the same window, or a second tap, pays nothing more.
  prestige->GiveReward(1.0f);
  prestige->GiveReward(2.0f);
  // Neither extra call changes the balance, and even the one with multiplier 2 raises no stat and
  // shows no message.
  EXPECT_EQ(medalAmount.RuntimeValue, 3.0 + c.paid);
  EXPECT_EQ(stats.raises.size(), 2u);
  EXPECT_EQ(messages.raises.size(), c.messages.size());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PrestigeCollect,
                         ::testing::Values(CollectCase{"Collect", 1.0f, 9.0, {}},
                                           CollectCase{"AdvertisementWatched", 2.0f, 18.0, {"Prestige medal reward: 18"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrestigePanelTest, NothingIsPaidBeforeTheFirstFall) {
  Heard stats(Event::OnStatChanged);
  // With no fall there is nothing pending to double. The silence on OnStatChanged also means that
  // the time played is not reset.
  prestige->GiveReward(2.0f);
  EXPECT_EQ(medalAmount.RuntimeValue, 0.0);
  EXPECT_TRUE(stats.raises.empty());
}

TEST_F(PrestigePanelTest, TheAdvertisementButtonShowsUnlessAdvertisementsAreOff) {
  // The button starts inactive, so the first round needs it switched on, the second switched off,
  // and the third proves that a hidden button comes back. Each fall decides anew.
  for (const bool off : {false, true, false}) {
    disableAds.RuntimeValue = off;
    Fall(1, 1, 20);
    EXPECT_EQ(ad->ActiveSelf(), !off) << "ads off: " << off;
  }
}

}  // namespace
}  // namespace redoubt
