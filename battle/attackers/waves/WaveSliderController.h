#pragma once
// The wave display: "Wave N" (a boss wave says so first, an enraged one last) and a bar of the
// wave's kills that eases towards each new value within a fifth of a second.

#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class IntVariable;
class Slider;
class Text;

class WaveSliderController : public Component {
 public:
  struct Definition {
    Text* waveText = nullptr;
    Slider* waveSlider = nullptr;  // 0 to 1
    IntVariable* attackerBoostWave = nullptr;
  };

  WaveSliderController() = default;
  explicit WaveSliderController(const Definition& definition)
      : waveText(definition.waveText), waveSlider(definition.waveSlider), attackerBoostWave(definition.attackerBoostWave) {}

  void OnWaveProgressChanged(const EventParam& param);

  Text* waveText = nullptr;
  Slider* waveSlider = nullptr;
  IntVariable* attackerBoostWave = nullptr;
  float newSliderValue = 0.0f;
  float t = 1.0f;
  std::string waveTextString;
  EventSubscriptions subscriptions;
  EventListener onWaveProgressChangedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
  void Update(float deltaTime) override;
};

}  // namespace redoubt
