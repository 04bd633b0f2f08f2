/*
 * Runs a queue of one-time hints fed by game events. The event handlers record what happened or
 * queue hints through Trigger, and Update does the rest in a fixed order: it ends the current
 * hint, drops waiting ones already fulfilled, shows the next and places the strip. Pauses and open
 * windows hold the current hint back without ending it.
 */
#include "ui/hints/HintController.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/upgrades/UpgradeData.h"
#include "session/SettingData.h"

namespace redoubt {

HintController::HintController(const Definition& definition)
    : settingData(definition.settingData),
      hints(definition.hints),
      box(definition.box),
      text(definition.text),
      attackerBoostWave(definition.attackerBoostWave),
      bossWave(definition.bossWave),
      levelUpButton(definition.levelUpButton) {}

void HintController::OnCreated() {
  subscriptions.Listen<&HintController::OnLootDropped>(Event::OnLootDropped, onLootDroppedListener, this);
  subscriptions.Listen<&HintController::OnLootPickedUp>(Event::OnLootPickedUp, onLootPickedUpListener, this);
  subscriptions.Listen<&HintController::OnNewWaveStarted>(Event::OnNewWaveStarted, onNewWaveStartedListener, this);
  subscriptions.Listen<&HintController::OnRedoubtLevelChanged>(Event::OnRedoubtLevelChanged,
                                                               onRedoubtLevelChangedListener, this);
  subscriptions.Listen<&HintController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&HintController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&HintController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&HintController::OnUiWindowOpened>(Event::OnUiWindowOpened, onUiWindowOpenedListener, this);
  subscriptions.Listen<&HintController::OnUiWindowClosed>(Event::OnUiWindowClosed, onUiWindowClosedListener, this);
  // The strip stays hidden until PlaceBox finds a hint to show.
  if (box) box->SetActive(false);
}

void HintController::OnEnabled() { subscriptions.StartListening(); }

void HintController::OnDisabled() { subscriptions.StopListening(); }

void HintController::Trigger(HintTrigger trigger) {
  if (!settingData || !settingData->Hints()) return;
  for (const HintData* hint : hints) {
    // A hint that is up, shown before or already queued is skipped, so callers may trigger the
    // same moment as often as they like.
    if (hint->trigger != trigger || hint == current || settingData->HintShown(hint->Name())) continue;
    if (std::find(waiting.begin(), waiting.end(), hint) != waiting.end()) continue;
    waiting.push_back(hint);
  }
}

// The pickup and level flags count only for the hint that is up, because Show clears them. An
// upgrade's level can be read at any time, so a waiting hint may be done before it is ever shown.
bool HintController::Done(const HintData& hint) const {
  switch (hint.goal) {
    case HintGoal::LootPickedUp:
      return &hint == current && lootPickedUp;
    case HintGoal::LevelGained:
      return &hint == current && levelGained;
    case HintGoal::UpgradeBought:
      return hint.upgrade && hint.upgrade->Level > 0;
    case HintGoal::None:
      break;
  }
  return false;
}

// The open bottom menu does not count here: it moves the strip instead of holding the hint.
bool HintController::Held() const { return gamePaused || !openWindows.empty(); }

void HintController::Show(const HintData& hint) {
  current = &hint;
  shownFor = 0.0f;
  // Cleared so that only a pickup or level after this moment ends the hint.
  lootPickedUp = false;
  levelGained = false;
  if (text) text->SetText(hint.text);
  Log::Info("Hint: " + hint.text);
  // Marked as the hint comes up, not when it ends, so one cut short does not return.
  settingData->MarkHintShown(hint.Name());
  EventManager::TriggerEvent(Event::OnSaveSettings);
}

void HintController::Finish() {
  current = nullptr;
  if (box) box->SetActive(false);
}

void HintController::PlaceBox() {
  if (!box) return;
  // The layout gives the strip its box in the window; it moves above the bottom menu's page
  // while that is open, so the hint stays readable there too.
  // The strip's box is kept once found: the window's layout gives it one after the scene is built.
  if (!boxRect) boxRect = box->GetComponent<RectTransform>();
  // The shift is relative, so boxMovedUp lets it happen once per change. A top offset of -100
  // becomes -1060 when the menu opens and -100 again when it closes; moving both offsets alike
  // keeps the strip's height.
  if (RectTransform* rect = boxRect; rect && boxMovedUp != bottomMenuOpen) {
    const float shift = bottomMenuOpen ? -bottomMenuPageHeight : bottomMenuPageHeight;
    rect->offsetMin.y += shift;
    rect->offsetMax.y += shift;
    boxMovedUp = bottomMenuOpen;
  }
  // A held hint is only hidden: current and shownFor stay, and it comes back with its remaining
  // time.
  const bool shown = current != nullptr && !Held();
  if (box->ActiveSelf() != shown) box->SetActive(shown);
}

void HintController::Update(float deltaTime) {
  if (!settingData || !settingData->Hints()) {
    waiting.clear();
    if (current) Finish();
    return;
  }
  // Checked on every update; Trigger's duplicate test keeps the queue from growing.
  if (levelUpButton && levelUpButton->ActiveInHierarchy()) Trigger(HintTrigger::LevelUp);
  // The goal is tested even while held, so a hint fulfilled during a pause ends there.
  if (current && Done(*current)) Finish();
  if (current && !Held()) {
    shownFor += deltaTime;
    if (shownFor >= current->seconds) Finish();
  }
  // What the player already did needs no hint.
  std::erase_if(waiting, [this](const HintData* hint) { return Done(*hint); });
  if (!current && !Held() && !waiting.empty()) {
    // The earliest authored of those waiting, so the first steps come first.
    const auto next = std::min_element(waiting.begin(), waiting.end(), [this](const HintData* a, const HintData* b) {
      return std::find(hints.begin(), hints.end(), a) < std::find(hints.begin(), hints.end(), b);
    });
    // The pointer is copied first because erase invalidates the iterator.
    const HintData* hint = *next;
    waiting.erase(next);
    Show(*hint);
  }
  PlaceBox();
}

void HintController::OnLootDropped(const EventParam&) { Trigger(HintTrigger::LootDropped); }

void HintController::OnLootPickedUp(const EventParam&) {
  // The next Update ends a current hint with this goal and can show the hint queued here in the
  // same pass.
  lootPickedUp = true;
  Trigger(HintTrigger::LootPickedUp);
}

void HintController::OnNewWaveStarted(const EventParam& param) {
  const auto* wave = param.TryGet<std::int32_t>(0);
  if (!wave) return;
  if (attackerBoostWave && *wave <= attackerBoostWave->RuntimeValue) Trigger(HintTrigger::EnragedWave);
  // With bossWave 5 this matches waves 5, 10 and 15; the test above zero also prevents a division
  // by zero.
  if (bossWave > 0 && *wave % bossWave == 0) Trigger(HintTrigger::BossWave);
}

void HintController::OnRedoubtLevelChanged(const EventParam& param) {
  // A run's reset sets the level back to 1, which is no level-up.
  const auto* level = param.TryGet<std::int32_t>(0);
  if (level && *level > 1) levelGained = true;
}

void HintController::OnResetGame(const EventParam&) { Trigger(HintTrigger::Fall); }

void HintController::OnGamePaused(const EventParam&) { gamePaused = true; }

void HintController::OnGameResumed(const EventParam&) { gamePaused = false; }

void HintController::OnUiWindowOpened(const EventParam& param) {
  const auto* window = param.TryGet<SceneObject*>(0);
  if (!window || !*window) return;
  if ((*window)->Name() == bottomMenuBarName) {
    bottomMenuOpen = true;
    return;
  }
  // Kept without duplicates; the pointers are only compared, so a close event removes the window
  // by identity.
  if (std::find(openWindows.begin(), openWindows.end(), *window) == openWindows.end()) openWindows.push_back(*window);
}

void HintController::OnUiWindowClosed(const EventParam& param) {
  const auto* window = param.TryGet<SceneObject*>(0);
  if (!window || !*window) return;
  if ((*window)->Name() == bottomMenuBarName) {
    bottomMenuOpen = false;
    return;
  }
  std::erase(openWindows, *window);
}

}  // namespace redoubt
