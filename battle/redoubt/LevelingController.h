/*
 * Joins the experience events, the level-up panel and the button. The pointers are set from
 * outside and may be null; the step that needs a missing one is skipped.
 */
#pragma once
// The level-up button, which appears once a level can be collected.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class LevelUpPanelController;
class RedoubtLevelBehavior;
class SceneObject;
class Text;

class LevelingController : public Component {
 public:
  struct Definition {
    SceneObject* levelUpButton = nullptr;
    Text* levelUpButtonText = nullptr;
    LevelUpPanelController* levelUpPanelController = nullptr;
    RedoubtLevelBehavior* redoubtLevelBehavior = nullptr;
  };

  LevelingController() = default;
  explicit LevelingController(const Definition& definition);

  // The level-up button's action.
  void LevelUp();

  void OnRedoubtExperienceChanged(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);
  void OnResetGame(const EventParam& param);

  SceneObject* levelUpButton = nullptr;
  Text* levelUpButtonText = nullptr;
  LevelUpPanelController* levelUpPanelController = nullptr;
  RedoubtLevelBehavior* redoubtLevelBehavior = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void RefreshButton();

  // OnCreated binds the three listeners below to it; enabling and disabling then start and stop
  // them together.
  EventSubscriptions subscriptions;
  EventListener onRedoubtExperienceChangedListener;
  EventListener onLoadGameFinishedListener;
  EventListener onResetGameListener;
  // The id AddListener returned, kept so that OnDisabled removes that same handler; 0 while none
  // is registered.
  HandlerList<>::Id levelUpHandler = 0;
};

}  // namespace redoubt
