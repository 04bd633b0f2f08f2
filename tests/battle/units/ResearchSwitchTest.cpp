// A research flag follows its research's level whatever moves the level: on at the first level,
// off again when the level goes back to 0 (a reset, a new game), checked every frame.

#include <gtest/gtest.h>

#include "battle/weapons/units/ResearchSwitch.h"
#include "core/BoolVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/research/ResearchData.h"

namespace redoubt {
namespace {

TEST(ResearchSwitch, HoldsTheFlagWhileTheResearchHasALevelAndDropsItWhenTheLevelGoesBackToZero) {
  Scene scene;
  ResearchData research("smartAiResearch");
  BoolVariable installed("smartAiInstalled");
  installed.RuntimeValue = true;  // left on by something else: the level says otherwise
  scene.CreateObject("Unit Options")
      .AddComponent<ResearchSwitch>(ResearchSwitch::Definition{.research = &research, .installed = &installed});
  EXPECT_FALSE(installed.RuntimeValue) << "level 0 on activation";

  struct Step {
    int level;
    bool installed;
  };
  const Step steps[] = {{0, false}, {1, true}, {0, false}, {1, true}};
  for (const Step& step : steps) {
    research.Level = step.level;
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(installed.RuntimeValue, step.installed) << "level " << step.level;
  }
}

}  // namespace
}  // namespace redoubt
