/*
 * Checks a label that shows a currency amount and flashes green on a rise or red on a fall. The
 * fixture places the controller beside a Text and runs one frame before the test body starts.
 * Change then sets an amount and raises the event, while RunFrame moves time forward so that
 * flashes can end. Further tests cover other currencies, a notation change and hiding the label in
 * mid-flash.
 */
#include <gtest/gtest.h>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/NumberFormatter.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/currency/CurrencyTextController.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// Differs from both flash colours, so a check for the restored colour cannot pass while a flash is
// still showing.
constexpr Color kOwnColor{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class CurrencyTextControllerTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  CurrencyTextControllerTest() {
    money.value = &moneyAmount;
    stars.value = &starsAmount;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    label = &scene.CreateObject("Money Text");
    text = &label->AddComponent<Text>("");
    text->SetColor(kOwnColor);
    // No widget given: it takes the Text on its object.
    controller = &label->AddComponent<CurrencyTextController>(CurrencyTextController::Definition{.currency = &money});
    // Moves scene time to 0.1 before any test starts, which is the origin of the times noted in
    // the overlapping flash test.
    scene.RunFrame(0.1f);
  }

  // Writes the amount before raising the event. The payload names only the currency, so a listener
  // has to read the new amount from its variable.
  void Change(CurrencyData& currency, double amount) {
    currency.Value()->RuntimeValue = amount;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&currency)}));
  }

  Scene scene;
  DoubleVariable moneyAmount{"moneyAmount"};
  DoubleVariable starsAmount{"starsAmount"};
  CurrencyData money{"Money"};
  CurrencyData stars{"Stars"};
  SceneObject* label = nullptr;
  Text* text = nullptr;
  CurrencyTextController* controller = nullptr;
};

// The first amount has no shown predecessor to compare with, so going to 1234 is not treated as a
// rise. Sending 1234 again is no change and must not flash either.
TEST_F(CurrencyTextControllerTest, FirstUpdateShowsTheAmountWithoutFlashAndUnchangedAmountsNeverFlash) {
  Change(money, 1234.0);
  EXPECT_EQ(text->GetText(), "1.23K");
  EXPECT_EQ(text->GetColor(), kOwnColor);

  Change(money, 1234.0);
  EXPECT_EQ(text->GetColor(), kOwnColor);
  EXPECT_EQ(controller->previousValue, 1234.0);
}

TEST_F(CurrencyTextControllerTest, RiseFlashesGreenFallFlashesRedForAQuarterSecond) {
  Change(money, 10.0);
  Change(money, 25.6);
  EXPECT_EQ(text->GetText(), "26");  // rounded for display
  EXPECT_EQ(text->GetColor(), kGreen);
  // A flash lasts 0.25 seconds: after 0.2 it is still green, and after 0.3 in total it is over.
  scene.RunFrame(0.2f);
  EXPECT_EQ(text->GetColor(), kGreen);
  scene.RunFrame(0.1f);
  EXPECT_EQ(text->GetColor(), kOwnColor);

  Change(money, 5.0);
  EXPECT_EQ(text->GetColor(), kRed);
  scene.RunFrame(0.3f);
  EXPECT_EQ(text->GetColor(), kOwnColor);
}

TEST_F(CurrencyTextControllerTest, QuickSecondChangeShowsItsColourUntilTheFirstFlashEnds) {
  Change(money, 10.0);
  Change(money, 20.0);  // green at t = 0.1
  scene.RunFrame(0.1f);
  Change(money, 15.0);  // red at t = 0.2
  EXPECT_EQ(text->GetColor(), kRed);
  scene.RunFrame(0.1f);  // t = 0.3
  EXPECT_EQ(text->GetColor(), kRed);
  scene.RunFrame(0.1f);  // t = 0.4: the first flash is over
  EXPECT_EQ(text->GetColor(), kOwnColor);
  scene.RunFrame(0.1f);  // t = 0.5: the second one ends too and changes nothing
  EXPECT_EQ(text->GetColor(), kOwnColor);
  EXPECT_EQ(controller->previousValue, 15.0);
}

TEST_F(CurrencyTextControllerTest, AnotherCurrencyLeavesTextAndColourAlone) {
  Change(money, 10.0);
  Change(stars, 99.0);
  EXPECT_EQ(text->GetText(), "10");
  EXPECT_EQ(text->GetColor(), kOwnColor);
  EXPECT_EQ(controller->previousValue, 10.0);
}

TEST_F(CurrencyTextControllerTest, SettingsChangeShowsTheCurrentAmountInTheNewNotation) {
  Change(money, 12345.0);
  EXPECT_EQ(text->GetText(), "12.3K");
  // This setting is static and shared by all formatting, so it is put back right after the event.
  // The text was already rewritten while it was on, and since the amount is the same there is no
  // flash.
  NumberFormatter::ForceScientific = true;
  EventManager::TriggerEvent(Event::OnChangeSettings);  // raised without payload, as the settings do
  NumberFormatter::ForceScientific = false;
  EXPECT_EQ(text->GetText(), "1.23e04");
  EXPECT_EQ(text->GetColor(), kOwnColor);
}

TEST_F(CurrencyTextControllerTest, HidingDuringAFlashRestoresTheOwnColourAndStopsListening) {
  Change(money, 10.0);
  Change(money, 20.0);
  label->SetActive(false);
  EXPECT_EQ(text->GetColor(), kOwnColor);

  // While hidden, the controller does not hear the change to 30, so the text stays at 20. The half
  // second after showing it again is longer than a flash, so a leftover one would have had time to
  // act.
  Change(money, 30.0);
  EXPECT_EQ(text->GetText(), "20");
  label->SetActive(true);
  scene.RunFrame(0.5f);
  EXPECT_EQ(text->GetColor(), kOwnColor);
}

}  // namespace
}  // namespace redoubt
