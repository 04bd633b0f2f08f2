#pragma once
// The debug overlay: a text block with frame-rate and memory figures and three buttons that set
// the game's time scale to 1, 2 or 5. Shown while the settings' debug mode is on.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "core/interfaces/IDebugOverlay.h"

namespace redoubt {

class Button;
class EventParam;
class SceneObject;

class DebugController : public Component, public IDebugOverlay {
 public:
  DebugController(SceneObject* debugText, Button* button1, Button* button2, Button* button5);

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
  EventListener onLoadSettingsListener;
  EventSubscriptions subscriptions;
};

}  // namespace redoubt
