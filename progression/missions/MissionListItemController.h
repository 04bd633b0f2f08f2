#pragma once
// One entry of the missions window: the mission's texts, its progress bar and the button that
// collects its reward once it is finished.

#include <functional>
#include <string>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class Button;
class Image;
class MissionData;
class SceneObject;
class Slider;
class Text;

class MissionListItemController : public Component {
 public:
  struct Definition {
    Text* headingText = nullptr;
    Text* descriptionText = nullptr;
    Button* collectRewardButton = nullptr;
    Image* valueBackgroundImage = nullptr;
    Image* currencyIcon = nullptr;
    Text* rewardValueText = nullptr;
    Slider* progressSlider = nullptr;
    Text* progressSliderText = nullptr;
  };

  MissionListItemController() = default;
  explicit MissionListItemController(const Definition& definition);

  void SetData(MissionData* mission);
  void UpdateListItemDescription();
  // Bound to the collect button: pays a finished mission's reward, once.
  void CollectReward();
  void OnStatChanged(const EventParam& param);

  Text* headingText = nullptr;
  Text* descriptionText = nullptr;
  Button* collectRewardButton = nullptr;
  Image* valueBackgroundImage = nullptr;
  Image* currencyIcon = nullptr;
  Text* rewardValueText = nullptr;
  Slider* progressSlider = nullptr;
  Text* progressSliderText = nullptr;
  Color activePriceBackgroundColor{0.1098039f, 0.1254902f, 0.254902f, 1.0f};
  Color inactivePriceBackgroundColor{0.2470588f, 0.2980392f, 0.3176471f, 1.0f};
  MissionData* missionData = nullptr;
  std::string headingTextString;
  std::string descriptionTextString;
  std::string progressTextString;
  EventSubscriptions subscriptions;
  EventListener onStatChangedListener;
  // Told with the entry's own object once its reward is collected.
  std::function<void(SceneObject&)> dailyMissionCompleteDelegate;
  std::function<void(SceneObject&)> lifetimeMissionCompleteDelegate;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
