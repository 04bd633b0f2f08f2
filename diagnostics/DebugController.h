#pragma once
// The debug overlay: a text block with frame-rate and memory figures and three buttons that set
// the game's time scale to 1, 2 or 5. Shown while the settings' debug mode is on.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/interfaces/IDebugOverlay.h"
#include "platform/Component.h"

namespace redoubt {

class Button;
class EventParam;
class SceneObject;

class DebugController : public Component, public IDebugOverlay {
 public:
  // The overlay's parts, shown and hidden together; each may be absent.
  struct Definition {
    SceneObject* debugText = nullptr;
    Button* button1 = nullptr;
    Button* button2 = nullptr;
    Button* button5 = nullptr;
  };

  explicit DebugController(const Definition& definition);

  void SetDebugMode(bool on) override;
  void Button1();
  void Button2();
  void Button5();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLoadSettings(const EventParam& param);
  void SetTimeScale(float scale);

  SceneObject* debugText;
  Button* button1;
  Button* button2;
  Button* button5;
  EventSubscriptions subscriptions;
  EventListener onLoadSettingsListener;
};

}  // namespace redoubt
