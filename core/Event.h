#pragma once
// Every event of the game's bus. The numbers are fixed: authored data stores them.

#include <cstddef>

namespace redoubt {

enum class Event : int {
  None = 0,
  OnResetGame = 1,
  OnGamePaused = 2,
  OnGameResumed = 3,
  OnFeatureUnlocked = 4,
  OnFeatureUnlockProgressed = 5,
  OnSaveGame = 6,
  OnLoadGame = 7,
  OnSaveSettings = 8,
  OnLoadSettings = 9,
  OnOfflineProgressLoaded = 10,
  OnOfflineProgressAwarded = 11,
  OnCurrencyValueChanged = 12,
  OnResearchMaterialChanged = 13,
  OnRedoubtHealthChanged = 14,
  OnRedoubtMaxHealthChanged = 15,
  OnUnitSpawned = 16,
  OnAttackerSpawned = 17,
  OnAttackerDespawned = 18,
  OnAttackerKilled = 19,
  OnNewWaveStarted = 20,
  OnWaveProgressChanged = 21,
  OnUiWindowOpened = 22,
  OnUiWindowClosed = 23,
  OnFloatingMessageDispatched = 24,
  OnStatChanged = 25,
  OnSkillTriggered = 26,
  OnRedoubtExperienceChanged = 27,
  OnRedoubtLevelChanged = 28,
  OnNewGameStarted = 29,
  OnLoadGameFinished = 30,
  OnRedoubtGainedExperience = 31,
  OnLootDropped = 32,
  OnLootPickedUp = 33,
  OnLootDespawned = 34,
  Reserved35 = 35,  // never raised or listened to; kept so the numbers after it stay fixed
  OnLoseFocus = 36,
  OnPurchaseMultiplierChanged = 37,
  OnResearchFinished = 38,
  OnFloatingTextDispatched = 39,
  OnItemPurchased = 40,
  OnFeatureManagerInitialized = 41,
  OnPurchaseManagerInitialized = 42,
  OnRedoubtShieldChargeChanged = 43,
  OnChangeSettings = 44,
  OnResearchQueued = 45,
  OnMissionStatusChanged = 46,
  OnDailyMissionRewardAwarded = 47,
  OnOfflineAdRewardAwarded = 48,
  OnPrestigeAdRewardAwarded = 49,
  OnDailyMissionAdRewardAwarded = 50,
};

inline constexpr std::size_t kEventCount = 51;

// The event's name as written in the enumeration ("OnResetGame"); "value 35" for the reserved one.
const char* EventName(Event event);
// The event with this number, or false when the number is outside 0..50.
bool EventFromNumber(int number, Event& out);

}  // namespace redoubt
