/*
 * Declares a component that turns shared level and experience variables into a text and a slider.
 * Event handlers refresh the text or set newSliderValue and t, and Update carries the slider
 * there. Listening follows the enabled state, so events raised while it is disabled do not reach
 * the handlers.
 */
#pragma once
// The experience bar with the Redoubt's level.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class DoubleVariable;
class IntVariable;
class Slider;
class Text;

class ExperienceSliderController : public Component {
 public:
  // The parts the constructor copies as plain pointers. The component does not own them, and each
  // may be null: the code tests it before use.
  struct Definition {
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
    DoubleVariable* redoubtExperienceToReachNextLevel = nullptr;
    Text* levelText = nullptr;
    Slider* experienceSlider = nullptr;  // 0 to 1
  };

  ExperienceSliderController() = default;
  explicit ExperienceSliderController(const Definition& definition);

  void OnRedoubtExperienceChanged(const EventParam& param);
  void OnRedoubtLevelChanged(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);

  IntVariable* redoubtLevel = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  DoubleVariable* redoubtExperienceToReachNextLevel = nullptr;
  Text* levelText = nullptr;
  Slider* experienceSlider = nullptr;
  // The ratio the bar is heading for, not the one it shows.
  float newSliderValue = 0.0f;
  // Starting at 1 puts the bar straight on its target of 0 in the first Update.
  float t = 1.0f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void ShowLevel();

  EventSubscriptions subscriptions;
  EventListener onRedoubtExperienceChangedListener;
  EventListener onRedoubtLevelChangedListener;
  EventListener onLoadGameFinishedListener;
};

}  // namespace redoubt
