/*
 * Plays the game in a player's place and reports its progress at fixed intervals of game time.
 * Update drives it all: each frame it moves a simulated finger over the dropped loot, and once per
 * buying interval it buys, collects, starts research and uses skills by pressing the game's own
 * buttons. Loot events keep the list of items to tap; Offers lists what is for sale and the
 * strategy picks from it by index. The list entries made by BuildEntries link each pick back to
 * its button. Without autoplay only the reports remain.
 */
#include "app/ScriptedPlayer.h"

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "battle/attackers/loot/PickupController.h"
#include "battle/weapons/skills/SkillBarController.h"
#include "battle/weapons/skills/SkillButtonController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/content/ContentStore.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/PanelManager.h"
#include "ui/menus/IntroPanelController.h"
#include "progression/currency/CurrencyData.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionListItemController.h"
#include "progression/missions/MissionPanelController.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchListItemController.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseListItemController.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "progression/upgrades/UpgradeListItemController.h"

namespace redoubt {

namespace {

// Room for every item a crowded field drops before the first of them is picked up.
constexpr std::size_t kLootReserve = 512;

// A null or an asset of another type reads as 0, so the reports need no checks for content that
// was not found.
double NumberOf(const DataAsset* value) {
  if (const auto* d = dynamic_cast<const DoubleVariable*>(value)) return d->RuntimeValue;
  if (const auto* f = dynamic_cast<const FloatVariable*>(value)) return f->RuntimeValue;
  if (const auto* i = dynamic_cast<const IntVariable*>(value)) return i->RuntimeValue;
  return 0.0;
}

int IntOf(const IntVariable* value) { return value ? value->RuntimeValue : 0; }

// Whole amounts print without a fraction, others with the digits they need.
std::string NumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// The event's first parameter may be missing or hold a null object; both give no handle, and the
// listeners then ignore the event.
std::optional<ObjectHandle> LootOf(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  if (!object || !*object) return std::nullopt;
  return (*object)->Handle();
}

}  // namespace

// Fills in only what the content store can supply. The autoplay flag, strategy name, report path,
// reward buttons, input and missions window stay as the Definition starts them, for the caller to
// set.
ScriptedPlayer::Definition ScriptedPlayer::DefinitionFrom(const ContentStore& content) {
  Definition definition;
  definition.upgradeLists = content.All<UpgradeListData>();
  definition.purchaseMultiplier = content.Find<IntVariable>("purchaseMultiplier");
  definition.currentWave = content.Find<IntVariable>("currentWave");
  definition.redoubtHealth = content.Find<IntVariable>("redoubtHealth");
  definition.attackersKilled = content.FindAsset("Attackers Killed");
  definition.bossesKilled = content.FindAsset("Bosses Killed");
  definition.moneyCollected = content.FindAsset("Money Collected");
  definition.money = content.Find<CurrencyData>("Money");
  definition.redoubtLevel = content.Find<IntVariable>("redoubtLevel");
  definition.medals = content.Find<CurrencyData>("Prestige Medals");
  definition.prestiges = content.Find<IntVariable>("prestigedTimes");
  definition.research = content.All<ResearchData>();
  definition.purchaseLists = content.All<PurchaseListData>();
  return definition;
}

// The parameter is moved into the member of the same name, so the strategy's name has to be read
// through this->definition; the bare name would mean the emptied parameter. It also needs the
// definition member to be declared ahead of strategy, as members are initialised in declaration
// order.
ScriptedPlayer::ScriptedPlayer(Definition definition)
    : definition(std::move(definition)), strategy(MakeAutoplayStrategy(this->definition.strategy)) {
  if (!strategy) {
    Log::Warning("The scripted player knows no strategy \"" + this->definition.strategy + "\"; it buys the cheapest first.");
    strategy = MakeAutoplayStrategy("cheapest");
  }
}

ScriptedPlayer::~ScriptedPlayer() {
  if (report) std::fclose(report);
}

void ScriptedPlayer::OnCreated() {
  input = definition.input ? definition.input : &Input::Current();
  loot.reserve(kLootReserve);
  subscriptions.Listen<&ScriptedPlayer::OnLootDropped>(Event::OnLootDropped, onLootDroppedListener, this);
  subscriptions.Listen<&ScriptedPlayer::OnLootPickedUp>(Event::OnLootPickedUp, onLootPickedUpListener, this);
  subscriptions.Listen<&ScriptedPlayer::OnLootDespawned>(Event::OnLootDespawned, onLootDespawnedListener, this);
  if (definition.autoplay) {
    BuildEntries();
    Log::Info("Scripted player spends by the strategy " + std::string(strategy->Name()) + ".");
  }
  if (!definition.reportPath.empty()) {
    report = std::fopen(definition.reportPath.c_str(), "w");
    // The header is flushed at once so an unwritable report shows before the run begins. A null
    // report is what Report checks later, so the log lines go on without the file.
    if (!report || std::fprintf(report, "%s\n", reportHeader) < 0 || std::fflush(report) != 0) {
      Log::Error("The report " + definition.reportPath + " cannot be written (" + std::strerror(errno) +
                 "); the run goes on without it.");
      if (report) std::fclose(report);
      report = nullptr;
      reportFailed = true;
    }
  }
}

void ScriptedPlayer::OnEnabled() { subscriptions.StartListening(); }

void ScriptedPlayer::OnDisabled() {
  subscriptions.StopListening();
  // A tap never stays held on the pointer after the player has gone.
  if (fingerDown) {
    input->pointerWentDown = false;
    input->pointerPressed = false;
    fingerDown = false;
  }
  if (fingerLifted) {
    input->pointerWentUp = false;
    fingerLifted = false;
  }
}

void ScriptedPlayer::OnDestroyed() {
  if (report) std::fclose(report);
  report = nullptr;
}

// Makes one child object with a button and a list controller for every upgrade, unit and research
// item, whether unlocked or not. What is open to the player is decided later, on each look at the
// offers, so an item unlocked during the run needs no new entry.
void ScriptedPlayer::BuildEntries() {
  // Hidden entries hear nothing and refresh only when shown, so a currency change costs the
  // player nothing; an entry is shown just for the press that buys through it.
  for (UpgradeListData* list : definition.upgradeLists) {
    if (!list) continue;
    for (UpgradeGroupData* group : list->upgradeGroups) {
      if (!group) continue;
      for (UpgradeData* upgrade : group->upgrades) {
        if (!upgrade) continue;
        SceneObject& object = GetScene().CreateObject("Upgrade Entry " + upgrade->Name(), &Object());
        // Made inactive before the components are added, so they do not start out on a visible
        // entry.
        object.SetActive(false);
        auto& button = object.AddComponent<Button>();
        auto& controller = object.AddComponent<UpgradeListItemController>(UpgradeListItemController::Definition{
            .entry = {.purchaseMultiplier = definition.purchaseMultiplier}, .upgradeButton = &button});
        controller.SetData(upgrade);
        entries.push_back({list, upgrade, &object, &controller, &button});
      }
    }
  }
  for (PurchaseListData* list : definition.purchaseLists) {
    if (!list) continue;
    for (PurchaseGroupData* group : list->purchaseGroups) {
      if (!group) continue;
      for (PurchaseData* item : group->purchases) {
        if (!item) continue;
        SceneObject& object = GetScene().CreateObject("Purchase Entry " + item->Name(), &Object());
        object.SetActive(false);
        auto& button = object.AddComponent<Button>();
        auto& controller = object.AddComponent<PurchaseListItemController>(PurchaseListItemController::Definition{
            .entry = {.purchaseMultiplier = definition.purchaseMultiplier}, .purchaseButtoon = &button});
        controller.SetData(item);
        purchaseEntries.push_back({list, item, &object, &controller, &button});
      }
    }
  }
  for (ResearchData* item : definition.research) {
    if (!item) continue;
    SceneObject& object = GetScene().CreateObject("Research Entry " + item->Name(), &Object());
    object.SetActive(false);
    auto& button = object.AddComponent<Button>();
    object
        .AddComponent<ResearchListItemController>(ResearchListItemController::Definition{
            .entry = {.purchaseMultiplier = definition.purchaseMultiplier}, .researchButton = &button})
        .SetData(item);
    researchEntries.push_back({item, &object, &button});
  }
  // No offer list can outgrow its entries, so this room is enough for the whole run.
  offers.upgrades.reserve(entries.size());
  offers.units.reserve(purchaseEntries.size());
  offers.research.reserve(researchEntries.size());
  unitsPressed.reserve(purchaseEntries.size());
}

void ScriptedPlayer::OnLootDropped(const EventParam& param) {
  const std::optional<ObjectHandle> item = LootOf(param);
  if (!item) return;
  // A pooled item comes back as a new drop; a reset returns loot to the pool without a word.
  for (const ObjectHandle& known : loot) {
    if (known == *item) return;
  }
  loot.push_back(*item);
}

void ScriptedPlayer::OnLootPickedUp(const EventParam& param) {
  if (const std::optional<ObjectHandle> item = LootOf(param)) Forget(*item);
}

void ScriptedPlayer::OnLootDespawned(const EventParam& param) {
  if (const std::optional<ObjectHandle> item = LootOf(param)) Forget(*item);
}

// The last item takes the place of the removed one, so nothing is shifted but the order of the
// list changes. An item that is not listed is ignored, which happens when TapLoot has already
// dropped it.
void ScriptedPlayer::Forget(const ObjectHandle& item) {
  for (std::size_t i = 0; i < loot.size(); ++i) {
    if (loot[i] == item) {
      loot[i] = loot.back();
      loot.pop_back();
      return;
    }
  }
}

// Time moves first, so purchases and reports in this frame see the new game time. Reports come
// last and therefore include what was bought in the same frame.
void ScriptedPlayer::Update(float deltaTime) {
  gameSeconds += deltaTime;
  if (definition.autoplay) {
    // The welcome of a new game is read and closed at once.
    if (!introLookedUp) {
      intro = GetScene().FindComponent<IntroPanelController>();
      introLookedUp = true;
    }
    if (intro && intro->Shown() && intro->closeButton) intro->closeButton->Press();
    TapLoot();
    sinceLastBuy += deltaTime;
    // Sixty frames of 1/60 s add up to a hair below a second in single precision.
    if (sinceLastBuy >= buyIntervalSeconds - 1e-4f) {
      // The interval is subtracted and not set to zero, so the remainder counts towards the next
      // round: with an interval of 1 s, 1.02 s leaves 0.02 s. A very long frame still gives one
      // round, and the surplus brings the next one forward.
      sinceLastBuy -= buyIntervalSeconds;
      // Units come before upgrades and research, so they have the first call on a currency they
      // share.
      BuyUnits();
      BuyUpgrade();
      CollectLevels();
      CollectRewards();
      StartResearch();
      UseReadySkills();
      const MissionPanelController* missions = MissionsWindow();
      // The menu's new-reward icon asks for a visit at once; without it the window is still opened
      // each time the check interval has passed.
      const bool rewardReady = missions && missions->newIconMenuPanel && missions->newIconMenuPanel->ActiveSelf();
      // One window at a time, as a player's hands would: a window opened over another that is
      // still closing would leave that one hanging open behind it.
      if ((rewardReady || gameSeconds >= nextMissionCheck) && !AnyWindowOpen()) {
        nextMissionCheck = gameSeconds + missionCheckSeconds;
        CollectMissions();
      }
    }
  }
  // Each row carries the time it was due, not the frame's own time. With rows due every 10 s from
  // 10 s on, a frame that jumps from 9 s to 31 s writes rows for 10, 20 and 30, all with the
  // values of now. The small margin lets a clock that is a rounding error short still count.
  while (gameSeconds + 1e-6 >= nextReport) {
    Report(nextReport);
    nextReport += reportIntervalSeconds;
  }
}

// One tap takes two frames. The first sets the pointer down on an item, the second lifts it, and
// the third clears the lift and may touch the next item in the same call. Each went-down or
// went-up flag thus stands for one frame, as a real pointer's would.
void ScriptedPlayer::TapLoot() {
  if (fingerLifted) {
    input->pointerWentUp = false;
    fingerLifted = false;
  }
  if (fingerDown) {
    // The finger lifts the frame after it touched, as a tap does.
    input->pointerWentDown = false;
    input->pointerPressed = false;
    input->pointerWentUp = true;
    fingerDown = false;
    fingerLifted = true;
    return;
  }
  while (!loot.empty()) {
    // Removals can leave the index at or past the end, so it starts again at the first item.
    if (nextTap >= loot.size()) nextTap = 0;
    // The handle is resolved anew for each tap, because the item may have gone since it was
    // dropped.
    SceneObject* item = loot[nextTap].Get();
    const PickupController* pickup = item ? item->GetComponent<PickupController>() : nullptr;
    if (!item || !item->ActiveInHierarchy() || item->IsDestroyRequested() || !item->CompareTag("Drop") ||
        (pickup && pickup->pickedUp)) {
      // The last item moves into this slot and nextTap stays put, so the moved item is looked at
      // next. The list shrinks on each such pass, so the loop ends.
      loot[nextTap] = loot.back();
      loot.pop_back();
      continue;
    }
    // Taps go round the items, so one the tap keeps missing never holds up the others.
    ++nextTap;
    // The touch is placed in the world and marked as not over the interface, so it reaches the
    // loot. The item stays listed until its pick-up or despawn event, which means a missed one is
    // tried again on a later round.
    input->pointerWorldPosition = item->Position().XY();
    input->pointerOverUi = false;
    input->pointerWentDown = true;
    input->pointerPressed = true;
    fingerDown = true;
    return;
  }
}

// Rebuilds one shared set of offers and returns a reference to it, so each call overwrites what an
// earlier caller still holds. An index picked by the strategy is good only until the next call.
const AutoplayOffers& ScriptedPlayer::Offers() const {
  const int state = definition.purchaseMultiplier ? definition.purchaseMultiplier->RuntimeValue : 0;
  // Refilled in place: its lists keep their room, so a look at the shelves allocates nothing.
  offers.money = definition.money;
  offers.upgrades.clear();
  offers.units.clear();
  offers.research.clear();
  // A price without a currency, or a currency without a value, counts as nothing held.
  const auto held = [](const PricedItem& item) {
    const DoubleVariable* amount = item.Currency() ? item.Currency()->Value() : nullptr;
    return amount ? amount->RuntimeValue : 0.0;
  };
  for (const Entry& entry : entries) {
    if (!Offered(entry, state)) continue;
    const UpgradeData& upgrade = *entry.upgrade;
    offers.upgrades.push_back({&upgrade, upgrade.CalculateCost(state), upgrade.GetPossibleBuys(state), held(upgrade),
                               entry.controller->EnoughCurrency()});
  }
  for (const PurchaseEntry& entry : purchaseEntries) {
    if (!OnOffer(entry, state)) continue;
    const PurchaseData& item = *entry.item;
    offers.units.push_back(
        {&item, item.CalculateCost(state), item.GetPossibleBuys(state), held(item), entry.controller->EnoughCurrency()});
  }
  for (const ResearchData* item : definition.research) {
    // Research under way is left out, so the strategy cannot pick an item that is already running.
    if (!item || item->researchInProgress || !item->Unlocked() || item->AtMaxLevel() || !item->Currency()) continue;
    const double cost = item->CalculateCost(state);
    // Written as a negated comparison so that a cost that is not a number is turned away along
    // with zero and negative ones.
    if (!item->Currency()->Value() || !(cost > 0.0)) continue;
    offers.research.push_back(
        {item, cost, item->CalculatePossiblePurchases(state), held(*item), held(*item) >= cost});
  }
  return offers;
}

bool ScriptedPlayer::BuyUpgrade() {
  // Called for its effect: it refills offers, which the strategy and the lookup below both read.
  Offers();
  const std::optional<std::size_t> pick = strategy->PickUpgrade(offers);
  if (!pick) return false;
  const Entry* chosen = nullptr;
  // Offers hold only what is open, so their indexes differ from those of entries. With A, B and C
  // as entries and B locked, the offers are A and C; pick 1 means C, which is entries[2]. The
  // item's address links the two.
  for (const Entry& entry : entries) {
    if (entry.upgrade == offers.upgrades[*pick].item) chosen = &entry;
  }
  if (!chosen) return false;
  const int before = chosen->upgrade->Level;
  chosen->object->SetActive(true);
  chosen->button->Press();
  chosen->object->SetActive(false);
  // The level tells whether the press bought anything. An unchanged level returns false and is not
  // counted.
  if (chosen->upgrade->Level == before) return false;
  ++upgradesBought;
  Log::Info("Scripted player bought " + chosen->upgrade->Label() + " (level " + std::to_string(chosen->upgrade->Level) +
            ").");
  return true;
}

bool ScriptedPlayer::Offered(const Entry& entry, int state) const {
  // The list's tab must be open to the player, and the upgrade itself unlocked.
  if (entry.list->featureUnlockData && !entry.list->featureUnlockData->unlocked) return false;
  const UpgradeData& upgrade = *entry.upgrade;
  // Asks whether the number of levels the multiplier would buy still fits, not just one level.
  return upgrade.Unlocked() && !upgrade.AtMaxLevel() && upgrade.CanAddLevel(upgrade.GetPossibleBuys(state));
}

bool ScriptedPlayer::OnOffer(const PurchaseEntry& entry, int state) const {
  if (entry.list->featureUnlockData && !entry.list->featureUnlockData->unlocked) return false;
  const PurchaseData& item = *entry.item;
  return item.Unlocked() && !item.AtMaxLevel() && item.CanAddLevel(item.GetPossibleBuys(state));
}

// Returns how many units were added, which can be more than the number of presses when the
// multiplier buys several at once.
int ScriptedPlayer::BuyUnits() {
  int bought = 0;
  // Each unit is pressed at most once a round; the strategy is asked again after every press.
  std::vector<const PricedItem*>& pressed = unitsPressed;
  pressed.clear();
  // Each pass presses a unit not pressed before, so as many passes as there are entries are
  // enough, and the loop ends even if no press buys anything.
  for (std::size_t round = 0; round < purchaseEntries.size(); ++round) {
    Offers();
    // Offers brings back every open unit, so those already pressed are taken out again before the
    // strategy picks. The index it returns belongs to this shortened list.
    std::erase_if(offers.units, [&pressed](const AutoplayOffer& unit) {
      return std::find(pressed.begin(), pressed.end(), unit.item) != pressed.end();
    });
    const std::optional<std::size_t> pick = strategy->PickUnit(offers);
    if (!pick) break;
    const PurchaseEntry* chosen = nullptr;
    for (const PurchaseEntry& entry : purchaseEntries) {
      if (entry.item == offers.units[*pick].item) chosen = &entry;
    }
    if (!chosen) break;
    // Noted before the press, so a unit whose button refuses is not tried again in this round.
    pressed.push_back(chosen->item);
    const int before = chosen->item->Owned();
    chosen->object->SetActive(true);
    chosen->button->Press();
    chosen->object->SetActive(false);
    const int added = chosen->item->Owned() - before;
    if (added <= 0) continue;
    bought += added;
    Log::Info("Scripted player bought " + chosen->item->Label() + " at " + NumberText(std::floor(gameSeconds)) +
              " s (" + std::to_string(chosen->item->Owned()) + " owned).");
  }
  unitsBought += bought;
  return bought;
}

// Refills the shared offers as well, so a pick made earlier must not be used after this call.
bool ScriptedPlayer::SavingForAUnit() const { return SavesForAUnit(Offers()); }

int ScriptedPlayer::UnitsOwned() const {
  int owned = 0;
  for (const PurchaseListData* list : definition.purchaseLists) {
    if (!list) continue;
    for (const PurchaseGroupData* group : list->purchaseGroups) {
      if (!group) continue;
      // Counts units of locked lists and items too, unlike the offers.
      for (const PurchaseData* item : group->purchases) owned += item ? item->Owned() : 0;
    }
  }
  return owned;
}

void ScriptedPlayer::CollectLevels() {
  const RewardButtons& buttons = definition.rewardButtons;
  // Level Up opens the level-up window, which shows at once when no other window is up.
  if (buttons.levelUp && !AnyWindowOpen()) buttons.levelUp->Press();
  // The window shows the every-level button only while more than one level waits.
  if (buttons.levelUpCollectAll && buttons.levelUpCollectAll->Press()) return;
  // Reached when the every-level button is missing or took no press, so a single waiting level is
  // collected here.
  if (buttons.levelUpCollect) buttons.levelUpCollect->Press();
}

void ScriptedPlayer::CollectRewards() {
  const RewardButtons& buttons = definition.rewardButtons;
  if (buttons.offlineCollect) buttons.offlineCollect->Press();
  if (buttons.prestigeCollect) buttons.prestigeCollect->Press();
}

bool ScriptedPlayer::StartResearch() {
  // The entry's button starts as many levels as the menu's multiplier says, so it is priced so.
  Offers();
  const std::optional<std::size_t> pick = strategy->PickResearch(offers);
  if (!pick) return false;
  // Offers puts nothing but ResearchData into the research list, which is what makes this cast
  // from the common priced item valid.
  const auto* chosen = static_cast<const ResearchData*>(offers.research[*pick].item);
  Log::Info("Scripted player started research " + chosen->Label() + " (level " + std::to_string(chosen->Owned() + 1) +
            ").");
  for (const ResearchEntry& entry : researchEntries) {
    if (entry.research != chosen) continue;
    entry.object->SetActive(true);
    const bool pressed = entry.button->Press();
    entry.object->SetActive(false);
    // The result is the button's own answer; no level is compared here as it is for an upgrade.
    return pressed;
  }
  return false;
}

namespace {

// The first listed entry whose mission waits to be collected and whose collect button takes a
// press; collecting rebuilds the list, so the search starts again after every collection.
MissionListItemController* FinishedEntry(const std::vector<SceneObject*>& entries) {
  for (SceneObject* entry : entries) {
    // Entries on their way out may still stand in the list after a rebuild, so they are passed
    // over.
    if (!entry || entry->IsDestroyRequested() || !entry->ActiveInHierarchy()) continue;
    auto* item = entry->GetComponent<MissionListItemController>();
    if (item && item->missionData && item->missionData->GetMissionStatus() == MissionStatus::Finished &&
        item->collectRewardButton && item->collectRewardButton->TakesInput()) {
      return item;
    }
  }
  return nullptr;
}

}  // namespace

int ScriptedPlayer::UseReadySkills() {
  // Skills are held back while a window is open or no object tagged Attacker is in the scene, so
  // none is spent on an empty field.
  if (AnyWindowOpen() || !GetScene().FindWithTag("Attacker")) return 0;
  if (!skillBarLookedUp) {
    skillBar = GetScene().FindComponent<SkillBarController>();
    skillBarLookedUp = true;
  }
  const SkillBarController* bar = skillBar;
  if (!bar) return 0;
  int used = 0;
  // Every skill that takes a press is used in the same round, not just the first.
  for (SceneObject* child : bar->Object().Children()) {
    const auto* skill = child->GetComponent<SkillButtonController>();
    // A hidden button (its skill not unlocked yet) or one still counting takes no press.
    if (skill && skill->skillButton && skill->skillButton->Press()) ++used;
  }
  return used;
}

bool ScriptedPlayer::AnyWindowOpen() const {
  // The window manager and the skill bar stand for the scene's whole life: looked up once.
  if (!panelManagerLookedUp) {
    // A failed search is remembered as well: without a manager the scene is not searched again,
    // and the answer is then that no window is open.
    panelManager = GetScene().FindComponent<PanelManager>();
    panelManagerLookedUp = true;
  }
  return panelManager && !panelManager->PanelQueue().empty();
}

MissionPanelController* ScriptedPlayer::MissionsWindow() const {
  // The window's content is closed (inactive) between visits; its root stays.
  const SceneObject* root = definition.missionsWindow;
  return root ? root->GetComponentInChildren<MissionPanelController>() : nullptr;
}

// Opens the missions window, empties the daily tab, claims the all-daily bonus, empties the
// lifetime tab and closes the window again. Update calls it only when no other window is open.
// Returns the number of rewards taken, with the bonus counted as one.
int ScriptedPlayer::CollectMissions() {
  MissionPanelController* panel = MissionsWindow();
  if (!panel) return 0;
  int collected = 0;
  // The list is taken by reference because a collection rebuilds it; a copy would go on pointing
  // at the old entries.
  const auto collectTab = [&](const std::vector<SceneObject*>& entries) {
    // Each collection takes one entry off the list for good, so this ends.
    while (MissionListItemController* item = FinishedEntry(entries)) {
      // The label is copied before the press, since the entry may be gone once the list has been
      // rebuilt.
      const std::string label = item->missionData->Label();
      // A refused press leaves the same entry first in the search, so without this break the loop
      // would not end.
      if (!item->collectRewardButton->Press()) break;
      Log::Info("Scripted player collected the mission " + label + ".");
      ++collected;
    }
  };
  panel->OpenPanel();
  collectTab(panel->dailyMissionListItems);
  // Tried after the daily tab, so dailies collected just above can make the bonus claimable in the
  // same visit.
  if (panel->dailyMissionsCompleteRewardPanel && panel->dailyMissionsCompleteRewardPanel->ActiveInHierarchy() &&
      panel->claimButton && panel->claimButton->Press()) {
    Log::Info("Scripted player collected the all-daily mission bonus.");
    ++collected;
  }
  // The second tab holds the lifetime missions; a tap on it turns it on.
  if (panel->tabButtons.size() > 1 && panel->tabButtons[1]) {
    Toggle& lifetimeTab = *panel->tabButtons[1];
    // The tab is pressed only when it is not already on, and its list is read only once it is on.
    if (lifetimeTab.IsOn() || lifetimeTab.Press()) collectTab(panel->lifetimeMissionListItems);
  }
  // Closed even when nothing was collected: an open window would hold back the skills and the next
  // visit.
  if (panel->closeButton) panel->closeButton->Press();
  missionRewardsCollected += collected;
  return collected;
}

int ScriptedPlayer::ResearchLevels() const {
  int levels = 0;
  for (const ResearchData* item : definition.research) levels += item ? item->Owned() : 0;
  return levels;
}

// Kills are attackers and bosses added together, as they are counted apart: 120 and 3 print as
// 123. Money is shortened for reading here, while the report row keeps its digits.
std::string ScriptedPlayer::ProgressLine(double seconds) const {
  return "Progress at " + NumberText(seconds) + " s: wave " + std::to_string(IntOf(definition.currentWave)) + ", " +
         NumberText(NumberOf(definition.attackersKilled) + NumberOf(definition.bossesKilled)) + " kills, money " +
         NumberFormatter::FormatBigNumber(definition.money ? NumberOf(definition.money->Value()) : 0.0, false) +
         ", Redoubt health " +
         std::to_string(IntOf(definition.redoubtHealth)) + ", " + std::to_string(upgradesBought) +
         " upgrades bought, level " + std::to_string(IntOf(definition.redoubtLevel)) + ", medals " +
         NumberText(definition.medals ? NumberOf(definition.medals->Value()) : 0.0) + ", " +
         std::to_string(IntOf(definition.prestiges)) + " falls, " + std::to_string(ResearchLevels()) +
         " research levels, " + std::to_string(UnitsOwned()) + " units.";
}

// The values must stay in the column order of reportHeader, which is written once when the report
// is opened; a new column has to be added in both places. Money is printed as a plain number so
// that tables can calculate with it.
std::string ScriptedPlayer::ReportRow(double seconds) const {
  return NumberText(seconds) + "," + std::to_string(IntOf(definition.currentWave)) + "," +
         NumberText(NumberOf(definition.attackersKilled) + NumberOf(definition.bossesKilled)) + "," +
         NumberText(definition.money ? NumberOf(definition.money->Value()) : 0.0) + "," +
         std::to_string(IntOf(definition.redoubtHealth)) + "," + std::to_string(upgradesBought) + "," +
         std::to_string(IntOf(definition.redoubtLevel)) + "," +
         NumberText(definition.medals ? NumberOf(definition.medals->Value()) : 0.0) + "," +
         std::to_string(IntOf(definition.prestiges)) + "," + std::to_string(ResearchLevels()) + "," +
         std::to_string(UnitsOwned()) + "," +
         NumberText(NumberOf(definition.moneyCollected));
}

// The log line comes first, so progress is still shown when there is no report file.
void ScriptedPlayer::Report(double seconds) {
  Log::Info(ProgressLine(seconds));
  if (!report) return;
  const std::string row = ReportRow(seconds) + "\n";
  // Flushed after each row, so a run that is cut short keeps the rows written so far. After a
  // failure report is null, and the error is therefore logged once and not at every interval.
  if (std::fputs(row.c_str(), report) < 0 || std::fflush(report) != 0) {
    Log::Error("The report " + definition.reportPath + " cannot be written (" + std::strerror(errno) +
               "); the run goes on without it.");
    std::fclose(report);
    report = nullptr;
    reportFailed = true;
  }
}

}  // namespace redoubt
