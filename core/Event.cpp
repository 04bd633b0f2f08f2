/*
 * Turns events into printable names and stored numbers back into events. Both directions rely on
 * the enumeration running from 0 to 50 without gaps, so that an event's number is also its index
 * in the name table.
 */
#include "core/Event.h"

#include <array>

namespace redoubt {

namespace {

// Keep this in enumeration order. A surplus name fails to compile, but a missing one shifts the
// names after it and leaves a null pointer in the last place.
constexpr std::array<const char*, kEventCount> kNames = {
    "None", "OnResetGame", "OnGamePaused", "OnGameResumed", "OnFeatureUnlocked",
    "OnFeatureUnlockProgressed", "OnSaveGame", "OnLoadGame", "OnSaveSettings", "OnLoadSettings",
    "OnOfflineProgressLoaded", "OnOfflineProgressAwarded", "OnCurrencyValueChanged",
    "OnResearchMaterialChanged", "OnRedoubtHealthChanged", "OnRedoubtMaxHealthChanged", "OnUnitSpawned",
    "OnAttackerSpawned", "OnAttackerDespawned", "OnAttackerKilled", "OnNewWaveStarted",
    "OnWaveProgressChanged", "OnUiWindowOpened", "OnUiWindowClosed", "OnFloatingMessageDispatched",
    "OnStatChanged", "OnSkillTriggered", "OnRedoubtExperienceChanged", "OnRedoubtLevelChanged",
    "OnNewGameStarted", "OnLoadGameFinished", "OnRedoubtGainedExperience", "OnLootDropped",
    "OnLootPickedUp", "OnLootDespawned", "value 35", "OnLoseFocus", "OnPurchaseMultiplierChanged",
    "OnResearchFinished", "OnFloatingTextDispatched", "OnItemPurchased", "OnFeatureManagerInitialized",
    "OnPurchaseManagerInitialized", "OnRedoubtShieldChargeChanged", "OnChangeSettings",
    "OnResearchQueued", "OnMissionStatusChanged", "OnDailyMissionRewardAwarded",
    "OnOfflineAdRewardAwarded", "OnPrestigeAdRewardAwarded", "OnDailyMissionAdRewardAwarded",
};

}  // namespace

const char* EventName(Event event) {
  // A negative number wraps to a huge index, so the one comparison below catches it too.
  const auto index = static_cast<std::size_t>(event);
  return index < kNames.size() ? kNames[index] : "unknown event";
}

bool EventFromNumber(int number, Event& out) {
  // On failure out keeps its former value.
  if (number < 0 || number >= static_cast<int>(kEventCount)) return false;
  out = static_cast<Event>(number);
  return true;
}

}  // namespace redoubt
