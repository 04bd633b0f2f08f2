#include "battle/weapons/skills/SkillBarController.h"

#include "battle/weapons/skills/SkillButtonController.h"
#include "core/EventParam.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace redoubt {

void SkillBarController::OnCreated() {
  subscriptions.Listen<&SkillBarController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&SkillBarController::OnLoadGameFinished>(Event::OnLoadGameFinished, onLoadGameFinishedListener,
                                                                this);
  subscriptions.Listen<&SkillBarController::OnUiWindowOpened>(Event::OnUiWindowOpened, onUiWindowOpenedListener, this);
  subscriptions.Listen<&SkillBarController::OnUiWindowClosed>(Event::OnUiWindowClosed, onUiWindowClosedListener, this);
  skillBarRect = Object().GetComponent<RectTransform>();
}

void SkillBarController::OnEnabled() { subscriptions.StartListening(); }

void SkillBarController::OnDisabled() { subscriptions.StopListening(); }

void SkillBarController::InitializeSkillButtons() {
  skillButtons.clear();
  for (SceneObject* child : Object().Children()) {
    auto* button = child ? child->GetComponent<SkillButtonController>() : nullptr;
    if (!button) continue;
    button->Initialize();
    skillButtons.push_back(child);
  }
}

void SkillBarController::ToggleSkillBarPosition() {
  bottomPanelOpen = !bottomPanelOpen;
  PlaceBar();
}

float SkillBarController::AnchoredY() const {
  if (!bottomPanelOpen) return static_cast<float>(skillBarPosY);
  const float height = skillBarRect ? skillBarRect->offsetMax.y - skillBarRect->offsetMin.y : 0.0f;
  return height / 2.0f + static_cast<float>(bottomPanelHeight + spaceBetween);
}

void SkillBarController::Update(float) {
  // The window's layout gives the bar its box after the scene is built; it goes to its place
  // then, and keeps it.
  if (skillBarRect) return;
  // Headless the bar never gets a box; looking through its components every frame was most of
  // an idle frame's work.
  const std::size_t components = Object().Components().size();
  if (components == componentsSearched) return;
  skillBarRect = Object().GetComponent<RectTransform>();
  if (!skillBarRect) {
    componentsSearched = components;
    return;
  }
  PlaceBar();
}

void SkillBarController::PlaceBar() {
  // The box may come after the bar's last update (a scene laid out while the bar waited for its
  // first frame); the menu's opening must still move it.
  if (!skillBarRect) skillBarRect = Object().GetComponent<RectTransform>();
  if (!skillBarRect) return;
  // Boxes count y down from the parent's top; the bar hangs from its bottom edge, keeping its
  // height and its x.
  const float height = skillBarRect->offsetMax.y - skillBarRect->offsetMin.y;
  skillBarRect->anchorMin.y = 1.0f;
  skillBarRect->anchorMax.y = 1.0f;
  const float centre = -AnchoredY();
  skillBarRect->offsetMin.y = centre - height / 2.0f;
  skillBarRect->offsetMax.y = centre + height / 2.0f;
}

void SkillBarController::OnGameReset(const EventParam&) { InitializeSkillButtons(); }

void SkillBarController::OnLoadGameFinished(const EventParam&) { InitializeSkillButtons(); }

bool SkillBarController::IsBottomMenuBar(const EventParam& param) {
  const auto* window = param.TryGet<SceneObject*>(0);
  return window && *window && (*window)->Name() == bottomMenuBarName;
}

bool SkillBarController::IsInsideBottomMenu(const EventParam& param) {
  const auto* window = param.TryGet<SceneObject*>(0);
  for (const SceneObject* part = window ? *window : nullptr; part; part = part->Parent()) {
    if (part->Name() == bottomMenuBarName) return true;
  }
  return false;
}

void SkillBarController::OnUiWindowOpened(const EventParam& param) {
  // The menu's own pages and tabs say they opened too; they are the menu, which stays open.
  if (IsBottomMenuBar(param)) {
    if (!bottomPanelOpen) ToggleSkillBarPosition();
  } else if (!IsInsideBottomMenu(param) && bottomPanelOpen) {
    ToggleSkillBarPosition();
  }
}

void SkillBarController::OnUiWindowClosed(const EventParam& param) {
  if (IsBottomMenuBar(param) && bottomPanelOpen) ToggleSkillBarPosition();
}

}  // namespace redoubt
