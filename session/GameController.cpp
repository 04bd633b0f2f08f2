/*
 * Runs a game session from its first frame to its last save. One SaveData record is the shared
 * state: the first frame loads it, OnLoadGame and OnSaveGame pass it to listeners, and each save
 * stamps and refills it before writing. Every frame then sets the drawing pace, counts time played
 * and moves the autosave timer. Saving works only after the first frame has begun and stops once
 * another game has been put in place of this one. Leaving and regaining focus reuses the
 * offline-progress event of a load, and a reset keeps a restore point before it clears the run.
 */
#include "session/GameController.h"

#include <algorithm>
#include <limits>
#include <locale>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/SimplePool.h"
#include "core/interfaces/IDespawnable.h"
#include "core/interfaces/IWaveManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "session/RestorePoints.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "session/SettingData.h"

namespace redoubt {

namespace {

// The settings the session follows: the live ones, or the defaults when it is given none.
const SettingData& SettingsOrDefaults(const SettingData* settings) {
  // Static because the function returns a reference, which has to outlive the call.
  static const SettingData defaults;
  return settings ? *settings : defaults;
}

// Start-up events are written to the log too: the order in which a session starts is the
// first thing to read when a save behaves oddly.
void RaiseStartUpEvent(Event event, const EventParam& param) {
  Log::Info(std::string("Raising ") + EventName(event) + ".");
  EventManager::TriggerEvent(event, param);
}

// The slots are key, value and operation, in that order; RaiseStat overwrites slot 1, so the two
// functions must agree on it.
EventParam StatPayload(const char* key, StatOperation operation) {
  return EventParam(std::vector<EventValue>{std::string(key), 0.0, operation});
}

void RaiseStat(EventParam& payload, double value) {
  payload.Set(1, value);
  EventManager::TriggerEvent(Event::OnStatChanged, payload);
}

}  // namespace

// After this the clock is never null, so the methods use it unchecked. The other pointers may stay
// null and are tested where they are used.
GameController::GameController(const Definition& definition)
    : money(definition.money),
      startingMoney(definition.startingMoney),
      waveManager(definition.waveManager),
      clock(definition.clock ? definition.clock : &SystemClock::Shared()),
      settings(definition.settings),
      saveLocation(definition.saveLocation),
      renderPace(definition.renderPace) {}

void GameController::OnCreated() {
  SetUpOnDemandRendering();
  // Every number and date text of the game is written by our own locale-free formatting; the
  // classic locale keeps any standard stream output the same on every device too.
  std::locale::global(std::locale::classic());
  // Listen only ties the handlers to their events here; OnEnabled and OnDisabled switch the
  // listening on and off.
  subscriptions.Listen<&GameController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&GameController::OnLoseFocus>(Event::OnLoseFocus, onLoseFocusListener, this);
  timePlayedActiveStat = StatPayload("Time Played Active", StatOperation::Add);
  timePlayedThisPrestigeActiveStat = StatPayload("Time Played This Prestige Active", StatOperation::Add);
  timePlayedTotalStat = StatPayload("Time Played Total", StatOperation::Set);
  timePlayedThisPrestigeTotalStat = StatPayload("Time Played This Prestige Total", StatOperation::Set);
  // Same key as the Add payload above, but with Set: adding 0 would leave the old run's time
  // standing.
  prestigeTimeResetStat = StatPayload("Time Played This Prestige Active", StatOperation::Set);
  // Refers to the saveData member by address. Assigning a loaded record to that member keeps the
  // address, so this payload stays valid for the whole session.
  saveGamePayload = EventParam(EventValue(RecordRef(&saveData)));
}

void GameController::OnEnabled() { subscriptions.StartListening(); }

void GameController::OnDisabled() { subscriptions.StopListening(); }

// Gives the pace to start with; from the first Update on, ApplyPowerSavingMode decides
// renderFrameInterval.
void GameController::SetUpOnDemandRendering() {
  if (!renderPace) return;
  renderPace->verticalSync = false;
  renderPace->targetFrameRate = 60;
  renderPace->renderFrameInterval = 2;
}

void GameController::OnFirstFrame() {
  gameControllerhasStarted = true;
  saveData = SaveSystem::LoadDataJson("", saveLocation);
  if (saveData.newGame) {
    Log::Info("Starting a new game.");
    // FillSaveData writes this member to the file, so once this game is saved the next start takes
    // the loading path below.
    newGame = false;
    const DateTime now = clock->Now();
    startedPlaying = now;
    lastPlayed = now;
    lastPrestige = now;
    timeNow = now;
    RaiseStartUpEvent(Event::OnNewGameStarted, EventParam());
    if (waveManager) waveManager->StartNewWave(false);
    return;
  }
  Log::Info("Loading the saved game.");
  // Must come before the events: it takes lastPlayed from the file, and RaiseOfflineProgressLoaded
  // sends that time on. The wave starts last, after the loading events have been raised.
  Load();
  RaiseStartUpEvent(Event::OnLoadGame, EventParam(EventValue(RecordRef(&saveData))));
  RaiseStartUpEvent(Event::OnLoadGameFinished, EventParam());
  Log::Info("Raising OnOfflineProgressLoaded.");
  RaiseOfflineProgressLoaded();
  if (waveManager) waveManager->StartNewWave(true);
}

// An absent text gives the current time silently, an unreadable one gives it with a warning.
// Either way the time counted from that date starts again near zero.
DateTime GameController::ParseOrNow(const std::optional<std::string>& text, const char* field) const {
  if (text) {
    if (auto parsed = SaveSystem::ParseDateTime(*text)) return *parsed;
    Log::Warning(std::string("The save's ") + field + " \"" + *text + "\" is not a date in the form " +
                 dateTimeFormat + "; using the current time.");
  }
  return clock->Now();
}

void GameController::Load() {
  newGame = saveData.newGame;
  startedPlaying = ParseOrNow(saveData.startedPlaying, "startedPlaying");
  lastPlayed = ParseOrNow(saveData.lastPlayed, "lastPlayed");
  lastPrestige = ParseOrNow(saveData.lastPrestige, "lastPrestige");
  timeNow = clock->Now();
}

// Shared by a load and a return to focus: lastPlayed is the saved time in the first case and the
// moment focus was lost in the second. Without a wave manager the attacker count is 0.
void GameController::RaiseOfflineProgressLoaded() {
  const std::int32_t attackers = waveManager ? waveManager->GetWaveAttackerCount() : 0;
  EventManager::TriggerEvent(Event::OnOfflineProgressLoaded,
                             EventParam(std::vector<EventValue>{lastPlayed.value_or(clock->Now()), attackers}));
}

void GameController::Update(float deltaTime) {
  ApplyPowerSavingMode();
  UpdateTimePlayed(deltaTime);
  AutoSave(deltaTime);
}

// Power saving gives way while the pointer is pressed: the interval is then 1, as with the mode
// off, and goes back to 2 on release.
void GameController::ApplyPowerSavingMode() {
  if (!renderPace) return;
  const bool fullRate = !SettingsOrDefaults(settings).PowerSavingMode() || Input::Current().pointerPressed;
  renderPace->renderFrameInterval = fullRate ? 1 : 2;
}

// Reports about once a second instead of every frame. Frames of 0.4 s add up to 0.4, 0.8 and 1.2;
// the third passes the 1 s interval and reports the full 1.2, so no time is lost to rounding.
void GameController::UpdateTimePlayed(float deltaTime) {
  updateTimePlayedElapsed += deltaTime;
  if (updateTimePlayedElapsed < updateTimePlayedInterval) return;
  timePlayed += updateTimePlayedElapsed;
  timePlayedThisPrestige += updateTimePlayedElapsed;
  const DateTime now = clock->Now();
  // A start in the future (a clock moved back, a hand-edited file) counts as no time yet,
  // never as negative time played.
  timePlayedTotal = std::max(0.0, (now - startedPlaying).count());
  timePlayedThisPrestigeTotal = std::max(0.0, (now - lastPrestige).count());
  RaiseStat(timePlayedActiveStat, timePlayed);
  RaiseStat(timePlayedThisPrestigeActiveStat, timePlayedThisPrestige);
  RaiseStat(timePlayedTotalStat, timePlayedTotal);
  RaiseStat(timePlayedThisPrestigeTotalStat, timePlayedThisPrestigeTotal);
  // The two active times go out as amounts to add, so they must return to zero after each report
  // or the same seconds would be counted again. The totals are recomputed from the dates and need
  // no clearing.
  updateTimePlayedElapsed = 0.0f;
  timePlayed = 0.0;
  timePlayedThisPrestige = 0.0;
}

// With autosave off the timer stands still and keeps its count. It is cleared after a failed save
// too, so the retry comes a full interval later, not on the next frame.
void GameController::AutoSave(float deltaTime) {
  if (!SettingsOrDefaults(settings).AutoSave()) return;
  timeSinceAutoSave += deltaTime;
  if (autoSaveInterval <= timeSinceAutoSave) {
    Save(true);
    timeSinceAutoSave = 0.0f;
  }
}

// Each call raises saveCounter by one: 41 becomes 42, and a negative count from a damaged file,
// say -5, becomes 1. Listeners of OnSaveGame must have written their sections by the time
// TriggerEvent returns, because callers turn the record into text right after.
void GameController::FillSaveData() {
  saveData.version = SaveSystem::GameVersion();
  // Held at its end rather than wrapping: a save must never rank below the one before it.
  if (saveData.saveCounter < std::numeric_limits<int>::max()) saveData.saveCounter = std::max(saveData.saveCounter, 0) + 1;
  saveData.startedPlaying = SaveSystem::FormatDateTime(startedPlaying);
  // The file gets the time of this save, while the lastPlayed member keeps its own value for the
  // return to focus.
  saveData.lastPlayed = SaveSystem::FormatDateTime(clock->Now());
  saveData.lastPrestige = SaveSystem::FormatDateTime(lastPrestige);
  saveData.newGame = newGame;
  EventManager::TriggerEvent(Event::OnSaveGame, saveGamePayload);
}

// Before the first frame saveData is still a default record, and writing it would replace the
// player's file with an empty game.
void GameController::Save(bool autoSave) {
  if (!gameControllerhasStarted) {
    Log::Error("Trying to save the game before GameController has been initialized");
    return;
  }
  // The save file holds the game put in its place; this session's game is kept elsewhere.
  if (gameReplaced) {
    Log::Info("The game was replaced; the session saves no more.");
    return;
  }
  FillSaveData();
  if (SaveSystem::SaveDataJson(saveData, autoSave, saveLocation)) {
    saveFailure.reset();
    return;
  }
  // A full disk fails every save from here on; one message says so, the options window keeps
  // saying it, and the game goes on (the previous file stands, and the next autosave retries).
  const bool firstFailure = !saveFailure;
  // Assigned only after firstFailure was read from it. A successful save clears it, so a later run
  // of failures is announced once again.
  saveFailure = SaveSystem::PathOf(autoSave ? SaveSystem::autoSaveDataPath : SaveSystem::saveDataPath, saveLocation);
  if (firstFailure) {
    EventManager::TriggerEvent(Event::OnFloatingMessageDispatched,
                               EventParam(EventValue(std::string("Could not save the game! It tries again at the next autosave."))));
  }
}

// If Save turns back early, the text is that of the record as it was last filled.
std::string GameController::SaveNow() {
  Save(false);
  return SaveJsonWriter::Write(saveData);
}

// The order matters: SaveNow must run before gameReplaced is set, since Save does nothing
// afterwards, and the flag is set only once the new file is written, so a failure leaves this
// session saving as before. SaveNow also raises the counter: from 41 it goes to 42, and record
// gets 43.
bool GameController::ReplaceGame(SaveData record, std::string& problem) {
  if (!gameControllerhasStarted || gameReplaced) {
    problem = gameReplaced ? "a game is already waiting to be loaded" : "the game has not started yet";
    return false;
  }
  if (!RestorePoints::Keep(SaveNow(), saveLocation)) {
    problem = "the game now could not be kept as a restore point";
    return false;
  }
  // Ranked above every copy in the folder, the new game is the one the next start loads.
  record.saveCounter = saveData.saveCounter < std::numeric_limits<int>::max() ? saveData.saveCounter + 1 : saveData.saveCounter;
  if (!SaveSystem::SaveDataToStorage(RestorePoints::TextOf(record), SaveSystem::saveDataPath,
                                     SaveSystem::saveDataBackupPath, saveLocation)) {
    problem = "it could not be written to " + SaveSystem::PathOf(SaveSystem::saveDataPath, saveLocation);
    return false;
  }
  gameReplaced = true;
  Log::Info("The game was replaced by one at wave " + std::to_string(record.wave) + "; it is loaded at the restart.");
  return true;
}

void GameController::KeepRestorePointOfTheRun() {
  if (!gameControllerhasStarted || gameReplaced) return;
  // This raises saveCounter without writing the save file, so the file's numbers can skip: save
  // 10, restore point 11, next save 12.
  FillSaveData();
  // With the health left out, loading this text starts the Redoubt full rather than with what it
  // had at its fall.
  if (RestorePoints::Keep(RestorePoints::WithoutRedoubtHealth(SaveJsonWriter::Write(saveData)), saveLocation)) return;
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched,
                             EventParam(EventValue(std::string("Could not keep a restore point of this run."))));
}

void GameController::OnApplicationQuit() {
  Save(false);
  EventManager::TriggerEvent(Event::OnSaveSettings);
}

// A suspended app can be ended without a quit call, so this saves everything a quit would.
void GameController::OnApplicationPause(bool paused) {
  if (!paused) return;
  Save(false);
  EventManager::TriggerEvent(Event::OnSaveSettings);
}

// Losing focus stamps lastPlayed, and regaining it reports the time away from that stamp.
void GameController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    lastPlayed = clock->Now();
    EventManager::TriggerEvent(Event::OnSaveSettings);
    return;
  }
  if (!lastPlayed) return;
  // Time spent in an advertisement is not reported as time away. The reason is cleared so that it
  // excuses one return only.
  if (lostFocusDueTo == "ShowAd") {
    lostFocusDueTo.clear();
    return;
  }
  timeNow = clock->Now();
  RaiseOfflineProgressLoaded();
}

void GameController::OnLoseFocus(const EventParam& param) {
  const std::string* reason = param.TryGet<std::string>(0);
  lostFocusDueTo = reason ? *reason : std::string();
}

void GameController::OnGameReset(const EventParam&) {
  // The session hears the reset first of all, so the run is still whole here.
  KeepRestorePointOfTheRun();
  ResetMoney();
  DespawnAttackers();
  DespawnObjectsWithTag("Drop");
  DespawnObjectsWithTag("Decal");
  DespawnObjectsWithTag("Projectile");
  // Set after the restore point was filled, so that copy still holds the old run's start date.
  lastPrestige = clock->Now();
  timePlayedThisPrestige = 0.0;
  timePlayedThisPrestigeTotal = 0.0;
  RaiseStat(prestigeTimeResetStat, 0.0);
  Log::Info("The game has been reset.");
}

void GameController::ResetMoney() {
  if (!money || !money->Value() || !startingMoney) return;
  // Written before the event, so listeners that read the currency find the starting amount.
  money->Value()->RuntimeValue = startingMoney->RuntimeValue;
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue(static_cast<DataAsset*>(money))));
}

// The object is still passed to listeners after its despawn, so despawning must leave it alive.
// One without IDespawnable goes straight to the pool.
void GameController::DespawnAttackers() {
  for (SceneObject* attacker : GetScene().FindAllWithTag("Attacker")) {
    if (auto* despawnable = attacker->GetComponent<IDespawnable>()) {
      despawnable->DespawnWithoutSplat();
    } else {
      SimplePool::Despawn(*attacker);
    }
    EventManager::TriggerEvent(Event::OnAttackerDespawned, EventParam(EventValue(attacker)));
  }
}

// Unlike attackers, these objects leave without an event.
void GameController::DespawnObjectsWithTag(const std::string& tag) {
  for (SceneObject* object : GetScene().FindAllWithTag(tag)) SimplePool::Despawn(*object);
}

}  // namespace redoubt
