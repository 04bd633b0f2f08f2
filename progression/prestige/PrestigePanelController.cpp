/*
 * Turns a fallen run into prestige medals and holds them until they are collected. A reset
 * computes the reward from the wave variables, moves those variables to the next run and opens the
 * window; GiveReward then pays once and closes it. Saving writes an uncollected reward into the
 * pending record, and loading restores it but leaves the opening to the next Update. The flag
 * rewardCollected ties these paths together: it is false exactly while a reward may be paid.
 */
#include "progression/prestige/PrestigePanelController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/TimeFormatter.h"
#include "core/interfaces/IWindows.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "records/SaveData.h"

namespace redoubt {

namespace {

// An amount as digits with no exponent and no trailing zeros ("18", "2.5").
std::string PlainDecimal(double value) {
  // Large enough for any finite double in fixed notation: the largest has 309 digits, and the
  // tiniest need fewer than 340 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return std::to_string(value);
  // to_chars writes no terminating zero, so the length comes from the returned end pointer.
  return std::string(buffer, result.ptr);
}

EventParam StatPayload(const char* key, double value, StatOperation operation) {
  return EventParam(std::vector<EventValue>{std::string(key), value, operation});
}

}  // namespace

PrestigePanelController::PrestigePanelController(const Definition& definition)
    : description(definition.description),
      panel(definition.panel),
      windows(definition.windows),
      prestigeMedals(definition.prestigeMedals),
      prestigedTimes(definition.prestigedTimes),
      currentWave(definition.currentWave),
      maxWaveAtThePrestigeStart(definition.maxWaveAtThePrestigeStart),
      showAdButton(definition.showAdButton),
      disableAds(definition.disableAds),
      startingWave(definition.startingWave),
      startingWaveAtThePrestigeStart(definition.startingWaveAtThePrestigeStart),
      timePlayedThisPrestige(definition.timePlayedThisPrestige) {}

void PrestigePanelController::OnCreated() {
  subscriptions.Listen<&PrestigePanelController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&PrestigePanelController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&PrestigePanelController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void PrestigePanelController::Update(float) {
  // Only positive values are remembered, so a counter already back at 0 does not wipe out the last
  // length seen.
  if (timePlayedThisPrestige && timePlayedThisPrestige->RuntimeValue > 0.0) {
    runSecondsSeen = timePlayedThisPrestige->RuntimeValue;
  }
  // After the start-up events, so that the loaded game's first wave is paused under the window
  // and an offline window shown at the start waits behind it instead of discarding it.
  if (offerOnStart) {
    // Cleared before opening, so one load leads to one offer. The reward may have been collected
    // since the load, hence the second test.
    offerOnStart = false;
    if (!rewardCollected) OpenWindow();
  }
}

// Example: a run from wave 1 that falls at wave 100 gains 100 waves, and 100 to the power 2.2,
// divided by 100, is about 251.19. With a new maximum that becomes about 313.99. The caller
// truncates these to 251 and 313.
double PrestigePanelController::MedalsFor(int startingWaveOfTheRun, int fallWave, bool newMaxWave) {
  // The starting wave itself counts as gained: start 10 and fall 10 give one wave, start 10 and
  // fall 9 give none. A start below 1 is used as it is.
  const double start = startingWaveOfTheRun >= 1 ? startingWaveOfTheRun - 1.0 : startingWaveOfTheRun;
  const double wavesGained = static_cast<double>(fallWave) - start;
  // A run that fell below its own start would raise a negative base to a fractional power
  // (not a number, which would then be paid out); it earns nothing.
  if (!(wavesGained > 0.0)) return 0.0;
  double medals = std::pow(wavesGained, medalExponent) / 100.0;
  if (newMaxWave) medals *= newMaxWaveModifier;
  return medals;
}

void PrestigePanelController::OnResetGame(const EventParam&) {
  if (!currentWave || !startingWave || !startingWaveAtThePrestigeStart || !maxWaveAtThePrestigeStart) return;
  // Copied now because currentWave is overwritten further down.
  const int fallWave = currentWave->RuntimeValue;
  if (maxWaveAtThePrestigeStart->RuntimeValue < fallWave) newMaxWaveReached = true;
  const double counted = timePlayedThisPrestige ? timePlayedThisPrestige->RuntimeValue : 0.0;
  // Prefers the live counter and falls back to the value Update last saw; that value is then
  // cleared so the next run cannot inherit it.
  shownRunSeconds = counted > 0.0 ? counted : runSecondsSeen;
  runSecondsSeen = 0.0;
  // newMaxWaveReached is cleared at the end of this method, while the window text and the save
  // still need the answer until the medals are collected.
  shownNewMaxWaveReached = newMaxWaveReached;
  // Medals left uncollected from an earlier fall stay and add up.
  prestigeReward += std::trunc(MedalsFor(startingWaveAtThePrestigeStart->RuntimeValue, fallWave, newMaxWaveReached));

  // These variables move only after the medals are worked out, because the formula needs the old
  // run's start.
  if (newMaxWaveReached) maxWaveAtThePrestigeStart->RuntimeValue = fallWave;
  startingWaveAtThePrestigeStart->RuntimeValue = startingWave->RuntimeValue;
  currentWave->RuntimeValue = startingWave->RuntimeValue;
  if (prestigedTimes) prestigedTimes->RuntimeValue += 1;

  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  newMaxWaveReached = false;
  // A loaded reward still waiting for its offer is already part of prestigeReward, so this window
  // covers it and a second one is not needed.
  offerOnStart = false;
  OpenWindow();
}

void PrestigePanelController::OpenWindow() {
  BuildDescription();
  if (description) description->SetText(descriptionTextString);
  if (showAdButton) showAdButton->SetActive(!(disableAds && disableAds->RuntimeValue));
  // Makes the reward payable, and does so before the event, so a listener that collects at once is
  // not turned away.
  rewardCollected = false;
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&Object())));
}

void PrestigePanelController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) return;
  const bool pending = !rewardCollected && prestigeReward > 0.0;
  // With nothing to pay and no record present, none is created.
  if (!pending && !saveData->pendingRewards) return;
  PendingRewardSaveData& saved = saveData->pendingRewards ? *saveData->pendingRewards
                                                          : saveData->pendingRewards.emplace();
  // An existing record is overwritten with zeros when nothing is pending, so medals collected
  // since the last save are not offered again. The record itself is dropped only once it reports
  // itself empty.
  saved.prestigeReward = pending ? prestigeReward : 0.0;
  saved.prestigeNewMaxWaveReached = pending && shownNewMaxWaveReached;
  saved.prestigeRunSeconds = pending ? shownRunSeconds : 0.0;
  if (saved.Empty()) saveData->pendingRewards.reset();
}

void PrestigePanelController::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData || !saveData->pendingRewards) return;
  const PendingRewardSaveData& saved = *saveData->pendingRewards;
  // Whole medals only: 18.7 loads as 18. A value such as 0.5 truncates to 0 and is rejected with a
  // warning, as are negative and non-finite values, while a plain 0 just means nothing is pending.
  const double medals = std::trunc(saved.prestigeReward);
  if (!(medals > 0.0) || !std::isfinite(medals)) {
    if (saved.prestigeReward != 0.0) {
      Log::Warning("The save's pendingRewards.prestigeReward " + PlainDecimal(saved.prestigeReward) +
                   " is no number of medals; nothing is pending.");
    }
    return;
  }
  // Replaces the amount in memory rather than adding to it, unlike a fall.
  prestigeReward = medals;
  shownNewMaxWaveReached = saved.prestigeNewMaxWaveReached;
  // A negative or non-finite length becomes 0, for which BuildDescription leaves the time out.
  shownRunSeconds = std::isfinite(saved.prestigeRunSeconds) ? std::max(0.0, saved.prestigeRunSeconds) : 0.0;
  rewardCollected = false;
  offerOnStart = true;
}

void PrestigePanelController::BuildDescription() {
  std::string text = "Your Redoubt has fallen";
  const double seconds = shownRunSeconds;
  if (seconds > 0.0) {
    text += " after\n<color=yellow>" + TimeFormatter::FormatTime(static_cast<long>(seconds)) + "</color>!\n";
  } else {
    text += "!\n";
  }
  text += "All regular upgrades have been reset.\n";
  if (shownNewMaxWaveReached) text += "<color=yellow>New max wave reached!</color>\n";
  text += "Prestige medals earned: <sprite=\"CurrencyIcons\" name=\"Prestige Medal\"> <color=yellow>";
  // This is the whole pending total, including medals carried over from earlier falls.
  text += NumberFormatter::FormatBigNumber(prestigeReward, false);
  text += "</color>";
  // The percentage is fixed text and has to be changed together with newMaxWaveModifier.
  if (shownNewMaxWaveReached) text += " <color=yellow>(+25%)</color>";
  text += "\nSpend medals on permanent upgrades to improve your chances of survival.";
  descriptionTextString = std::move(text);
}

void PrestigePanelController::GiveReward(float multiplier) {
  // The collect button, the back key and the advertisement can all lead here; the first call pays
  // and later ones do nothing until the window is opened again.
  if (rewardCollected) return;
  // Example: 18 pending medals with multiplier 2 pay 36.
  const double amount = prestigeReward * static_cast<double>(multiplier);
  if (prestigeMedals && prestigeMedals->value) prestigeMedals->value->RuntimeValue += amount;
  // The plain collect, with exactly 1, shows no message.
  if (multiplier != 1.0f) {
    EventManager::TriggerEvent(Event::OnFloatingMessageDispatched,
                               EventParam(EventValue("Prestige medal reward: " + PlainDecimal(amount))));
  }
  EventManager::TriggerEvent(Event::OnStatChanged, StatPayload("Prestige Medals Collected", amount, StatOperation::Add));
  if (prestigeMedals) {
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged,
                               EventParam(EventValue(static_cast<DataAsset*>(prestigeMedals))));
  }
  // Settled before the window closes, so a save made during the closing finds nothing pending.
  prestigeReward = 0.0;
  rewardCollected = true;
  EventManager::TriggerEvent(Event::OnStatChanged, StatPayload("Time Played This Prestige", 0.0, StatOperation::Set));
  if (windows && panel) {
    windows->Close(*panel);
  } else if (panel) {
    // No window protocol in this scene: hide at once, as a window's close would end.
    panel->SetActive(false);
    EventManager::TriggerEvent(Event::OnUiWindowClosed, EventParam(EventValue(&Object())));
  }
}

}  // namespace redoubt
