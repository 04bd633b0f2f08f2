/*
 * Runs research entries and group headings against the shipped game content, from the text they
 * show to a level that finishes. The fixture loads the content, adds a research manager on a fake
 * clock and builds one entry out of plain widgets. Pressing the entry's button starts the
 * research; the clock and the scene's frames then carry it on until the level arrives and the
 * entry shows it. Since names, prices and durations come from the content, editing that data can
 * change the expected texts and times here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameContent.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchInfoPanelController.h"
#include "progression/research/ResearchListData.h"
#include "progression/research/ResearchListItemController.h"
#include "progression/research/ResearchListItemGroupHeadingController.h"
#include "progression/research/ResearchManager.h"

namespace redoubt {
namespace {

// Lets a test check one line of a description without fixing the rest of its text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The shipped research with its manager on a fake clock, one entry for Shot Velocity and one
// heading for the Scuttler group with the information window.
class ResearchListItemTest : public ::testing::Test {
 protected:
  ResearchListItemTest() {
    const ContentLoadResult result = content.Load(DefaultContentFolder());
    // A constructor cannot use the ASSERT macros, because they return a value-less result from the
    // function. A failed load is therefore only reported here, and the lookups below still run.
    EXPECT_TRUE(result.Ok()) << result.Message();
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    scene.CreateObject("Managers").AddComponent<ResearchManager>(
        ResearchManager::Definition{.researchLists = store.All<ResearchListData>(), .clock = &clock});
    resources = store.Find<CurrencyData>("Research Resource");
    item = store.Find<ResearchData>("shotVelocityResearch");

    SceneObject& entryObject = scene.CreateObject("Entry");
    // Puts each text on a child object of its own under the given parent.
    auto text = [&](const char* name, SceneObject& parent) -> Text& {
      return scene.CreateObject(name, &parent).AddComponent<Text>();
    };
    heading = &text("Heading", entryObject);
    description = &text("Description", entryObject);
    price = &text("Price", entryObject);
    change = &text("Change", entryObject);
    button = &scene.CreateObject("Research Button", &entryObject).AddComponent<Button>();
    SceneObject& sliderObject = scene.CreateObject("Slider", &entryObject);
    // The range 0 to 1 lets the slider's value be read as the finished fraction.
    slider = &sliderObject.AddComponent<Slider>(0.0f, 1.0f);
    sliderText = &text("Slider Text", sliderObject);
    // Added after the widgets, because its definition takes pointers to them.
    entry = &entryObject.AddComponent<ResearchListItemController>(ResearchListItemController::Definition{
        .entry = {.headingText = heading,
                  .descriptionText = description,
                  .priceText = price,
                  .valueChangeText = change,
                  .purchaseMultiplier = store.Find<IntVariable>("purchaseMultiplier")},
        .researchButton = button,
        .progressSlider = slider,
        .progressSliderText = sliderText});
  }

  // Writing the amount alone tells nobody, so the currency's change event follows to let a shown
  // entry refresh its price and button.
  void Hold(double amount) {
    resources->Value()->RuntimeValue = amount;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged,
                               EventParam(EventValue{static_cast<DataAsset*>(resources)}));
  }
  // Moves the clock and the scene together in steps of 0.1 s: the research is timed by the clock,
  // but it is in a frame that progress is shown and a finished level is handed out. The number of
  // steps is cut to a whole number, so 17.5 s makes 175 frames.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      clock.Advance(Duration(0.1));
      scene.RunFrame(0.1f);
    }
  }

  GameContent content;
  // Refers into content, so content has to be declared before it.
  ContentStore& store = content.store;
  // Declared before the scene, and so destroyed after it, because the research manager in the
  // scene keeps a pointer to this clock.
  FakeClock clock;
  Scene scene;
  CurrencyData* resources = nullptr;
  ResearchData* item = nullptr;
  Text *heading = nullptr, *description = nullptr, *price = nullptr, *change = nullptr, *sliderText = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  ResearchListItemController* entry = nullptr;
};

TEST_F(ResearchListItemTest, TheEntryShowsTheResearchAndTheAmountHeldAgainstItsPrice) {
  // One less than the price of 3, so the entry reads 2/3 and its button is off.
  Hold(2.0);
  entry->SetData(item);
  EXPECT_EQ(heading->GetText(), "<b>Shot Velocity</b> Lv. <color=yellow>0</color>\n");
  EXPECT_TRUE(Contains(description->GetText(), "Shots fly <color=yellow>1</color> m/s faster.\n"))
      << description->GetText();
  EXPECT_TRUE(Contains(description->GetText(), "Value: <color=yellow>8</color> m/s\n")) << description->GetText();
  EXPECT_EQ(price->GetText(), "2/3");
  EXPECT_EQ(change->GetText(), "+1");
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(price->GetColor(), entry->insufficientFundsColor);
  // The button is forced on to get past the first barrier; the press must still be refused where
  // the research would start.
  button->SetInteractable(true);
  button->Press();
  EXPECT_FALSE(item->researchInProgress) << "a research that cannot be paid does not start";
}

TEST_F(ResearchListItemTest, StartingShowsProgressUntilTheLevelArrives) {
  Hold(10.0);
  entry->SetData(item);
  ASSERT_TRUE(button->Interactable());
  button->Press();
  ASSERT_TRUE(item->researchInProgress);
  // The price of 3 is taken at the start, not when the level arrives.
  EXPECT_EQ(resources->Value()->RuntimeValue, 7.0);
  EXPECT_TRUE(slider->Object().ActiveSelf());
  // Running, it takes no tap, yet its price reads as payable.
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(price->GetColor(), entry->normalPriceColor);
  // Frames as long as the update interval still move the slider.
  Run(17.5);
  EXPECT_TRUE(Contains(sliderText->GetText(), "+1 Lv (50%, ")) << sliderText->GetText();
  // The tolerance of 0.02 is about 0.7 s of the 35, or seven steps of Run.
  EXPECT_NEAR(slider->Value(), 0.5f, 0.02f);
  Run(18.0);
  EXPECT_EQ(item->Level, 1);
  EXPECT_FALSE(slider->Object().ActiveSelf());
  EXPECT_EQ(heading->GetText(), "<b>Shot Velocity</b> Lv. <color=yellow>1</color>\n");
  // The 7 resources left cover the next level too, so the button comes back on.
  EXPECT_TRUE(button->Interactable());
}

TEST_F(ResearchListItemTest, AlienHeadingsShowTheTierAndOpenTheDropWindow) {
  ResearchGroupData* group = store.Find<ResearchGroupData>("scuttlerResearchGroup");
  // Stops the test here if the content lacks the group, since it is dereferenced below.
  ASSERT_NE(group, nullptr);
  SceneObject& headingObject = scene.CreateObject("Heading");
  Text& headingText = scene.CreateObject("Text", &headingObject).AddComponent<Text>();
  Button& info = scene.CreateObject("Info", &headingObject).AddComponent<Button>();
  auto& controller = headingObject.AddComponent<ResearchListItemGroupHeadingController>(
      ResearchListItemGroupHeadingController::Definition{.descriptionText = &headingText, .openInfoPanelButton = &info});
  SceneObject& window = scene.CreateObject("Window");
  Text& windowText = scene.CreateObject("Description", &window).AddComponent<Text>();
  auto& panel = window.AddComponent<ResearchInfoPanelController>(
      ResearchInfoPanelController::Definition{.descriptionText = &windowText,
                                              .doubleResources = store.Find<BoolVariable>("doubleResources"),
                                              .goldRushSkillData = [] { return std::optional<float>(3.0f); }});
  // The heading's button opens this window, so the two are linked before the press.
  controller.SetReferenceToInfoPanel(&panel);

  ResearchData& salvage = *group->research.at(0);
  // With the group's other research at level 0, 249 levels give tier 2 with 49 of the next 200
  // done, which is the 24.5% in the heading.
  salvage.SetLevel(249);
  group->RecalculateResearchTiers();
  controller.UpdateHeadingTextWithTiers(group);
  EXPECT_EQ(headingText.GetText(),
            "<sprite=\"AlienIcons\" name=\"Scuttler_1_1\"> <b>Scuttler Research</b> - Tier 2 (24.5%)");
  info.Press();
  EXPECT_EQ(windowText.GetText(),
            "Base resource drop: <color=yellow>1</color>\nResearch tier modifier: <color=yellow>x2</color>\n"
            "Gold Rush bonus: <color=yellow>x3</color>\n\nTotal drop amount: <color=yellow>6</color>\n")
      << "1 x tier 2 x Gold Rush 3; a new game's double resources is off";

  // Without tiers the heading loses its icon, tier and percentage, and the button to the drop
  // window is hidden.
  controller.UpdateHeadingTextWithoutTiers(group);
  EXPECT_EQ(headingText.GetText(), "<b>Scuttler Research</b>");
  EXPECT_FALSE(info.Object().ActiveSelf());
}

}  // namespace
}  // namespace redoubt
