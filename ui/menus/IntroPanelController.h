#pragma once
// The welcome window of a new game: it opens when a new game starts (never on a loaded one)
// and tells the player how the game is played. The main menu can show it again.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class IntroData;
class Text;

class IntroPanelController : public Component {
 public:
  struct Definition {
    const IntroData* introData = nullptr;
    Text* titleText = nullptr;
    Text* descriptionText = nullptr;
  };

  IntroPanelController() = default;
  explicit IntroPanelController(const Definition& definition)
      : introData(definition.introData), titleText(definition.titleText), descriptionText(definition.descriptionText) {}

  // Fills the window and opens it (this component's object is the window root).
  void OpenPanel();
  void OnNewGameStarted(const EventParam& param);

  const IntroData* introData = nullptr;
  Text* titleText = nullptr;
  Text* descriptionText = nullptr;
  EventSubscriptions subscriptions;
  EventListener onNewGameStartedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
