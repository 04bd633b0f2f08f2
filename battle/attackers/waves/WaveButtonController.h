#pragma once
// The auto-advance switch: on, a completed wave leads to the next number; off, the wave is
// played again. Reaching the stopping wave switches it off by itself.
//
// The control is the "Auto" switch: it shows "on" while auto-advance is on, with the advance
// picture, and "off" with the loop picture while the wave repeats. Every state the controller
// sets on it is set without a change notification, so only the player's own press flips the
// flag, and after the automatic stop the control still follows the flag.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace redoubt {

class BoolVariable;
class EventParam;
class Image;
class IntVariable;
class Toggle;

class WaveButtonController : public Component {
 public:
  struct Definition {
    BoolVariable* waveAutoAdvance = nullptr;
    IntVariable* stoppingWave = nullptr;
    IntVariable* currentWave = nullptr;
    Sprite loopWave;     // shown while the wave repeats (auto-advance off)
    Sprite advanceWave;  // shown while the waves advance
    Image* icon = nullptr;
    Toggle* toggle = nullptr;
  };

  WaveButtonController() = default;
  explicit WaveButtonController(const Definition& definition);

  // The player's action: flips auto-advance and says so.
  void ToggleWaveAutoAdvance();
  void UpdateButtonState();
  void SetIcon();

  // Bus handlers.
  void OnNewWaveStarted(const EventParam& param);
  void OnResetGame(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);

  BoolVariable* waveAutoAdvance = nullptr;
  IntVariable* stoppingWave = nullptr;
  IntVariable* currentWave = nullptr;
  Sprite loopWave;
  Sprite advanceWave;
  Image* icon = nullptr;
  Toggle* toggle = nullptr;
  EventSubscriptions subscriptions;
  EventListener onNewWaveStartedListener;
  EventListener onResetGameListener;
  EventListener onLoadGameFinishedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }

 private:
  bool AutoAdvance() const;
  void AnnounceState() const;
};

}  // namespace redoubt
