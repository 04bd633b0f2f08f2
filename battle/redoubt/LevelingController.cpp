/*
 * Decides when the level-up button shows and passes a press on to the panel. Experience and load
 * events both lead to RefreshButton, which only ever turns the button on; LevelUp and a reset turn
 * it off. While enabled, it also ties the panel's level-up delegate to
 * RedoubtLevelBehavior::LevelUp.
 */
#include "battle/redoubt/LevelingController.h"

#include "battle/redoubt/LevelUpPanelController.h"
#include "battle/redoubt/RedoubtLevelBehavior.h"
#include "core/interfaces/IWindows.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// The count appears from two upward: 3 gives "Level Up (3)", while 1 or 0 gives the plain text.
std::string LevelUpText(int count) { return count > 1 ? "Level Up (" + std::to_string(count) + ")" : "Level Up"; }

}  // namespace

LevelingController::LevelingController(const Definition& definition)
    : levelUpButton(definition.levelUpButton),
      levelUpButtonText(definition.levelUpButtonText),
      levelUpPanelController(definition.levelUpPanelController),
      redoubtLevelBehavior(definition.redoubtLevelBehavior) {}

void LevelingController::OnCreated() {
  subscriptions.Listen<&LevelingController::OnRedoubtExperienceChanged>(Event::OnRedoubtExperienceChanged,
                                                                       onRedoubtExperienceChangedListener, this);
  subscriptions.Listen<&LevelingController::OnLoadGameFinished>(Event::OnLoadGameFinished, onLoadGameFinishedListener,
                                                               this);
  subscriptions.Listen<&LevelingController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  if (levelUpButton) levelUpButton->SetActive(false);
}

void LevelingController::OnEnabled() {
  subscriptions.StartListening();
  if (levelUpPanelController && redoubtLevelBehavior) {
    // The handler holds its own copy of the pointer, so the behavior must stay alive until
    // OnDisabled removes the handler.
    RedoubtLevelBehavior* behavior = redoubtLevelBehavior;
    levelUpHandler = levelUpPanelController->onRedoubtLevelUpDelegate.AddListener([behavior] { behavior->LevelUp(); });
  }
}

void LevelingController::OnDisabled() {
  subscriptions.StopListening();
  // Without the removal, a disable and enable cycle would leave two handlers, and one collected
  // level would raise the level twice.
  if (levelUpPanelController) levelUpPanelController->onRedoubtLevelUpDelegate.RemoveListener(levelUpHandler);
  levelUpHandler = 0;
}

void LevelingController::RefreshButton() {
  // Too little experience leaves the button as it is.
  if (!redoubtLevelBehavior || !redoubtLevelBehavior->EnoughExperienceToLevelUp()) return;
  const int count = redoubtLevelBehavior->EnoughExperienceToLevelUpTimes();
  if (levelUpButtonText) levelUpButtonText->SetText(LevelUpText(count));
  // Collecting a level raises the experience event while the panel may still be open, so the text
  // is refreshed but the button stays hidden then.
  const bool panelShown = levelUpPanelController && levelUpPanelController->WindowShown();
  if (levelUpButton && !panelShown) levelUpButton->SetActive(true);
}

void LevelingController::OnRedoubtExperienceChanged(const EventParam&) { RefreshButton(); }

void LevelingController::OnLoadGameFinished(const EventParam&) { RefreshButton(); }

void LevelingController::LevelUp() {
  if (levelUpPanelController) levelUpPanelController->OpenPanel();
  if (levelUpButton) levelUpButton->SetActive(false);
}

void LevelingController::OnResetGame(const EventParam&) {
  // The levels the window offered belonged to the run that has ended.
  if (levelUpPanelController) levelUpPanelController->rewardCollected = true;
  if (levelUpPanelController && levelUpPanelController->panelController) {
    if (levelUpPanelController->windows) {
      levelUpPanelController->windows->Close(*levelUpPanelController->panelController);
    } else {
      levelUpPanelController->panelController->SetActive(false);
    }
  }
  if (levelUpButton) levelUpButton->SetActive(false);
}

}  // namespace redoubt
