/*
 * Turns one offline-progress event into a rich-text summary, the state of the advertisement button
 * and a request to open the window. The listener set up on creation is started and stopped with
 * the component. Its handler unpacks the event, has the description built, picks the button state
 * and raises the window event last, so its listeners find the panel filled in. The harvester count
 * governs both the loot part of the text and the button.
 */
#include "session/offline/OfflineProgressPanelController.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/TimeFormatter.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// A number as the default text form writes it: the shortest digits that read back the same,
// no trailing zeros ("2", "0.5").
std::string DefaultNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, result.ptr);
}

// Whole seconds of the time away, held in range so that an absurd clock still prints.
long WholeSeconds(Duration timeAway) {
  const double seconds = timeAway.count();
  // The negated test also catches NaN, which fails every comparison and so gives 0.
  if (!(seconds > 0.0)) return 0;
  // Clamping comes before the cast because converting a double that is out of range for the
  // integer type is undefined.
  if (seconds >= 9.0e15) return static_cast<long>(9.0e15);
  return static_cast<long>(seconds);
}

}  // namespace

// The pointers are borrowed, not owned, so the objects must outlive their use here.
OfflineProgressPanelController::OfflineProgressPanelController(const Definition& definition)
    : descriptionText(definition.descriptionText),
      showAdButton(definition.showAdButton),
      disableAds(definition.disableAds),
      harvestersPurchased(definition.harvestersPurchased),
      doubleResources(definition.doubleResources),
      maxOfflineTime(definition.maxOfflineTime),
      researchResourceOfflinePickup(definition.researchResourceOfflinePickup),
      window(definition.window) {}

void OfflineProgressPanelController::OnCreated() {
  subscriptions.Listen<&OfflineProgressPanelController::OnOfflineProgressAwarded>(
      Event::OnOfflineProgressAwarded, onOfflineProgressAwardedListener, this);
}

void OfflineProgressPanelController::OnEnabled() { subscriptions.StartListening(); }

void OfflineProgressPanelController::OnDisabled() { subscriptions.StopListening(); }

// A missing variable counts as no harvesters. The award handler and PopulateDescription repeat
// this test inline, so a changed rule has to change in all three.
bool OfflineProgressPanelController::ResourceGatheringOfflineEnabled() const {
  return harvestersPurchased && harvestersPurchased->RuntimeValue > 0;
}

void OfflineProgressPanelController::ShowAdsButton() {
  if (showAdButton) showAdButton->SetActive(true);
}

void OfflineProgressPanelController::HideAdsButton() {
  if (showAdButton) showAdButton->SetActive(false);
}

void OfflineProgressPanelController::OnOfflineProgressAwarded(const EventParam& param) {
  const auto* timeAway = param.TryGet<Duration>(0);
  const auto* money = param.TryGet<double>(1);
  const auto* experience = param.TryGet<double>(2);
  // Elements 3 and 4 share a type, so the type check cannot notice if the sender swaps kills and
  // waves.
  const auto* killed = param.TryGet<std::int32_t>(3);
  const auto* cleared = param.TryGet<std::int32_t>(4);
  const auto* research = param.TryGet<std::map<std::string, int>>(5);
  if (!timeAway || !money || !experience || !killed || !cleared || !research) {
    Log::Warning("OnOfflineProgressAwarded came without its six elements; the offline window stays closed.");
    return;
  }
  PopulateDescription(*timeAway, *money, *experience, *killed, *cleared, *research);
  if (!harvestersPurchased || harvestersPurchased->RuntimeValue <= 0) {
    HideAdsButton();
  } else if (disableAds && disableAds->RuntimeValue) {
    HideAdsButton();
  } else {
    ShowAdsButton();
  }
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(window)));
}

void OfflineProgressPanelController::PopulateDescription(Duration timeAway, double rewardMoney,
                                                         double rewardExperience, int attackersKilled,
                                                         int wavesCleared,
                                                         const std::map<std::string, int>& researchResourceReward) {
  // Only the label changes: the amounts are printed as passed in, not multiplied here.
  const std::string x2 = doubleResources && doubleResources->RuntimeValue ? " (x2)" : "";
  std::string& text = descriptionTextString;
  // Assignment rather than appending drops the previous award's text. A cap of 2.0 reads "(max
  // 2h)", a missing one "(max 0h)".
  text = "Time away: <color=yellow>" + TimeFormatter::FormatTime(WholeSeconds(timeAway)) + "</color> (max " +
         DefaultNumberText(maxOfflineTime ? maxOfflineTime->RuntimeValue : 0.0) + "h)\n";
  text += "Current wave cleared <color=yellow>" + NumberFormatter::FormatBigNumber(wavesCleared, true) +
          "</color> times\n";
  text += "Attackers defeated: <color=yellow>" + NumberFormatter::FormatBigNumber(attackersKilled, true) +
          "</color>\n";
  // This line ends without a break because both branches below start with one.
  if (rewardExperience > 0.0) {
    text += "Experience earned" + x2 + ": <color=yellow>" + NumberFormatter::FormatBigNumber(rewardExperience, true) +
            "</color>";
  }
  if (!harvestersPurchased || harvestersPurchased->RuntimeValue <= 0) {
    text += "\nTip: <color=yellow>Purchasing Harvester enables loot pick up while offline!</color>";
  } else {
    text += "\nLooted:\n";
    if (rewardMoney > 0.0) {
      text += "Money" + x2 + ": <sprite=\"CurrencyIcons\" name=\"Gold Coin\"> <color=yellow>" +
              NumberFormatter::FormatBigNumber(rewardMoney, true) + "</color>\n";
    }
    bool first = true;
    for (const auto& [description, amount] : researchResourceReward) {
      if (first) {
        // The value is printed unscaled before the percent sign, so it must already be a
        // percentage: 50, not 0.5.
        const double pickup = researchResourceOfflinePickup ? researchResourceOfflinePickup->RuntimeValue : 0.0;
        text += "(Resource pick up efficency: <color=yellow>" + NumberFormatter::FormatBigNumber(pickup, true) +
                "%</color>)\n";
        first = false;
      }
      // The map key is both label and sprite name, so it must match a sprite in AlienIcons. Lines
      // come out in key order, and unlike money, a zero amount is still listed.
      text += description + x2 + ": <sprite=\"AlienIcons\" name=\"" + description + "\"> <color=yellow>" +
              NumberFormatter::FormatBigNumber(amount, true) + "</color>\n";
    }
  }
  if (descriptionText) descriptionText->SetText(text);
}

}  // namespace redoubt
