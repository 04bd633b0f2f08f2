/*
 * Keeps the wave text and the kill bar in step with the battle's events. Progress events set the
 * current wave and a new bar target, which Update then approaches frame by frame. Boss spawns and
 * losses maintain livingBosses, and bossWave is nonzero only while that list has entries;
 * ShowWaveText prefers it over currentWave. A game reset drops both, so no boss of the old run
 * holds the text back.
 */
#include "battle/attackers/waves/WaveSliderController.h"

#include <algorithm>
#include <cstdint>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "core/EventParam.h"
#include "platform/SceneObject.h"
#include "core/IntVariable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace redoubt {

void WaveSliderController::OnCreated() {
  subscriptions.Listen<&WaveSliderController::OnWaveProgressChanged>(Event::OnWaveProgressChanged,
                                                                     onWaveProgressChangedListener, this);
  subscriptions.Listen<&WaveSliderController::OnAttackerSpawned>(Event::OnAttackerSpawned, onAttackerSpawnedListener,
                                                                 this);
  // Killed and despawned share one handler; if both arrive for the same object, the second finds
  // it no longer listed and changes nothing.
  subscriptions.Listen<&WaveSliderController::OnAttackerGone>(Event::OnAttackerKilled, onAttackerKilledListener, this);
  subscriptions.Listen<&WaveSliderController::OnAttackerGone>(Event::OnAttackerDespawned, onAttackerDespawnedListener,
                                                              this);
  subscriptions.Listen<&WaveSliderController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void WaveSliderController::ShowWaveText() {
  const std::int32_t wave = bossWave != 0 ? bossWave : currentWave;
  waveTextString = "Wave " + std::to_string(wave);
  // Each fifth wave counts as a boss wave. With the boost value at 12, wave 10 reads "Boss Wave 10
  // Enraged" and wave 13 reads plain "Wave 13".
  if (wave % 5 == 0) waveTextString = "Boss " + waveTextString;
  if (attackerBoostWave && attackerBoostWave->RuntimeValue >= wave) waveTextString += " Enraged";
  if (waveText) waveText->SetText(waveTextString);
}

void WaveSliderController::OnAttackerSpawned(const EventParam& param) {
  auto* const* object = param.TryGet<SceneObject*>(0);
  if (!object || !*object) return;
  const auto* attacker = (*object)->GetComponent<AttackerController>();
  const AttackerData* kind = attacker ? attacker->GetAttackerData() : nullptr;
  if (!kind || kind->Type() != AttackerType::Boss) return;
  // One entry per boss: OnAttackerGone erases a single entry, so a duplicate would keep bossWave
  // set after the boss is gone.
  if (std::find(livingBosses.begin(), livingBosses.end(), *object) != livingBosses.end()) return;
  // Only the first boss of a group fixes the wave; one that joins while another lives does not
  // move it.
  if (livingBosses.empty()) bossWave = currentWave;
  livingBosses.push_back(*object);
}

void WaveSliderController::OnAttackerGone(const EventParam& param) {
  auto* const* object = param.TryGet<SceneObject*>(0);
  if (!object) return;
  // The pointer is only compared, never followed, so objects that are not listed bosses drop out
  // here.
  const auto found = std::find(livingBosses.begin(), livingBosses.end(), *object);
  if (found == livingBosses.end()) return;
  livingBosses.erase(found);
  if (!livingBosses.empty()) return;
  bossWave = 0;
  ShowWaveText();
}

void WaveSliderController::OnResetGame(const EventParam&) {
  livingBosses.clear();
  bossWave = 0;
  ShowWaveText();
}

void WaveSliderController::OnWaveProgressChanged(const EventParam& param) {
  currentWave = param.Get<std::int32_t>(0);
  const std::int32_t size = param.Get<std::int32_t>(2);
  const std::int32_t killed = param.Get<std::int32_t>(3);
  ShowWaveText();
  // An empty wave gives 0 instead of a division by zero; 3 kills of 12 give 0.25.
  newSliderValue = size != 0 ? static_cast<float>(killed) / static_cast<float>(size) : 0.0f;
  t = 0.0f;
}

void WaveSliderController::Update(float deltaTime) {
  if (waveSlider) {
    const float value = waveSlider->Value();
    // The blend starts from the bar's present value, not from a stored start, and lands exactly on
    // the target once t reaches 1. With frames of 0.1 s, t is 0, 0.5 and then 1.
    waveSlider->SetValueWithoutNotify(value + (newSliderValue - value) * std::clamp(t, 0.0f, 1.0f));
  }
  t += deltaTime * 5.0f;
}

}  // namespace redoubt
