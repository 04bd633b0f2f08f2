#include <gtest/gtest.h>

#include "battle/weapons/skills/SkillBarController.h"
#include "core/EventManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The window's layout may give the bar its box frames after the bar started; headless it never
// gets one. Whenever the box comes, the next frame hangs the bar from the top of its parent with
// its centre skillBarPosY (280) below it, keeping its height.
TEST(SkillBarBox, ABoxGivenFramesLaterIsPlacedOnTheNextFrame) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  SceneObject& object = scene.CreateObject("Skill Bar");
  SkillBarController& bar = object.AddComponent<SkillBarController>();
  for (int i = 0; i < 5; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(bar.skillBarRect, nullptr);

  RectTransform& box = object.AddComponent<RectTransform>();
  box.offsetMin.y = 0.0f;
  box.offsetMax.y = 160.0f;
  scene.RunFrame(kFrame);
  ASSERT_EQ(bar.skillBarRect, &box);
  EXPECT_EQ(box.anchorMin.y, 1.0f);
  EXPECT_EQ(box.anchorMax.y, 1.0f);
  // 160 tall around -280: from -360 to -200.
  EXPECT_EQ(box.offsetMin.y, -360.0f);
  EXPECT_EQ(box.offsetMax.y, -200.0f);
}

}  // namespace
}  // namespace redoubt
