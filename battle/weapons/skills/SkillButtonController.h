#pragma once
// One skill's button on the skill bar: a press starts the skill when it is ready; while it runs
// and while it cools down, the fill bar runs down and the label counts whole seconds (truncated),
// and the countdown goes on while the game is paused. Initialize recomputes the skill from the
// wall clock (after a load and on every return to the game). A reset of the run hides the button
// and puts the skill back to ready, with its "... deactivated" message.

#include <string>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class Button;
class Clock;
class Image;
class SkillData;
class Text;

class SkillButtonController : public Component {
 public:
  struct Definition {
    Button* skillButton = nullptr;
    Image* skillProgressBar = nullptr;  // a fill bar, 0 to 1
    Text* skillButtonText = nullptr;
    SkillData* skillData = nullptr;
    Color activeColor{1.0f, 0.8f, 0.2f, 1.0f};
    Color coolingDownColor{0.45f, 0.55f, 0.7f, 1.0f};
    const Clock* clock = nullptr;  // required: every start and recomputation reads it
  };

  explicit SkillButtonController(const Definition& definition);

  // Bound to the button's press.
  void Activate();
  void Initialize();
  bool SkillIsActiveOrOnCooldown() const;

  // Bus handlers.
  void OnGameReset(const EventParam& param);
  void OnOfflineProgressLoaded(const EventParam& param);

  Button* skillButton = nullptr;
  Image* skillProgressBar = nullptr;
  Text* skillButtonText = nullptr;
  SkillData* skillData = nullptr;
  Color activeColor;
  Color coolingDownColor;
  const Clock* clock = nullptr;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onOfflineProgressLoadedListener;
  EventListener onLoadGameFinishedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void ShowName();
  // The name over the remaining whole seconds; rewritten only when the shown second changes,
  // into the label's own room, so a running skill allocates nothing per frame.
  void ShowCountdown(float remaining, float length, Color color);

  EventParam usedStat;
  std::string label;
  long shownSeconds = -1;
};

}  // namespace redoubt
