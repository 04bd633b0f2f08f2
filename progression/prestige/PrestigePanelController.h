#pragma once
// The prestige window: when the Redoubt has fallen it works out the medals the run earned from
// the waves it reached (a quarter more for a new maximum), moves the waves to the starting wave
// and shows the result; collecting pays the medals and closes the window, whose close resumes
// the game so the wave manager starts the next run. Medals not yet collected are saved with the
// game and offered again once a loaded game has started.

#include <string>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class CurrencyData;
class DoubleVariable;
class IntVariable;
class IWindows;
class SceneObject;
class Text;

class PrestigePanelController : public Component {
 public:
  static constexpr double newMaxWaveModifier = 1.25;
  // The single-precision value of 2.2, as the medal curve has always been computed.
  static constexpr double medalExponent = static_cast<double>(2.2f);

  struct Definition {
    Text* description = nullptr;
    // The window's content (the root's first child); none: opening and closing only raise.
    SceneObject* panel = nullptr;
    IWindows* windows = nullptr;
    CurrencyData* prestigeMedals = nullptr;
    IntVariable* prestigedTimes = nullptr;
    IntVariable* currentWave = nullptr;
    IntVariable* maxWaveAtThePrestigeStart = nullptr;
    SceneObject* showAdButton = nullptr;
    BoolVariable* disableAds = nullptr;
    IntVariable* startingWave = nullptr;
    IntVariable* startingWaveAtThePrestigeStart = nullptr;
    // Seconds played in the run (the active time, not the time away).
    DoubleVariable* timePlayedThisPrestige = nullptr;
  };

  explicit PrestigePanelController(const Definition& definition);

  // Medals for a run that started at startingWaveOfTheRun and fell at fallWave, before they
  // are truncated to whole medals. A fall no higher than the run's start earns nothing.
  static double MedalsFor(int startingWaveOfTheRun, int fallWave, bool newMaxWave);

  void OnResetGame(const EventParam& param);
  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);
  // Pays the pending medals times multiplier once per fall (1 from the collect button, 2 after
  // the prestige advertisement) and closes the window.
  void GiveReward(float multiplier);

  double PrestigeReward() const { return prestigeReward; }
  bool RewardCollected() const { return rewardCollected; }
  const std::string& DescriptionText() const { return descriptionTextString; }

  Text* description = nullptr;
  SceneObject* panel = nullptr;
  IWindows* windows = nullptr;
  CurrencyData* prestigeMedals = nullptr;
  IntVariable* prestigedTimes = nullptr;
  IntVariable* currentWave = nullptr;
  IntVariable* maxWaveAtThePrestigeStart = nullptr;
  SceneObject* showAdButton = nullptr;
  BoolVariable* disableAds = nullptr;
  IntVariable* startingWave = nullptr;
  IntVariable* startingWaveAtThePrestigeStart = nullptr;
  DoubleVariable* timePlayedThisPrestige = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
  void Update(float deltaTime) override;

 private:
  void BuildDescription();
  void OpenWindow();

  bool newMaxWaveReached = false;
  // What the window shows while its medals wait: the last fall's record and the run's length.
  bool shownNewMaxWaveReached = false;
  double shownRunSeconds = 0.0;
  // The run's time as last seen before the reset: the session puts its counter back to 0
  // before this window hears the reset.
  double runSecondsSeen = 0.0;
  // Medals loaded uncollected, offered once the loaded game's start-up has run.
  bool offerOnStart = false;
  // Starts collected: there is nothing to pay before the first fall.
  bool rewardCollected = true;
  double prestigeReward = 0.0;
  std::string descriptionTextString;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
};

}  // namespace redoubt
