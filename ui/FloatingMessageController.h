#pragma once
// Announcements over the top of the screen (a new best wave, an unlocked feature): queued as
// they are dispatched and shown one a second, oldest first, each as a pooled floating text.
// A reset clears the queue and removes what is shown.

#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FloatingTextController;
class SceneObject;

class FloatingMessageController : public Component {
 public:
  static constexpr float secondsBetweenMessages = 1.0f;

  struct Definition {
    const SceneObject* floatingMessageTemplate = nullptr;
  };

  FloatingMessageController() = default;
  explicit FloatingMessageController(const Definition& definition)
      : floatingMessageTemplate(definition.floatingMessageTemplate) {}

  // Bus handlers.
  void OnFloatingMessageDispatched(const EventParam& param);
  void OnResetGame(const EventParam& param);

  const SceneObject* floatingMessageTemplate = nullptr;
  std::vector<std::string> messagesToShow;
  std::vector<FloatingTextController*> messageObjects;
  EventSubscriptions subscriptions;
  EventListener onFloatingMessageDispatchedListener;
  EventListener onResetGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  TimedRoutine ShowMessages();
  void ShowMessage(const std::string& message);
  void OnMessageDespawned(SceneObject& shown);

  bool started = false;
  std::vector<FloatingTextController*> resetting;  // reused while a reset returns the shown texts
};

}  // namespace redoubt
