/*
 * Shows the wave's name and kill bar: the progress event sets the text and a target value, and the
 * per-frame update moves the bar towards that target.
 */
#include "battle/attackers/waves/WaveSliderController.h"

#include <algorithm>
#include <cstdint>

#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace redoubt {

void WaveSliderController::OnCreated() {
  subscriptions.Listen<&WaveSliderController::OnWaveProgressChanged>(Event::OnWaveProgressChanged,
                                                                     onWaveProgressChangedListener, this);
}

void WaveSliderController::OnWaveProgressChanged(const EventParam& param) {
  const std::int32_t wave = param.Get<std::int32_t>(0);
  const std::int32_t size = param.Get<std::int32_t>(2);
  const std::int32_t killed = param.Get<std::int32_t>(3);
  waveTextString = "Wave " + std::to_string(wave);
  // Wave 10 becomes "Boss Wave 10", with " Enraged" added while the boost wave is 10 or more.
  if (wave % 5 == 0) waveTextString = "Boss " + waveTextString;
  if (attackerBoostWave && attackerBoostWave->RuntimeValue >= wave) waveTextString += " Enraged";
  if (waveText) waveText->SetText(waveTextString);
  // A wave of size 0 shows an empty bar instead of dividing by zero.
  newSliderValue = size != 0 ? static_cast<float>(killed) / static_cast<float>(size) : 0.0f;
  t = 0.0f;
}

void WaveSliderController::Update(float deltaTime) {
  if (waveSlider) {
    const float value = waveSlider->Value();
    // Each frame closes a share t of the remaining gap, so from t = 1 the bar sits exactly on the
    // target. With frames of 0.05 s, a move from 0 to 0.4 passes 0, 0.1, 0.25 and 0.3625 before it
    // lands.
    waveSlider->SetValueWithoutNotify(value + (newSliderValue - value) * std::clamp(t, 0.0f, 1.0f));
  }
  t += deltaTime * 5.0f;
}

}  // namespace redoubt
