#pragma once
// Writes the wave fields of the save record from the shared values when the game is saved.

#include "battle/attackers/waves/WaveValues.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;

class WaveSaveController : public Component {
 public:
  using Definition = WaveValues;

  WaveSaveController() = default;
  explicit WaveSaveController(const Definition& definition) : values(definition) {}

  void OnSaveGame(const EventParam& param);

  WaveValues values;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
};

}  // namespace redoubt
