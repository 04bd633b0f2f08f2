#pragma once
// Turns every OnFloatingTextDispatched into a pooled floating text over its anchor, drawn on top
// of the texts already shown. Damage, pickup and experience texts each follow their setting.
// Texts that start at nearly the same spot at nearly the same time (three shots landing in one
// frame, two coins picked up side by side) are stacked a step apart instead of printed over
// each other.

#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class EventParam;
class SceneObject;
class SettingData;
struct Sprite;

class FloatingTextManager : public Component {
 public:
  struct Definition {
    const SceneObject* floatingTextTemplate = nullptr;
    SettingData* settingData = nullptr;  // none: every text is shown
    Vector3 messageOffset{0.0f, 0.3f, 0.0f};
  };

  FloatingTextManager() = default;
  explicit FloatingTextManager(const Definition& definition)
      : floatingTextTemplate(definition.floatingTextTemplate),
        settingData(definition.settingData),
        messageOffset(definition.messageOffset) {}

  // Bus handler.
  void OnFloatingTextDispatched(const EventParam& param);

  const SceneObject* floatingTextTemplate = nullptr;
  SettingData* settingData = nullptr;
  Vector3 messageOffset{0.0f, 0.3f, 0.0f};
  // The last event's fields; the text keeps its buffer, so steady play copies into it in place.
  Vector3 spawnPosition{};
  std::string text;
  Color color;
  const Sprite* sprite = nullptr;
  float delay = 0.0f;
  // How close in space (world units across and up) and time (seconds) a text must start to the
  // one before it to be stacked over it, and the step of the stack.
  static constexpr float kStackReachX = 0.6f;
  static constexpr float kStackReachY = 0.3f;
  static constexpr double kStackSeconds = 0.3;
  static constexpr float kStackStep = 0.32f;
  static constexpr int kStackHeight = 4;
  EventSubscriptions subscriptions;
  EventListener onFloatingTextDispatchedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Where a text that starts from spawnPosition now goes: raised a step for each text that
  // started next to it just before.
  Vector3 StackedPosition();

  Vector3 lastStart{};
  double lastStartTime = -1.0e9;
  int stackIndex = 0;
};

}  // namespace redoubt
