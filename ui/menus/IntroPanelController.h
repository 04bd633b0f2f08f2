#pragma once
// The welcome window of a new game: it opens when a new game starts (never on a loaded one)
// and tells the player how the game is played. The main menu can show it again.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class Button;
class EventParam;
class IntroData;
class Text;

class IntroPanelController : public Component {
 public:
  struct Definition {
    const IntroData* introData = nullptr;
    Text* titleText = nullptr;
    Text* descriptionText = nullptr;
    Button* closeButton = nullptr;  // the player's way on into the game
  };

  IntroPanelController() = default;
  explicit IntroPanelController(const Definition& definition)
      : introData(definition.introData),
        titleText(definition.titleText),
        descriptionText(definition.descriptionText),
        closeButton(definition.closeButton) {}

  // Fills the window and opens it (this component's object is the window root).
  void OpenPanel();
  void OnNewGameStarted(const EventParam& param);
  // Whether the window's content is showing.
  bool Shown() const;

  const IntroData* introData = nullptr;
  Text* titleText = nullptr;
  Text* descriptionText = nullptr;
  Button* closeButton = nullptr;
  EventSubscriptions subscriptions;
  EventListener onNewGameStartedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
