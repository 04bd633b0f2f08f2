#pragma once
// The wave display: "Wave N" (a boss wave says so first, an enraged one last) and a bar of the
// wave's kills that eases towards each new value within a fifth of a second. While a boss is
// alive the text stays on the boss's wave, even when kills of others have already started the
// next one; it moves on once the last living boss is gone.

#include <cstdint>
#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class IntVariable;
class SceneObject;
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
  void OnAttackerSpawned(const EventParam& param);
  void OnAttackerGone(const EventParam& param);
  void OnResetGame(const EventParam& param);

  Text* waveText = nullptr;
  Slider* waveSlider = nullptr;
  IntVariable* attackerBoostWave = nullptr;
  float newSliderValue = 0.0f;
  float t = 1.0f;
  std::string waveTextString;
  std::int32_t currentWave = 1;
  std::int32_t bossWave = 0;  // the wave the living bosses came with; 0: none alive
  std::vector<SceneObject*> livingBosses;
  EventSubscriptions subscriptions;
  EventListener onWaveProgressChangedListener;
  EventListener onAttackerSpawnedListener;
  EventListener onAttackerKilledListener;
  EventListener onAttackerDespawnedListener;
  EventListener onResetGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
  void Update(float deltaTime) override;

 private:
  void ShowWaveText();
};

}  // namespace redoubt
