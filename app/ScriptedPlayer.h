#pragma once
// A player played by the program (headless balance runs, screenshots): picks up every loot item
// as it lands, by tapping it as a finger would, and once a second buys what its strategy
// (app/AutoplayStrategy.h, by default the cheapest upgrade it can afford) picks, by pressing that
// item's buy button. It only does what a player can do: it sets the pointer state the window
// would set and presses buttons, and never writes a value itself.
//
// Once a second it also does what each window asks of an attentive player, by pressing the
// window's own buttons, which take a press only while the window is shown: Level Up and then the
// level-up window's collect button (every level earned when that button shows), the Collect of
// the offline and of the prestige window, the research its strategy picks (pressing a hidden
// research entry's button, built as the menu builds it), and it opens the missions window (as its
// Missions button does) when a reward is ready (or every few minutes), presses the collect button
// of every finished mission and the all-daily bonus's claim there, and closes it again. It presses
// each skill's button as soon as the skill is ready and attackers are coming.
//
// Support units are bought once a second, before the upgrade: the player presses the buy button
// of each unit of the shop its strategy picks among those offered (the tab open, the item
// unlocked, not at its limit), with money or with stars. Cheapest first buys every unit it can
// pay for; as a money-priced unit costs more than any upgrade for long, while the cheapest unit
// on offer costs at most unitSavingRatio times the cheapest upgrade on offer, it saves up for it
// and buys no upgrade in the meantime.
//
// Every game minute it writes a progress line to the log and, when asked, to a CSV report:
// game time, wave, kills, money, the Redoubt's health, the upgrades it bought, the Redoubt's
// level, the prestige medals, the falls so far, the research levels done and the units owned. Without autoplay it
// only reports.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayStrategy.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/module/ModuleLinks.h"
#include "platform/Component.h"
#include "platform/ObjectHandle.h"

namespace redoubt {

class IntroPanelController;

class Button;
class ContentStore;
class CurrencyData;
class DataAsset;
class EventParam;
class IntVariable;
class MissionPanelController;
class PanelManager;
class PurchaseData;
class PurchaseListData;
class PricedItem;
class PurchaseListItemController;
class SceneObject;
class ResearchData;
class SkillBarController;
class UpgradeData;
class UpgradeListData;
class UpgradeListItemController;
struct Input;

class ScriptedPlayer : public Component {
 public:
  static constexpr float buyIntervalSeconds = 1.0f;
  static constexpr double reportIntervalSeconds = 60.0;
  // How often the player looks into the missions window with no reward marker showing (for an
  // all-daily bonus left waiting, say).
  static constexpr double missionCheckSeconds = 300.0;
  // How much dearer than the cheapest upgrade a money-priced unit may be for the player to save
  // up for it.
  static constexpr double unitSavingRatio = AutoplayStrategy::unitSavingRatio;
  static inline const char* const reportHeader =
      "time,wave,kills,money,redoubtHealth,upgradesBought,redoubtLevel,medals,prestiges,researchLevels,units,moneyCollected";

  struct Definition {
    // Taps loot and buys upgrades; off, the player only reports.
    bool autoplay = true;
    // How it spends: a name MakeAutoplayStrategy knows (an unknown one spends cheapest first).
    std::string strategy = "cheapest";
    // The bottom menu's upgrade lists, whose entries the player presses.
    std::vector<UpgradeListData*> upgradeLists;
    IntVariable* purchaseMultiplier = nullptr;
    // What a progress line reads; each may be absent (it then reads 0).
    IntVariable* currentWave = nullptr;
    IntVariable* redoubtHealth = nullptr;
    DataAsset* attackersKilled = nullptr;  // the statistics' shared values, of any numeric kind
    DataAsset* bossesKilled = nullptr;
    DataAsset* moneyCollected = nullptr;  // all the money loot ever paid out
    CurrencyData* money = nullptr;
    IntVariable* redoubtLevel = nullptr;
    CurrencyData* medals = nullptr;
    IntVariable* prestiges = nullptr;
    // The research the player may start (and whose levels the report counts).
    std::vector<ResearchData*> research;
    // The shop's lists, whose units the player buys (and whose owned counts the report adds up).
    std::vector<PurchaseListData*> purchaseLists;
    // The CSV report; empty: none.
    std::string reportPath;
    // The pointer the player taps with; nullptr: the front end's.
    Input* input = nullptr;
    // The missions window's root, which stays while its content is closed; none: the player
    // collects no missions.
    const SceneObject* missionsWindow = nullptr;
    // The windows' reward buttons, pressed whenever they are shown; each may be none.
    RewardButtons rewardButtons;
  };

  // The definition the game's content gives: its upgrade lists, the multiplier, the wave, the
  // Redoubt's health, the kill statistics and money.
  static Definition DefinitionFrom(const ContentStore& content);

  ScriptedPlayer() = default;
  explicit ScriptedPlayer(Definition definition);
  ~ScriptedPlayer() override;

  // Bus handlers: the loot on the field.
  void OnLootDropped(const EventParam& param);
  void OnLootPickedUp(const EventParam& param);
  void OnLootDespawned(const EventParam& param);

  // Presses the buy button of the upgrade the strategy picks among those on offer; false when
  // it picks none (cheapest: the cheapest it can pay for, first in menu order on a tie).
  bool BuyUpgrade();
  // The windows' buttons: Level Up when no other window is up, then the level-up window's
  // collect; the offline and prestige windows' Collect. A button that is not shown takes no
  // press, so each does nothing until its window shows.
  void CollectLevels();
  void CollectRewards();
  // Starts the research the strategy picks (cheapest: the cheapest it can pay for).
  bool StartResearch();
  // Presses the buy button of each shop item the strategy picks, asking again after every
  // press, each item at most once (cheapest: every item it can pay for, in list order); returns
  // how many items it bought.
  int BuyUnits();
  // Whether the cheapest-first player holds its money back for a unit: the cheapest
  // money-priced unit on offer costs at most unitSavingRatio times the cheapest upgrade on offer.
  bool SavingForAUnit() const;
  // Everything on offer now, as the strategy sees it (valid until the next call).
  const AutoplayOffers& Offers() const;
  const AutoplayStrategy& Strategy() const { return *strategy; }
  // Presses the button of every skill that is ready while a wave is under way (an attacker is
  // on the field) and no window is up; returns how many it started.
  int UseReadySkills();
  // Opens the missions window, collects every finished entry of both tabs and the all-daily
  // bonus, and closes the window; returns the rewards collected (the bonus counts as one).
  int CollectMissions();
  // The progress line of the log for the current state, at `seconds` of game time.
  std::string ProgressLine(double seconds) const;
  // The same as a CSV row.
  std::string ReportRow(double seconds) const;

  int UpgradesBought() const { return upgradesBought; }
  int UnitsBought() const { return unitsBought; }
  // The items owned over every shop list.
  int UnitsOwned() const;
  // Whether the CSV report was asked for and could not be written (opened, or a row added).
  bool ReportFailed() const { return reportFailed; }
  int MissionRewardsCollected() const { return missionRewardsCollected; }
  // The research levels done, over every research item.
  int ResearchLevels() const;
  // The loot items the player knows of on the field.
  std::size_t LootInSight() const { return loot.size(); }

  EventSubscriptions subscriptions;
  EventListener onLootDroppedListener;
  EventListener onLootPickedUpListener;
  EventListener onLootDespawnedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;
  void OnDestroyed() override;

 private:
  // A hidden entry of an upgrade list, as the bottom menu builds it, with its buy button.
  struct Entry {
    UpgradeListData* list = nullptr;
    UpgradeData* upgrade = nullptr;
    SceneObject* object = nullptr;
    UpgradeListItemController* controller = nullptr;
    Button* button = nullptr;
  };
  // A research entry of the menu, built hidden as the menu builds it; its button starts research.
  struct ResearchEntry {
    ResearchData* research = nullptr;
    SceneObject* object = nullptr;
    Button* button = nullptr;
  };

  // A hidden entry of a shop list, as the bottom menu builds it, with its buy button.
  struct PurchaseEntry {
    PurchaseListData* list = nullptr;
    PurchaseData* item = nullptr;
    SceneObject* object = nullptr;
    PurchaseListItemController* controller = nullptr;
    Button* button = nullptr;
  };

  void BuildEntries();
  // The list's tab is open, the item unlocked and not at its limit (affordable or not).
  bool OnOffer(const PurchaseEntry& entry, int state) const;
  MissionPanelController* MissionsWindow() const;
  // A window is shown, or one is still on its way out.
  bool AnyWindowOpen() const;
  void TapLoot();
  void Forget(const ObjectHandle& item);
  void Report(double seconds);
  bool Offered(const Entry& entry, int state) const;

  Definition definition;
  std::unique_ptr<AutoplayStrategy> strategy;
  // What is on offer, refilled at every look, and the units pressed in this second's round.
  mutable AutoplayOffers offers;
  std::vector<const PricedItem*> unitsPressed;
  Input* input = nullptr;
  std::vector<Entry> entries;
  std::vector<ResearchEntry> researchEntries;
  std::vector<PurchaseEntry> purchaseEntries;
  // Every item dropped and not yet picked up or gone; reserved, so a busy field allocates
  // nothing per frame.
  std::vector<ObjectHandle> loot;
  std::size_t nextTap = 0;
  bool fingerDown = false;  // a tap went down last frame and lifts in this one
  bool fingerLifted = false;
  float sinceLastBuy = 0.0f;
  double gameSeconds = 0.0;
  // The welcome window, looked up once (none: the scene has no such window).
  IntroPanelController* intro = nullptr;
  bool introLookedUp = false;
  // The window manager and the skill bar, looked up once each.
  mutable const PanelManager* panelManager = nullptr;
  mutable bool panelManagerLookedUp = false;
  const SkillBarController* skillBar = nullptr;
  bool skillBarLookedUp = false;
  double nextReport = reportIntervalSeconds;
  double nextMissionCheck = missionCheckSeconds;
  int upgradesBought = 0;
  int unitsBought = 0;
  int missionRewardsCollected = 0;
  std::FILE* report = nullptr;
  bool reportFailed = false;
};

}  // namespace redoubt
