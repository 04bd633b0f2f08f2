#pragma once
// The starting and stopping wave settings: steps of one and five within what the highest wave
// ever reached allows. A run can start above wave 1 only once wave 101 has been reached; the
// stopping wave (0 = never) can be any wave reached so far.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class Button;
class EventParam;
class IntVariable;
class Text;

class WaveSettingPanelController : public Component {
 public:
  struct Buttons {
    Button* minusOne = nullptr;
    Button* minusFive = nullptr;
    Button* plusOne = nullptr;
    Button* plusFive = nullptr;
  };

  struct Definition {
    IntVariable* startingWave = nullptr;
    IntVariable* stoppingWave = nullptr;
    IntVariable* maxWaveReachedAllTime = nullptr;
    Text* startingWaveText = nullptr;
    Text* stoppingWaveText = nullptr;
    Buttons startingWaveButtons;
    Buttons stoppingWaveButtons;
  };

  WaveSettingPanelController() = default;
  explicit WaveSettingPanelController(const Definition& definition);

  void OpenPanel();
  // A step of k (negative: down) of each setting; one that leaves the range does nothing.
  void ChangeStartingWave(int k);
  void ChangeStoppingWave(int k);
  void Refresh();

  // Bus handlers.
  void OnNewWaveStarted(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);

  IntVariable* startingWave = nullptr;
  IntVariable* stoppingWave = nullptr;
  IntVariable* maxWaveReachedAllTime = nullptr;
  Text* startingWaveText = nullptr;
  Text* stoppingWaveText = nullptr;
  Buttons startingWaveButtons;
  Buttons stoppingWaveButtons;
  EventSubscriptions subscriptions;
  EventListener onNewWaveStartedListener;
  EventListener onLoadGameFinishedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }

 private:
  int MaxReached() const;
};

}  // namespace redoubt
