/*
 * Tracks whether a group's layout is out of date: real changes and explicit requests raise a flag,
 * which ConsumeRebuild reads and clears.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/SceneObject.h"

namespace redoubt {

void LayoutGroup::SetDirection(LayoutDirection value) {
  if (value == direction) return;
  direction = value;
  MarkForRebuild();
}

void LayoutGroup::SetSpacing(float value) {
  if (value == spacing) return;
  spacing = value;
  MarkForRebuild();
}

void LayoutGroup::MarkForRebuild() {
  // Requests made before the next layout share one flag, while the counter grows with each.
  needsRebuild = true;
  ++rebuildRequests;
}

bool LayoutGroup::ConsumeRebuild() {
  const bool pending = needsRebuild;
  needsRebuild = false;
  return pending;
}

// Goes depth first; a group already waiting is marked and counted again.
int LayoutGroup::MarkForRebuildUnder(const SceneObject& root) {
  int marked = 0;
  for (LayoutGroup* group : root.GetComponents<LayoutGroup>()) {
    group->MarkForRebuild();
    ++marked;
  }
  for (const SceneObject* child : root.Children()) marked += MarkForRebuildUnder(*child);
  return marked;
}

}  // namespace redoubt
