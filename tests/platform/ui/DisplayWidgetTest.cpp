/*
 * Checks the state rules of three display widgets: the fill of an image, the scroll position and
 * content of a scroll view, and the rebuild requests of layout groups. Each test drives one widget
 * through its setters and reads back the clamped value, the notifications or the pending request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"

namespace redoubt {
namespace {

TEST(FillBar, KeepsItsFillWithinTheBarAndIgnoresNotANumber) {
  Scene scene;
  Image& bar = scene.CreateObject("Skill Fill").AddComponent<Image>(Sprite{"Bar"});
  bar.SetType(ImageType::Filled);
  bar.SetFillAmount(0.4f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f);
  bar.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
  bar.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
  LogCapture log;
  bar.SetFillAmount(std::nanf(""));  // what 0 / 0 gives a bar
  // NaN compares equal to nothing, so this also fails if the NaN was stored instead of the earlier
  // 0.
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
  EXPECT_EQ(log.Count("not a number"), 1);
}

TEST(ScrollView, ClampsItsPositionAndForgetsDestroyedContent) {
  Scene scene;
  ScrollView& view = scene.CreateObject("Scroll").AddComponent<ScrollView>();
  SceneObject& content = scene.CreateObject("Content", &view.Object());
  view.SetContent(&content);
  std::vector<float> heard;
  view.onValueChanged.AddListener([&heard](Vector2 position) { heard.push_back(position.y); });
  view.SetVerticalNormalizedPosition(0.3f);
  // 4.0 is clamped to 1.0 and heard as 1.0, which makes the next call no change and therefore
  // silent.
  view.SetVerticalNormalizedPosition(4.0f);
  view.SetVerticalNormalizedPosition(1.0f);  // already at the top
  EXPECT_EQ(heard, (std::vector<float>{0.3f, 1.0f}));
  EXPECT_EQ(view.Content(), &content);
  scene.Destroy(content);
  scene.RunFrame(0.1f);
  EXPECT_EQ(view.Content(), nullptr);
}

TEST(LayoutGroup, CountsRebuildRequestsForEveryGroupUnderARoot) {
  Scene scene;
  SceneObject& window = scene.CreateObject("Window");
  LayoutGroup& outer = window.AddComponent<LayoutGroup>(LayoutDirection::Vertical, 8.0f);
  SceneObject& list = scene.CreateObject("List", &window);
  LayoutGroup& inner = list.AddComponent<LayoutGroup>(LayoutDirection::Horizontal);
  list.SetActive(false);
  // Takes any request left by the setup, so the checks below see only what MarkForRebuildUnder
  // asks for.
  outer.ConsumeRebuild();
  inner.ConsumeRebuild();

  // The 2 includes the root's own group and the one on the inactive list.
  EXPECT_EQ(LayoutGroup::MarkForRebuildUnder(window), 2);
  EXPECT_EQ(inner.RebuildRequests(), 1);
  EXPECT_TRUE(outer.ConsumeRebuild());
  EXPECT_FALSE(outer.ConsumeRebuild());
  outer.SetSpacing(8.0f);  // unchanged: nothing to lay out again
  EXPECT_FALSE(outer.NeedsRebuild());
}

}  // namespace
}  // namespace redoubt
