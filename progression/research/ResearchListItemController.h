#pragma once
// One entry of a research list in the bottom menu: the research's name and level, what it
// improves, the amount held against the price of what the next tap starts, and a button that
// starts research (its manager pays) while the price can be paid, the maximum is not reached
// and no research of the item runs. While one runs, a slider shows its progress and the time
// left, eased towards each new reading.

#include <string>

#include "core/EventListener.h"
#include "progression/pricing/PricedListItemController.h"

namespace redoubt {

class Button;
class ResearchData;
class Slider;
class Text;

class ResearchListItemController : public PricedListItemController {
 public:
  struct Definition {
    PricedListItemController::Definition entry{};
    Button* researchButton = nullptr;
    Slider* progressSlider = nullptr;
    Text* progressSliderText = nullptr;
  };

  ResearchListItemController() = default;
  explicit ResearchListItemController(const Definition& definition)
      : PricedListItemController(definition.entry),
        researchButton(definition.researchButton),
        progressSlider(definition.progressSlider),
        progressSliderText(definition.progressSliderText) {}

  // Called by the bottom menu when it creates the entry; shows the research at once.
  void SetData(ResearchData* data);
  // The research button: asks for the research when it can be paid.
  void Research();

  void OnResearchFinished(const EventParam& param);

  Button* researchButton = nullptr;
  Slider* progressSlider = nullptr;
  Text* progressSliderText = nullptr;
  ResearchData* researchData = nullptr;
  float updateInterval = 0.1f;
  float timeElapsed = 0.0f;
  float progressSliderDelta = 0.0f;
  float t = 1.0f;
  double prevUpgradeModifier = 0.0;
  double upcomingUpgradeModifier = 0.0;
  double totalUpgradeModifier = 0.0;
  EventListener onResearchFinishedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void Update(float dt) override;

  PricedItem* Item() const override;
  Button* BuyButton() const override { return researchButton; }
  void Buy() override { Research(); }
  bool Busy() const override;
  void DescribeItem(int count) override;
  void DescribePrice(int count, double cost) override;

 private:
  void UpdateProgressText();
  void ShowSlider(bool shown);
  std::string ChangeText(int count);
};

}  // namespace redoubt
