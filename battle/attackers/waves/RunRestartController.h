#pragma once
// Starts the next run after the Redoubt has fallen, until the prestige window takes this over:
// on the reset it moves the waves to the starting wave (a new maximum is kept as the run's
// record, as the prestige does) and, at the end of that frame, resumes the game as closing the
// window would, so the wave manager starts the new run's first wave.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class IntVariable;

class RunRestartController : public Component {
 public:
  struct Definition {
    IntVariable* currentWave = nullptr;
    IntVariable* maxWaveAtThePrestigeStart = nullptr;
    IntVariable* startingWave = nullptr;
    IntVariable* startingWaveAtThePrestigeStart = nullptr;
  };

  explicit RunRestartController(const Definition& definition) : values(definition) {}

  void OnResetGame(const EventParam& param);

  Definition values;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }

 private:
  TimedRoutine ResumeAtTheEndOfTheFrame();
};

}  // namespace redoubt
