/*
 * Fills a fresh CameraView for several window sizes and checks the interface scale, screen height
 * and safe area it receives.
 */
#include <gtest/gtest.h>

#include "platform/CameraView.h"
#include "platform/window/CameraInput.h"

namespace redoubt {
namespace {

TEST(CameraScreen, TheInterfaceScaleFitsTheReferenceScreenWholeAndTheSafeAreaIsTheWindow) {
  struct Case {
    int width, height;
    float scale;
  };
  // The smaller of width / 1080 and height / 1920 decides: 800 x 600 gives 0.74 and 0.3125, so the
  // scale is 0.3125.
  const Case cases[] = {
      {540, 960, 0.5f}, {1080, 1920, 1.0f}, {1080, 2340, 1.0f}, {1440, 1920, 1.0f}, {800, 600, 0.3125f}};
  for (const Case& c : cases) {
    CameraView view;
    CameraInput().Fill(view, c.width, c.height, false);
    EXPECT_FLOAT_EQ(view.uiScaleFactor, c.scale) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(view.screenHeight, static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(view.safeAreaY, 0.0f);
    EXPECT_FLOAT_EQ(view.safeAreaHeight, static_cast<float>(c.height));
  }
}

}  // namespace
}  // namespace redoubt
