#pragma once
// The bar above the battlefield that holds one button per skill as its children. It recomputes
// every button's skill after a load and after a reset, and moves up out of the bottom menu's way
// while the menu is open and back down when it closes.
//
// Its anchored y is the height of the bar's centre above the bottom of its parent (the strip
// above the bottom menu's buttons): skillBarPosY with the menu closed, half the bar's height
// + bottomPanelHeight + spaceBetween with it open, so it sits just above the open page.

#include <cstddef>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class RectTransform;
class SceneObject;

class SkillBarController : public Component {
 public:
  static constexpr int skillBarPosY = 280;
  static constexpr int spaceBetween = 24;
  static constexpr int bottomPanelHeight = 960;
  // The object the bottom menu opens and closes as a window.
  static constexpr const char* bottomMenuBarName = "Bottom Menu Bar";

  void InitializeSkillButtons();
  // Bound to the bottom menu's opening and closing.
  void ToggleSkillBarPosition();
  // The bar's anchored y as it stands (see the header); its height is 0 until it has a box.
  float AnchoredY() const;
  bool BottomPanelOpen() const { return bottomPanelOpen; }

  // Bus handlers.
  void OnGameReset(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);
  // The bottom menu opened (or another window, which closes it), or closed.
  void OnUiWindowOpened(const EventParam& param);
  void OnUiWindowClosed(const EventParam& param);

  std::vector<SceneObject*> skillButtons;
  bool bottomPanelOpen = false;
  // The bar's own box; the screen's layout gives it one in the window (none headless).
  RectTransform* skillBarRect = nullptr;
  // How many components the bar's object had when its box was last looked for and not found:
  // until one is added the frame need not look again.
  std::size_t componentsSearched = 0;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onLoadGameFinishedListener;
  EventListener onUiWindowOpenedListener;
  EventListener onUiWindowClosedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  static bool IsBottomMenuBar(const EventParam& param);
  // Whether the window is the bottom menu or one of its pages.
  static bool IsInsideBottomMenu(const EventParam& param);
  void PlaceBar();
};

}  // namespace redoubt
