#pragma once
// Shows the first minutes' hints one at a time in a strip above the bottom menu's buttons, out
// of the framed battlefield, so a hint never covers the loot. A hint's moment queues it (once:
// one shown is remembered in the settings); the earliest authored of those waiting shows when
// none is up. Hints never pause the battle: they wait while the battle is paused or a window
// is open (the welcome first), count their time only while it runs, and end when the player
// has done what they ask. The options' switch turns them off.

#include <cstdint>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "ui/hints/HintData.h"

namespace redoubt {

class EventParam;
class IntVariable;
class RectTransform;
class SceneObject;
class SettingData;
class Text;

class HintController : public Component {
 public:
  static constexpr const char* bottomMenuBarName = "Bottom Menu Bar";
  // Interface units the strip moves up while the bottom menu is open, to sit above its page.
  static constexpr float bottomMenuPageHeight = 960.0f;

  struct Definition {
    SettingData* settingData = nullptr;  // required: the switch and the hints shown
    std::vector<const HintData*> hints;  // in authored order, the order they take turns in
    SceneObject* box = nullptr;          // the strip, shown only while a hint is up
    Text* text = nullptr;
    IntVariable* attackerBoostWave = nullptr;  // the last enraged wave
    std::int32_t bossWave = 5;                 // every wave of a multiple of it ends with a boss
    const SceneObject* levelUpButton = nullptr;  // shown while a level waits to be collected
  };

  explicit HintController(const Definition& definition);

  // The hint up now, or nullptr; and the hints waiting for their turn.
  const HintData* Current() const { return current; }
  const std::vector<const HintData*>& Waiting() const { return waiting; }

  // Queues the hints of that moment not yet shown (nothing while hints are off).
  void Trigger(HintTrigger trigger);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  bool Done(const HintData& hint) const;
  bool Held() const;
  void Show(const HintData& hint);
  void Finish();
  void PlaceBox();

  void OnLootDropped(const EventParam& param);
  void OnLootPickedUp(const EventParam& param);
  void OnNewWaveStarted(const EventParam& param);
  void OnRedoubtLevelChanged(const EventParam& param);
  void OnResetGame(const EventParam& param);
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnUiWindowOpened(const EventParam& param);
  void OnUiWindowClosed(const EventParam& param);

  SettingData* settingData;
  std::vector<const HintData*> hints;
  SceneObject* box;
  RectTransform* boxRect = nullptr;
  Text* text;
  IntVariable* attackerBoostWave;
  std::int32_t bossWave;
  const SceneObject* levelUpButton;

  std::vector<const HintData*> waiting;
  const HintData* current = nullptr;
  float shownFor = 0.0f;
  bool lootPickedUp = false;  // since the current hint came up
  bool levelGained = false;   // the same
  bool gamePaused = false;
  bool bottomMenuOpen = false;
  bool boxMovedUp = false;
  std::vector<const SceneObject*> openWindows;

  EventSubscriptions subscriptions;
  EventListener onLootDroppedListener;
  EventListener onLootPickedUpListener;
  EventListener onNewWaveStartedListener;
  EventListener onRedoubtLevelChangedListener;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onUiWindowOpenedListener;
  EventListener onUiWindowClosedListener;
};

}  // namespace redoubt
