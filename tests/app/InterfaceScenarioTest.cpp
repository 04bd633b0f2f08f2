// The interface of the game's own scene and shipped content as a player meets it: the alien
// research tiers and their drop window, the reward marker of a finished mission, the damage and
// money readout, the welcome, the change log and the main menu, the select and pickup sounds,
// and the range circle's outer ring once Target Acquisition is researched.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/combat/SoundData.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "core/DoubleVariable.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionListItemController.h"
#include "progression/missions/MissionPanelController.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchListItemGroupHeadingController.h"
#include "progression/research/ResearchManager.h"
#include "progression/statistics/RealtimeStatOutputController.h"
#include "ui/menus/ChangeLogData.h"
#include "ui/menus/IntroData.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames enough for a window's opening or closing motion to end.
constexpr int kMotionFrames = 40;

// The first object of that name at or under root, shown or not.
SceneObject* Under(SceneObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (SceneObject* child : root.Children()) {
    if (SceneObject* found = Under(*child, name)) return found;
  }
  return nullptr;
}

// One game on an in-memory data folder; a second one on the same folder loads what the first
// saved.
class Game {
 public:
  Game(FaultyStorage& storage, FakeClock& clock) : clock(clock) {
    Random::Shared().Seed(1);
    Input::Current() = Input{};
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    Frames(2);
  }
  ~Game() { Input::Current() = Input{}; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  // "Window/Close Button": the first object of the first name under the interface, then each
  // following name under the one before.
  SceneObject* At(std::string_view path) {
    SceneObject* at = game.UiRoot();
    while (at != nullptr && !path.empty()) {
      const std::size_t slash = path.find('/');
      at = Under(*at, path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
  }
  bool Press(std::string_view path) {
    SceneObject* object = At(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) return false;
    if (auto* button = object->GetComponent<Button>()) return button->Press();
    if (auto* toggle = object->GetComponent<Toggle>()) return toggle->Press();
    ADD_FAILURE() << path << " takes no press";
    return false;
  }
  bool Shown(std::string_view path) {
    SceneObject* object = At(path);
    return object != nullptr && object->ActiveInHierarchy();
  }
  template <class T>
  T& Get(std::string_view name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  void CloseWelcome() {
    Frames(kMotionFrames);
    ASSERT_TRUE(Press("Intro Window/Start Button"));
    Frames(kMotionFrames);
  }
  // The clips of the sounds that are playing now.
  std::vector<std::string> SoundsPlaying() {
    std::vector<std::string> clips;
    SceneObject* sources = scene.FindByName("Audio Sources");
    if (sources == nullptr) return clips;
    for (SceneObject* source : sources->Children()) {
      const auto* player = source->GetComponent<AudioSource>();
      if (player != nullptr && source->ActiveSelf()) clips.push_back(player->clip);
    }
    return clips;
  }
  // A tap on the Redoubt at the world origin, as a finger or the mouse gives it.
  void TapRedoubt() {
    Input& input = Input::Current();
    input.pointerWentDown = true;
    input.pointerWorldPosition = {0.0f, 0.0f};
    input.pointerOverUi = false;
    scene.RunFrame(kFrame);
    input = Input{};
    scene.RunFrame(kFrame);
  }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

class InterfaceScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

// ---- research tiers ----

// The Alien list's headings show the kind's icon, the tier and the progress to the next tier,
// 200 research levels a tier; their button opens the window that adds up the crystal drop.
// The other research list keeps plain titles and no button.
TEST_F(InterfaceScenario, AlienResearchHeadingsShowTheirTierAndOpenTheDropWindow) {
  Game game(storage, clock);
  game.CloseWelcome();
  // 250 + 200 levels: 450 in the group, tier 450 / 200 + 1 = 3, 50 of the next 200 = 25%.
  game.Get<ResearchData>("scuttlerWeakSpotsResearch").Level = 250;
  game.Get<ResearchData>("scuttlerSalvageResearch").Level = 200;
  game.scene.FindComponent<ResearchManager>()->RecalculateResearchTiers();

  ASSERT_TRUE(game.Press("Bottom Menu Buttons/Upgrades Button"));
  std::vector<ResearchListItemGroupHeadingController*> headings;
  const auto shownHeadings = [&](const char* tab) {
    SceneObject* tabs = game.At("Upgrades Page/Tab Buttons");
    for (SceneObject* button : tabs->Children()) {
      if (button->GetComponentInChildren<Text>()->PlainText() == tab) button->GetComponent<Toggle>()->SetIsOn(true);
    }
    headings.clear();
    for (SceneObject* item : game.At("Upgrades Page/Panel Content")->Children()) {
      auto* heading = item->GetComponent<ResearchListItemGroupHeadingController>();
      if (heading != nullptr && item->ActiveSelf() && heading->researchGroupData != nullptr) headings.push_back(heading);
    }
    return headings;
  };

  shownHeadings("Research");
  ASSERT_FALSE(headings.empty());
  EXPECT_EQ(headings.front()->descriptionText->GetText(), "<b>Ballistics Research</b>");
  EXPECT_FALSE(headings.front()->openInfoPanelButton->Object().ActiveSelf());

  shownHeadings("Alien");
  ASSERT_EQ(headings.size(), 5u);
  EXPECT_EQ(headings[0]->descriptionText->GetText(),
            "<sprite=\"AlienIcons\" name=\"Scuttler_1_1\"> <b>Scuttler Research</b> - Tier 3 (25%)");
  EXPECT_EQ(headings[1]->descriptionText->GetText(),
            "<sprite=\"AlienIcons\" name=\"Skitter_1_1\"> <b>Skitter Research</b> - Tier 1 (0%)");
  Button& info = *headings[0]->openInfoPanelButton;
  ASSERT_TRUE(info.Object().ActiveInHierarchy());

  ASSERT_TRUE(info.Press());
  game.Frames(kMotionFrames);
  ASSERT_TRUE(game.Shown("Research Info Panel/Content"));
  EXPECT_EQ(game.At("Research Info Panel/Content/Title")->GetComponent<Text>()->GetText(), "Scuttler Research");
  // A new game has double resources off: 1 crystal x tier 3.
  EXPECT_EQ(game.At("Research Info Panel/Content/Description")->GetComponent<Text>()->GetText(),
            "Base resource drop: <color=yellow>1</color>\nResearch tier modifier: <color=yellow>x3</color>\n"
            "\nTotal drop amount: <color=yellow>3</color>\n");
  ASSERT_TRUE(game.Press("Research Info Panel/Content/Close Button"));
  game.Frames(kMotionFrames);
  EXPECT_FALSE(game.Shown("Research Info Panel/Content"));
}

// ---- mission reward markers ----

// A finished mission lights a marker on the screen's Missions button and on the main menu's
// Missions entry; collecting every finished reward puts both out.
TEST_F(InterfaceScenario, AFinishedMissionShowsItsMarkerOnTheMissionsButtonAndMenuEntryUntilCollected) {
  Game game(storage, clock);
  game.CloseWelcome();
  SceneObject* buttonMarker = game.At("Missions Button/New Icon Hamburger");
  ASSERT_NE(buttonMarker, nullptr) << "the marker is on the Missions button";
  EXPECT_FALSE(buttonMarker->ActiveInHierarchy());

  auto& mission = game.Get<MissionData>("lifetimeKills1");  // 100 kills
  for (int i = 0; i < 100; ++i) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{std::string("Attackers Killed"), 1.0, StatOperation::Add}));
  }
  ASSERT_EQ(mission.GetMissionStatus(), MissionStatus::Finished);
  EXPECT_TRUE(buttonMarker->ActiveInHierarchy()) << "drawn on the screen";
  EXPECT_NE(buttonMarker->GetComponentInChildren<Text>(), nullptr);

  ASSERT_TRUE(game.Press("Menu Button"));
  game.Frames(kMotionFrames);
  SceneObject* entryMarker = nullptr;
  for (SceneObject* entry : game.At("Main Menu Window/Menu Entries")->Children()) {
    if (entry->GetComponentInChildren<Text>()->PlainText() == "Missions") entryMarker = entry->FindChild("New Icon Menu Panel");
  }
  ASSERT_NE(entryMarker, nullptr) << "the marker is on the menu's Missions entry";
  EXPECT_TRUE(entryMarker->ActiveInHierarchy());

  // Every finished mission collected from the window, both tabs.
  auto* panel = game.At("Missions Window")->GetComponentInChildren<MissionPanelController>();
  ASSERT_NE(panel, nullptr);
  for (int tab = 0; tab < 2; ++tab) {
    for (bool collected = true; collected;) {
      collected = false;
      if (tab == 0) {
        panel->PopulateDailyTab();
      } else {
        panel->PopulateLifetimeTab();
      }
      for (SceneObject* item : tab == 0 ? panel->dailyMissionListItems : panel->lifetimeMissionListItems) {
        auto* entry = item->GetComponent<MissionListItemController>();
        if (entry && entry->missionData->GetMissionStatus() == MissionStatus::Finished) {
          entry->CollectReward();
          collected = true;
          break;
        }
      }
    }
  }
  EXPECT_TRUE(mission.RewardCollected());
  EXPECT_FALSE(buttonMarker->ActiveSelf());
  EXPECT_FALSE(entryMarker->ActiveSelf());
}

// ---- the readout ----

// On the screen during the battle: damage and money per second over the seconds completed. With
// the battle stopped, 30 damage and 12 money in the first second, read at 1.5 s: 30 / 1.5 = 20
// and 12 / 1.5 = 8. A fall starts the count again.
TEST_F(InterfaceScenario, TheReadoutOnTheScreenShowsDamageAndMoneyPerSecond) {
  Game game(storage, clock);
  game.CloseWelcome();
  SceneObject* readout = game.At("Realtime Stats");
  ASSERT_NE(readout, nullptr);
  ASSERT_TRUE(readout->ActiveInHierarchy());
  ASSERT_NE(readout->GetComponent<RealtimeStatOutputController>(), nullptr);
  const Text& text = *readout->GetComponent<Text>();

  game.scene.GetTime().timeScale = 0.0f;  // no shot lands, no loot is picked up: the figures are ours
  game.scene.RunFrame(kFrame);
  EventManager::TriggerEvent(Event::OnResetGame);
  // Its label is rewritten every half second from here.
  readout->GetComponent<RealtimeStatOutputController>()->timeSinceLastUiUpdate = 0.0f;
  for (const auto& [key, amount] : {std::pair{"Damage Done To Attackers", 30.0}, std::pair{"Money Collected", 12.0}}) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{std::string(key), amount, StatOperation::Add}));
  }
  game.Frames(95);
  EXPECT_EQ(text.GetText(), "DPS: 20 \nMPS: 8");
  game.scene.GetTime().timeScale = 1.0f;
}

// ---- the welcome, the change log and the main menu ----

TEST_F(InterfaceScenario, TheWelcomeOpensOnANewGameOnlyWithoutStoppingTheBattle) {
  {
    Game game(storage, clock);
    ASSERT_TRUE(game.Shown("Intro Panel/Intro Window"));
    EXPECT_EQ(game.At("Intro Window/Title")->GetComponent<Text>()->GetText(), game.Get<IntroData>("intro").title);
    EXPECT_TRUE(game.Shown("Modal Window Underlay"));
    // The first wave walks in behind it.
    std::vector<Vector3> before;
    game.Frames(300);
    for (const SceneObject* attacker : game.scene.FindAllWithTag("Attacker")) before.push_back(attacker->Position());
    ASSERT_FALSE(before.empty());
    game.Frames(10);
    std::vector<Vector3> after;
    for (const SceneObject* attacker : game.scene.FindAllWithTag("Attacker")) after.push_back(attacker->Position());
    EXPECT_NE(before, after);
    game.CloseWelcome();
    EXPECT_FALSE(game.Shown("Intro Panel/Intro Window"));
    EXPECT_FALSE(game.Shown("Modal Window Underlay"));
    game.scene.NotifyApplicationQuit();
  }
  Game loaded(storage, clock);
  loaded.Frames(kMotionFrames);
  EXPECT_FALSE(loaded.Shown("Intro Panel/Intro Window")) << "a loaded game starts without it";
}

// The change log opens on the newest notes; Older turns back one release at a time, Newer
// forwards, and each button takes no press where there is no page to turn to.
TEST_F(InterfaceScenario, TheChangeLogTurnsThroughTheReleaseNotesNewestFirst) {
  Game game(storage, clock);
  game.CloseWelcome();
  const std::vector<std::string>& notes = game.Get<ChangeLogData>("changeLog").changeLogEntries;
  ASSERT_EQ(notes.size(), 3u);
  ASSERT_TRUE(game.Press("Menu Button"));
  game.Frames(kMotionFrames);
  SceneObject* changeLogEntry = nullptr;
  for (SceneObject* entry : game.At("Main Menu Window/Menu Entries")->Children()) {
    if (entry->GetComponentInChildren<Text>()->PlainText() == "Change Log") changeLogEntry = entry;
  }
  ASSERT_NE(changeLogEntry, nullptr);
  ASSERT_TRUE(changeLogEntry->GetComponent<Button>()->Press());
  game.Frames(kMotionFrames);
  ASSERT_TRUE(game.Shown("Change Log Window"));
  EXPECT_FALSE(game.Shown("Main Menu Window")) << "the change log shows over the menu";

  const Text& page = *game.At("Change Log Window/Description")->GetComponent<Text>();
  auto& older = *game.At("Change Log Window/Previous Button")->GetComponent<Button>();
  auto& newer = *game.At("Change Log Window/Next Button")->GetComponent<Button>();
  struct Step {
    Button* press;  // nullptr: as opened
    std::size_t shown;
    bool olderTakesPress;
    bool newerTakesPress;
  };
  for (const Step& step : {Step{nullptr, 0, true, false}, Step{&older, 1, true, true}, Step{&older, 2, false, true},
                           Step{&older, 2, false, true}, Step{&newer, 1, true, true}, Step{&newer, 0, true, false}}) {
    SCOPED_TRACE(step.shown);
    if (step.press != nullptr) step.press->Press();
    EXPECT_EQ(page.GetText(), notes[step.shown]);
    EXPECT_EQ(older.Interactable(), step.olderTakesPress);
    EXPECT_EQ(newer.Interactable(), step.newerTakesPress);
  }

  // Closing it brings the menu back; closing that leaves the field clear.
  ASSERT_TRUE(game.Press("Change Log Window/Close Button"));
  game.Frames(kMotionFrames);
  EXPECT_FALSE(game.Shown("Change Log Window"));
  EXPECT_TRUE(game.Shown("Main Menu Window"));
  ASSERT_TRUE(game.Press("Main Menu Window/Close Button"));
  game.Frames(kMotionFrames);
  EXPECT_FALSE(game.Shown("Main Menu Window"));
  EXPECT_FALSE(game.Shown("Modal Window Underlay"));
}

// Each entry of the main menu opens its own window over it.
TEST_F(InterfaceScenario, EachEntryOfTheMainMenuOpensItsWindow) {
  struct Case {
    const char* entry;
    const char* window;
  };
  for (const Case& c : {Case{"Statistics", "Statistics Window"}, Case{"Missions", "Missions Panel"},
                        Case{"How to Play", "Intro Window"}, Case{"Change Log", "Change Log Window"}}) {
    SCOPED_TRACE(c.entry);
    FaultyStorage fresh;
    Game game(fresh, clock);
    game.CloseWelcome();
    ASSERT_TRUE(game.Press("Menu Button"));
    game.Frames(kMotionFrames);
    ASSERT_TRUE(game.Shown("Main Menu Window"));
    Button* entry = nullptr;
    for (SceneObject* object : game.At("Main Menu Window/Menu Entries")->Children()) {
      if (object->GetComponentInChildren<Text>()->PlainText() == c.entry) entry = object->GetComponent<Button>();
    }
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Press());
    game.Frames(kMotionFrames);
    EXPECT_TRUE(game.Shown(c.window));
    EXPECT_FALSE(game.Shown("Main Menu Window"));
  }
}

// ---- sounds ----

// Buttons and toggles of the interface, and the entries the bottom menu builds later, click
// with their select sounds; both loot kinds name the sound their pickup plays.
TEST_F(InterfaceScenario, ButtonsAndTogglesPlayTheirSelectSoundsAndLootNamesItsPickupSound) {
  Game game(storage, clock);
  game.CloseWelcome();
  EXPECT_EQ(game.Get<ItemData>("moneyLoot").pickupSoundData, &game.Get<SoundData>("lootPickupSound"));
  EXPECT_EQ(game.Get<ItemData>("researchLoot").pickupSoundData, &game.Get<SoundData>("researchPickupSound"));

  game.Get<CurrencyData>("Money").Value()->RuntimeValue = 1e6;  // every upgrade can be bought
  struct Case {
    const char* press;
    std::vector<std::string> clips;
  };
  const Case cases[] = {{"Statistics Button", {"button select"}},
                        {"Statistics Window/Close Button", {"button select"}},
                        {"Bottom Menu Buttons/Upgrades Button", {"toggle select"}},
                        {"Upgrade Button", {"button select", "purchase"}},
                        {"Upgrades Page/Tab Buttons", {"toggle select"}},
                        {"Wave Auto Advance", {"toggle select"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    game.Frames(60);  // every earlier sound has ended
    ASSERT_TRUE(game.SoundsPlaying().empty());
    SceneObject* object = game.At(c.press);
    ASSERT_NE(object, nullptr);
    if (object->GetComponent<Toggle>() == nullptr && object->GetComponent<Button>() == nullptr) {
      // A bar of tabs: one shown that is not selected.
      for (SceneObject* tab : object->Children()) {
        if (tab->ActiveInHierarchy() && !tab->GetComponent<Toggle>()->IsOn()) object = tab;
      }
    }
    if (auto* button = object->GetComponent<Button>()) {
      button->Press();
    } else {
      ASSERT_NE(object->GetComponent<Toggle>(), nullptr);
      object->GetComponent<Toggle>()->Press();
    }
    // Without an audio output a player lets go of its object on its next update.
    std::vector<std::string> clips = game.SoundsPlaying();
    std::sort(clips.begin(), clips.end());
    EXPECT_EQ(clips, c.clips);
  }
}

// A finished mission, its collected reward and a level-up each sound their own tune as they
// happen (many levels at once are one tune), and nothing sounds without them.
TEST_F(InterfaceScenario, AFinishedMissionItsRewardAndALevelUpPlayTheirOwnSounds) {
  Game game(storage, clock);
  game.CloseWelcome();
  const auto quiet = [&] {
    game.Frames(60);  // every earlier sound has ended
    EXPECT_TRUE(game.SoundsPlaying().empty());
  };
  const auto heard = [&] {
    std::vector<std::string> clips = game.SoundsPlaying();
    std::sort(clips.begin(), clips.end());
    return clips;
  };

  quiet();
  game.scene.RunFrame(kFrame);
  EXPECT_TRUE(heard().empty()) << "a frame of battle alone plays none of them";

  quiet();
  auto& mission = game.Get<MissionData>("lifetimeKills1");  // 100 kills
  for (int i = 0; i < 100; ++i) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{std::string("Attackers Killed"), 1.0, StatOperation::Add}));
  }
  ASSERT_EQ(mission.GetMissionStatus(), MissionStatus::Finished);
  EXPECT_EQ(heard(), std::vector<std::string>{"mission done"});

  quiet();
  auto* panel = game.At("Missions Window")->GetComponentInChildren<MissionPanelController>();
  ASSERT_NE(panel, nullptr);
  panel->PopulateLifetimeTab();
  for (SceneObject* item : panel->lifetimeMissionListItems) {
    auto* entry = item->GetComponent<MissionListItemController>();
    if (entry != nullptr && entry->missionData == &mission) entry->CollectReward();
  }
  ASSERT_TRUE(mission.RewardCollected());
  EXPECT_EQ(heard(), std::vector<std::string>{"reward collected"});

  quiet();
  game.Get<DoubleVariable>("redoubtExperience").RuntimeValue = 1e6;
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged);
  ASSERT_TRUE(game.Press("Leveling/Level Up Button"));
  game.Frames(kMotionFrames);
  quiet();
  ASSERT_TRUE(game.Press("Level Up Window/Level Up All Button"));
  const std::vector<std::string> levelling = heard();
  EXPECT_EQ(std::count(levelling.begin(), levelling.end(), "level up"), 1) << ::testing::PrintToString(levelling);
  EXPECT_EQ(std::count(levelling.begin(), levelling.end(), "button select"), 1);
  EXPECT_GT(game.Get<IntVariable>("redoubtLevel").RuntimeValue, 2) << "several levels, one tune";
}

// ---- the range circle ----

// Taps on the Redoubt cycle the circle: off, attack range, and, once Target Acquisition has
// been researched, attack plus targeting range. Attack range 4, targeting 1 + 1 per level:
// the circle's scale is range / 5 x 0.9765625, 0.78125 for 4 and 1.171875 for 4 + 2.
TEST_F(InterfaceScenario, TargetAcquisitionResearchAddsTheOuterRingToTheRangeCircle) {
  Game game(storage, clock);
  game.CloseWelcome();
  SceneObject& circle = *game.scene.FindByName("Redoubt")->FindChild("Range Circle");
  auto& feature = game.Get<FeatureUnlockData>("targetingRangeFeature");
  const auto cycle = [&](int taps) {
    std::vector<float> scales;
    for (int i = 0; i < taps; ++i) {
      game.TapRedoubt();
      scales.push_back(circle.ActiveSelf() ? circle.LocalScale().x : 0.0f);
    }
    return scales;
  };
  ASSERT_FALSE(feature.unlocked);
  EXPECT_EQ(cycle(4), (std::vector<float>{0.78125f, 0.0f, 0.78125f, 0.0f}));

  game.Get<ResearchData>("targetAcquisitionResearch").AddLevel(1, true);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("turretTargetingRange").RuntimeValue, 2.0f);
  ASSERT_TRUE(feature.unlocked) << "the research announces its progress and the feature unlocks";
  game.Frames(kMotionFrames);
  EXPECT_EQ(cycle(3), (std::vector<float>{0.78125f, 1.171875f, 0.0f}));

  // The fall locks the features again; the next wave's start finds the research and unlocks it.
  cycle(2);
  EventManager::TriggerEvent(Event::OnResetGame);
  game.scene.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(circle.LocalScale().x, 0.78125f) << "the outer ring steps back to the attack range";
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  EXPECT_TRUE(feature.unlocked);
}

}  // namespace
}  // namespace redoubt
