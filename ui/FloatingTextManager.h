#pragma once
// Turns every OnFloatingTextDispatched into a pooled floating text over its anchor, drawn on top
// of the texts already shown. Damage, pickup and experience texts each follow their setting.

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
  EventSubscriptions subscriptions;
  EventListener onFloatingTextDispatchedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
