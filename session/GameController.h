#pragma once
// Starts the game session and keeps it alive: reads the save on its first frame and starts a
// new or a loaded game with the start-up events in their fixed order, counts time played,
// autosaves on a timer, saves on quit and when sent to the background, detects the return from
// time away, and clears the battlefield when the run is reset.

#include <optional>
#include <string>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "session/SaveSystem.h"
#include "records/SaveData.h"

namespace redoubt {

class CurrencyData;
class DoubleVariable;
class IWaveManager;
class SettingData;
struct RenderPace;

class GameController : public Component {
 public:
  // Everything the session works with, filled by the session module.
  struct Definition {
    CurrencyData* money = nullptr;  // put back to startingMoney by a reset
    DoubleVariable* startingMoney = nullptr;
    IWaveManager* waveManager = nullptr;    // none: no wave is ever started
    const Clock* clock = nullptr;           // none: the system clock
    const SettingData* settings = nullptr;  // the live settings; none: the default settings
    SaveLocation saveLocation{};            // where the saves go
    RenderPace* renderPace = nullptr;       // the pace asked of the front end; none: nothing is drawn
  };

  explicit GameController(const Definition& definition);

  static inline const std::string dateTimeFormat = "dd/MM/yyyy HH:mm:sszzz";

  void ApplyPowerSavingMode();
  void UpdateTimePlayed(float deltaTime);
  void AutoSave(float deltaTime);
  void OnGameReset(const EventParam& param);
  void ResetMoney();
  void DespawnObjectsWithTag(const std::string& tag);
  void DespawnAttackers();
  void Save(bool autoSave);
  void Load();

  // Saves the game now, as a quit does, and returns the text of that save (also when the file
  // could not be written: the text is the game all the same).
  std::string SaveNow();
  // Puts record in place of the game: the game now is saved and kept as a restore point, then
  // record becomes the save file (ranked above every copy), and from then on this session saves
  // nothing, so that the front end can start the game again on it. False, with the problem in
  // words and the game going on, when the restore point or the save cannot be written.
  bool ReplaceGame(SaveData record, std::string& problem);
  // True once a game has been put in place of this one: the front end starts the game again.
  bool GameReplaced() const { return gameReplaced; }
  const SaveLocation& Location() const { return saveLocation; }
  void SetUpOnDemandRendering();

  bool HasStarted() const { return gameControllerhasStarted; }
  // The file the last save could not write (its full path), or nothing when it held. The
  // player is told on screen the first time; the next autosave tries again.
  const std::optional<std::string>& SaveFailure() const { return saveFailure; }
  const SaveData& GetSaveData() const { return saveData; }
  float TimeSinceAutoSave() const { return timeSinceAutoSave; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void OnLoseFocus(const EventParam& param);
  void RaiseOfflineProgressLoaded();
  // Fills the save record with the game as it stands, as every save does.
  void FillSaveData();
  // Keeps the game as it stands, before a fall's reset takes the run away, as a restore point.
  void KeepRestorePointOfTheRun();
  DateTime ParseOrNow(const std::optional<std::string>& text, const char* field) const;

  bool gameControllerhasStarted = false;
  bool newGame = true;
  double timePlayed = 0.0;
  double timePlayedThisPrestige = 0.0;
  double timePlayedTotal = 0.0;
  double timePlayedThisPrestigeTotal = 0.0;
  float autoSaveInterval = 60.0f;
  float timeSinceAutoSave = 0.0f;
  float updateTimePlayedInterval = 1.0f;
  float updateTimePlayedElapsed = 0.0f;
  DateTime startedPlaying;
  std::optional<DateTime> lastPlayed;  // nothing until it has been set once
  DateTime lastPrestige;
  DateTime timeNow;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onLoseFocusListener;
  // Built on creation and reused: the time-played reports come every second of play, and a
  // report or a save must not allocate a payload each time.
  EventParam timePlayedActiveStat;
  EventParam timePlayedThisPrestigeActiveStat;
  EventParam timePlayedTotalStat;
  EventParam timePlayedThisPrestigeTotalStat;
  EventParam prestigeTimeResetStat;
  EventParam saveGamePayload;
  SaveData saveData;
  std::optional<std::string> saveFailure;
  bool gameReplaced = false;
  std::string lostFocusDueTo;
  CurrencyData* money;
  DoubleVariable* startingMoney;
  IWaveManager* waveManager;
  const Clock* clock;
  const SettingData* settings;
  SaveLocation saveLocation;
  RenderPace* renderPace;
};

}  // namespace redoubt
