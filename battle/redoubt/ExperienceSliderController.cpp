/*
 * Shows the Redoubt's level as text and its experience as a bar that eases to each new value. An
 * experience event only stores the target ratio and restarts the blend; Update moves the slider.
 * The level text is written at creation and again on level changes and finished loads, apart from
 * the bar.
 */
#include "battle/redoubt/ExperienceSliderController.h"

#include <algorithm>

#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace redoubt {

ExperienceSliderController::ExperienceSliderController(const Definition& definition)
    : redoubtLevel(definition.redoubtLevel),
      redoubtExperience(definition.redoubtExperience),
      redoubtExperienceToReachNextLevel(definition.redoubtExperienceToReachNextLevel),
      levelText(definition.levelText),
      experienceSlider(definition.experienceSlider) {}

void ExperienceSliderController::OnCreated() {
  subscriptions.Listen<&ExperienceSliderController::OnRedoubtExperienceChanged>(
      Event::OnRedoubtExperienceChanged, onRedoubtExperienceChangedListener, this);
  subscriptions.Listen<&ExperienceSliderController::OnRedoubtLevelChanged>(Event::OnRedoubtLevelChanged,
                                                                          onRedoubtLevelChangedListener, this);
  subscriptions.Listen<&ExperienceSliderController::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                       onLoadGameFinishedListener, this);
  // Gives the text its level at once, without waiting for the first event.
  ShowLevel();
}

void ExperienceSliderController::OnEnabled() { subscriptions.StartListening(); }

void ExperienceSliderController::OnDisabled() { subscriptions.StopListening(); }

// The event's arguments are ignored: both numbers are read from the shared variables, so these
// must be up to date before the event is raised. With 30 experience of 120 the target is 0.25.
void ExperienceSliderController::OnRedoubtExperienceChanged(const EventParam&) {
  if (!redoubtExperience || !redoubtExperienceToReachNextLevel) return;
  const double requirement = redoubtExperienceToReachNextLevel->RuntimeValue;
  // Before the first requirement is known the bar stays where it is.
  if (requirement > 0.0) newSliderValue = static_cast<float>(redoubtExperience->RuntimeValue / requirement);
  // Restarts the blend even when the target stayed the same; the bar then eases to the value it
  // already had as its target.
  t = 0.0f;
}

void ExperienceSliderController::ShowLevel() {
  if (levelText && redoubtLevel) levelText->SetText("Level " + std::to_string(redoubtLevel->RuntimeValue));
}

void ExperienceSliderController::OnRedoubtLevelChanged(const EventParam&) { ShowLevel(); }

void ExperienceSliderController::OnLoadGameFinished(const EventParam&) { ShowLevel(); }

void ExperienceSliderController::Update(float deltaTime) {
  if (!experienceSlider) return;
  const float value = experienceSlider->Value();
  // t is used before it grows, so the first frame after a change leaves the bar in place; at 5 per
  // second it reaches 1 after 0.2 s, and the clamp stops any overshoot.
  experienceSlider->SetValueWithoutNotify(value + (newSliderValue - value) * std::clamp(t, 0.0f, 1.0f));
  t += deltaTime * 5.0f;
}

}  // namespace redoubt
