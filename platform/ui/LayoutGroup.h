#pragma once
// Lines its children up vertically or horizontally with a spacing. The window front end does the
// arithmetic; the game only asks for a fresh layout after changing the content (a window that
// opens, an entry that appears). Each request is counted, so tests can see that one was made.

#include "platform/Component.h"

namespace redoubt {

class SceneObject;

enum class LayoutDirection { Vertical, Horizontal };

class LayoutGroup : public Component {
 public:
  LayoutGroup() = default;
  explicit LayoutGroup(LayoutDirection direction, float spacing = 0.0f) : direction(direction), spacing(spacing) {}

  LayoutDirection Direction() const { return direction; }
  void SetDirection(LayoutDirection value);
  float Spacing() const { return spacing; }
  void SetSpacing(float value);

  void MarkForRebuild();
  bool NeedsRebuild() const { return needsRebuild; }
  int RebuildRequests() const { return rebuildRequests; }
  // The front end calls this when it lays the group out; returns whether a rebuild was pending.
  bool ConsumeRebuild();

  // Marks every layout group on root and under it, shown or hidden; returns how many.
  static int MarkForRebuildUnder(const SceneObject& root);

 private:
  LayoutDirection direction = LayoutDirection::Vertical;
  float spacing = 0.0f;
  bool needsRebuild = true;
  int rebuildRequests = 0;
};

}  // namespace redoubt
