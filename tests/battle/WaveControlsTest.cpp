/*
 * Drives the wave controllers through events and button presses, then compares the shared
 * variables with what the widgets show. ControlsScene owns the variables, the event manager and a
 * record of the floating messages; derived scenes add the auto-advance switch or the setting
 * panel. The controllers hold pointers to those variables, so a test sets RuntimeValue, triggers
 * an event and checks the result at once. Only the progress bar needs frames to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/attackers/waves/WaveButtonController.h"
#include "battle/attackers/waves/WaveLoadController.h"
#include "battle/attackers/waves/WaveSaveController.h"
#include "battle/attackers/waves/WaveSettingPanelController.h"
#include "battle/attackers/waves/WaveSliderController.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// Starts with auto advance on and wave 1 as both the highest and the starting wave. A derived
// scene adds its components after this constructor has run, so they find the event manager and
// these values in place.
struct ControlsScene {
  ControlsScene() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    messageListener = EventListener::FromCallable([this](const EventParam& p) { messages.push_back(p.Get<std::string>(0)); });
    EventManager::StartListening(Event::OnFloatingMessageDispatched, messageListener);
    waveAutoAdvance.RuntimeValue = true;
    maxWaveAllTime.RuntimeValue = 1;
    startingWave.RuntimeValue = 1;
  }
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(dt);
  }
  // Only the wave number varies. This does not write currentWave itself, so a test that depends on
  // it sets the variable first.
  static void StartWave(int wave) {
    EventManager::TriggerEvent(Event::OnNewWaveStarted, EventParam(std::vector<EventValue>{wave, 10, 0, false}));
  }

  Scene scene;
  IntVariable currentWave{"currentWave"};
  IntVariable progress{"waveAttackerProgress"};
  IntVariable maxWaveAllTime{"highestWave"};
  IntVariable maxWaveAtThePrestigeStart{"maxWaveAtThePrestigeStart"};
  IntVariable startingWave{"startingWave"};
  IntVariable startingWaveAtThePrestigeStart{"startingWaveAtThePrestigeStart"};
  IntVariable stoppingWave{"stoppingWave"};
  BoolVariable waveAutoAdvance{"waveAutoAdvance"};
  IntVariable attackerBoostWave{"attackerBoostWave"};
  EventListener messageListener;
  std::vector<std::string> messages;
};

TEST(WaveControls, TheWaveTextNamesBossAndEnragedWavesAndTheBarEasesToTheKills) {
  const struct {
    // Enraged holds up to and including the boost wave: with a boost of 3, wave 3 is enraged and
    // wave 4 is not. Waves 5 and 15 are the boss waves here, and 15 with a boost of 20 carries
    // both marks.
    int wave, boost;
    const char* text;
  } cases[] = {{1, 3, "Wave 1 Enraged"}, {3, 3, "Wave 3 Enraged"}, {4, 3, "Wave 4"},
               {5, 3, "Boss Wave 5"},    {15, 20, "Boss Wave 15 Enraged"}, {11, 3, "Wave 11"}};
  for (const auto& c : cases) {
    ControlsScene field;
    field.attackerBoostWave.RuntimeValue = c.boost;
    SceneObject& display = field.scene.CreateObject("Wave Display");
    Text& text = display.AddComponent<Text>();
    Slider& bar = display.AddComponent<Slider>(0.0f, 1.0f);
    display.AddComponent<WaveSliderController>(WaveSliderController::Definition{&text, &bar, &field.attackerBoostWave});
    EventManager::TriggerEvent(Event::OnWaveProgressChanged, EventParam(std::vector<EventValue>{c.wave, 30, 10, 5}));
    EXPECT_EQ(text.GetText(), c.text);
    field.Run(1);
    EXPECT_EQ(bar.Value(), 0.0f) << "the first frame after the change does not move it yet";
    // Each further frame adds a quarter, 0 to 0.25 to 0.5, so these values depend on Run's default
    // frame time of 0.1 s.
    field.Run(1);
    EXPECT_FLOAT_EQ(bar.Value(), 0.25f);
    field.Run(1);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
  }
}

// The switch shows the right state straight after construction, before any event or frame, because
// the base has already set waveAutoAdvance.
struct AutoAdvanceScene : ControlsScene {
  AutoAdvanceScene() {
    SceneObject& button = scene.CreateObject("Wave Auto Advance");
    toggle = &button.AddComponent<Toggle>();
    icon = &button.AddComponent<Image>();
    controller = &button.AddComponent<WaveButtonController>(WaveButtonController::Definition{
        &waveAutoAdvance, &stoppingWave, &currentWave, Sprite{"Loop"}, Sprite{"Advance"}, icon, toggle});
  }
  Toggle* toggle = nullptr;
  Image* icon = nullptr;
  WaveButtonController* controller = nullptr;
};

// The switch reads "Auto": ticked with the advance picture while the waves advance, empty with
// the loop picture while the wave repeats.
TEST(WaveControls, PressingTheAutoAdvanceSwitchFlipsItAndSaysSo) {
  AutoAdvanceScene field;
  EXPECT_TRUE(field.toggle->IsOn());
  EXPECT_EQ(field.icon->GetSprite().name, "Advance");
  field.toggle->Press();
  EXPECT_FALSE(field.waveAutoAdvance.RuntimeValue);
  EXPECT_FALSE(field.toggle->IsOn());
  EXPECT_EQ(field.icon->GetSprite().name, "Loop");
  field.toggle->Press();
  EXPECT_TRUE(field.waveAutoAdvance.RuntimeValue);
  EXPECT_EQ(field.messages, (std::vector<std::string>{"Wave autoadvance turned Off", "Wave autoadvance turned On"}));
}

TEST(WaveControls, TheStoppingWaveSwitchesAutoAdvanceOffAndTheSwitchStaysInStep) {
  AutoAdvanceScene field;
  field.stoppingWave.RuntimeValue = 20;
  // The variable and the event carry the same wave, so they agree whichever is read. 19 is one
  // below the stopping wave and changes nothing.
  field.currentWave.RuntimeValue = 19;
  ControlsScene::StartWave(19);
  EXPECT_TRUE(field.waveAutoAdvance.RuntimeValue);
  field.currentWave.RuntimeValue = 20;
  ControlsScene::StartWave(20);
  EXPECT_FALSE(field.waveAutoAdvance.RuntimeValue);
  EXPECT_FALSE(field.toggle->IsOn());
  EXPECT_EQ(field.icon->GetSprite().name, "Loop");
  EXPECT_EQ(field.messages, (std::vector<std::string>{"Wave autoadvance turned Off"}));
  // The repeat of wave 20 says nothing more, and the player's next press turns it on again.
  ControlsScene::StartWave(20);
  field.toggle->Press();
  EXPECT_TRUE(field.waveAutoAdvance.RuntimeValue);
  EXPECT_TRUE(field.toggle->IsOn());
  // Off on first reaching wave 20 and On from the press make two, so the repeated start added
  // none.
  EXPECT_EQ(field.messages.size(), 2u);
  // A reset of the run switches it on whatever it was.
  field.toggle->Press();
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_TRUE(field.waveAutoAdvance.RuntimeValue);
  EXPECT_TRUE(field.toggle->IsOn());
}

// The panel is built while the reached maximum is still 1. Tests raise it afterwards and trigger
// an event before they read the button states.
struct SettingPanelScene : ControlsScene {
  SettingPanelScene() {
    SceneObject& panel = scene.CreateObject("Wave Setting Panel");
    const auto button = [&] { return &scene.CreateObject("Button", &panel).AddComponent<Button>(); };
    WaveSettingPanelController::Definition definition;
    definition.startingWave = &startingWave;
    definition.stoppingWave = &stoppingWave;
    definition.maxWaveReachedAllTime = &maxWaveAllTime;
    definition.startingWaveText = &panel.AddComponent<Text>();
    definition.stoppingWaveText = &scene.CreateObject("Stop", &panel).AddComponent<Text>();
    definition.startingWaveButtons = {button(), button(), button(), button()};
    definition.stoppingWaveButtons = {button(), button(), button(), button()};
    // The copy holds the same widget pointers as the controller, so a test can press and read the
    // buttons directly.
    buttons = definition;
    controller = &panel.AddComponent<WaveSettingPanelController>(definition);
  }
  // One character a button, a plus for enabled and a dot for disabled: "..++" means both minus
  // buttons are off, as at the lowest value.
  static std::string States(const WaveSettingPanelController::Buttons& b) {
    std::string s;
    for (Button* button : {b.minusOne, b.minusFive, b.plusOne, b.plusFive}) s += button->Interactable() ? '+' : '.';
    return s;
  }
  WaveSettingPanelController::Definition buttons;
  WaveSettingPanelController* controller = nullptr;
};

TEST(WaveControls, TheStartingAndStoppingWavesStayWithinWhatHasBeenReached) {
  // Maximum reached 150: starting wave 1 to 51, stopping wave 0 to 150. The button states are
  // minus one, minus five, plus one, plus five.
  const struct {
    bool starting;
    // A step past either end is refused whole, not cut short: 47 + 5 = 52 is above 51 and leaves
    // 47, and 5 - 5 = 0 is below 1 and leaves 5, while 6 - 5 = 1 is taken.
    int value, step, after;
    const char* buttons;  // at value
  } cases[] = {
      {true, 1, -1, 1, "..++"},     {true, 6, -5, 1, "++++"},   {true, 5, -5, 5, "+.++"},
      {true, 46, 5, 51, "+++."},    {true, 50, 1, 51, "+++."},  {true, 51, 1, 51, "++.."},
      {true, 47, 5, 47, "+++."},    {false, 0, -1, 0, "..++"},  {false, 5, -5, 0, "++++"},
      {false, 4, -5, 4, "+.++"},    {false, 145, 5, 150, "+++."}, {false, 150, 1, 150, "++.."},
      {false, 146, 5, 146, "+++."},
  };
  for (const auto& c : cases) {
    SettingPanelScene field;
    field.maxWaveAllTime.RuntimeValue = 150;
    (c.starting ? field.startingWave : field.stoppingWave).RuntimeValue = c.value;
    ControlsScene::StartWave(1);
    const auto& buttons = c.starting ? field.buttons.startingWaveButtons : field.buttons.stoppingWaveButtons;
    EXPECT_EQ(SettingPanelScene::States(buttons), c.buttons) << c.starting << " at " << c.value;
    if (c.starting) {
      // The step goes through the controller, not through a button press: at 46 the plus-five
      // button is disabled, yet this call with 5 lands on 51.
      field.controller->ChangeStartingWave(c.step);
    } else {
      field.controller->ChangeStoppingWave(c.step);
    }
    EXPECT_EQ((c.starting ? field.startingWave : field.stoppingWave).RuntimeValue, c.after)
        << c.starting << " at " << c.value << " by " << c.step;
    const Text* text = c.starting ? field.buttons.startingWaveText : field.buttons.stoppingWaveText;
    EXPECT_EQ(text->GetText(), std::to_string(c.after));
  }
}

TEST(WaveControls, BelowWave101TheStartingWaveCannotBeRaisedAndAPressOfADisabledButtonDoesNothing) {
  SettingPanelScene field;
  field.maxWaveAllTime.RuntimeValue = 100;
  EventManager::TriggerEvent(Event::OnLoadGameFinished);
  // Both tests fit a top starting wave 99 below the reached maximum: 150 gives 51 and 100 gives 1.
  // As 1 is also the lowest, no button is left enabled.
  EXPECT_EQ(SettingPanelScene::States(field.buttons.startingWaveButtons), "....");
  field.buttons.startingWaveButtons.plusOne->Press();
  EXPECT_EQ(field.startingWave.RuntimeValue, 1);
  // The stopping wave may go up to the reached maximum itself, so from 0 this press goes through
  // and gives 5.
  field.buttons.stoppingWaveButtons.plusFive->Press();
  EXPECT_EQ(field.stoppingWave.RuntimeValue, 5);
}

TEST(WaveControls, TheWaveFieldsGoIntoTheSaveAndComeBackOnLoad) {
  ControlsScene field;
  const WaveValues values{&field.currentWave,   &field.progress,
                          &field.maxWaveAllTime, &field.maxWaveAtThePrestigeStart,
                          &field.startingWave,  &field.startingWaveAtThePrestigeStart,
                          &field.stoppingWave,  &field.waveAutoAdvance};
  SceneObject& waves = field.scene.CreateObject("Wave Manager");
  waves.AddComponent<WaveLoadController>(values);
  waves.AddComponent<WaveSaveController>(values);
  // Seven different numbers, in the same order as ints below, so a value that lands in the wrong
  // field shows up.
  const int numbers[] = {37, 4, 140, 120, 12, 8, 60};
  IntVariable* ints[] = {values.currentWave,  values.waveAttackerProgress, values.maxWaveAllTime,
                         values.maxWaveAtThePrestigeStart, values.startingWave,
                         values.startingWaveAtThePrestigeStart, values.stoppingWave};
  for (int i = 0; i < 7; ++i) ints[i]->RuntimeValue = numbers[i];
  field.waveAutoAdvance.RuntimeValue = false;
  SaveData saved;
  // The event carries a reference to saved, and the record is filled by the time TriggerEvent
  // returns.
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue(RecordRef(&saved))));
  EXPECT_EQ(saved.wave, 37);
  EXPECT_EQ(saved.waveAttackerProgress, 4);
  EXPECT_EQ(saved.maxWave, 140);
  EXPECT_EQ(saved.maxWaveAtThePrestigeStart, 120);
  EXPECT_EQ(saved.startingWave, 12);
  EXPECT_EQ(saved.startingWaveAtThePrestigeStart, 8);
  EXPECT_EQ(saved.stoppingWave, 60);
  EXPECT_FALSE(saved.waveAutoAdvance);

  // Each variable now differs from what was saved, so the checks below pass only if the load
  // writes every one of them back.
  for (IntVariable* value : ints) value->RuntimeValue = 0;
  field.waveAutoAdvance.RuntimeValue = true;
  EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue(RecordRef(&saved))));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ints[i]->RuntimeValue, numbers[i]) << i;
  EXPECT_FALSE(field.waveAutoAdvance.RuntimeValue);
}

}  // namespace
}  // namespace redoubt
