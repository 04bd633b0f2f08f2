#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace redoubt {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so sums of frames are exact too

struct Runner : Component {
  std::vector<std::string>* lines = nullptr;
  void Update(float) override { lines->push_back("update"); }

  TimedRoutine Seconds(float wait, int* resumed) {
    co_await WaitSeconds{wait};
    ++*resumed;
  }
  TimedRoutine SecondsThenLine(float wait) {
    co_await WaitSeconds{wait};
    lines->push_back("resumed");
  }
  TimedRoutine EveryFrame(int* count) {
    for (;;) {
      ++*count;
      co_await WaitFrame{};
    }
  }
  TimedRoutine EndOfFrame() {
    co_await WaitEndOfFrame{};
    lines->push_back("end of frame");
  }
  TimedRoutine EndOfFrameTwice() {
    co_await WaitEndOfFrame{};
    lines->push_back("first end");
    co_await WaitEndOfFrame{};
    lines->push_back("second end");
  }
  TimedRoutine Until(const bool* flag, int* resumed) {
    co_await WaitUntil([flag] { return *flag; });
    ++*resumed;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : object(scene.CreateObject("Runner")), runner(object.AddComponent<Runner>()) {
    runner.lines = &lines;
  }
  Scene scene;
  SceneObject& object;
  Runner& runner;
  std::vector<std::string> lines;
};

TEST_F(RoutineTest, SecondsFollowTheScaledFrameTime) {
  int resumed = 0;
  runner.StartRoutine(runner.Seconds(0.3f, &resumed));
  scene.GetTime().timeScale = 0.5f;
  for (int i = 0; i < 4; ++i) scene.RunFrame(kFrame);  // 0.25 s of scaled time, 0.5 s unscaled
  EXPECT_EQ(resumed, 0);
  scene.RunFrame(kFrame);
  EXPECT_EQ(resumed, 1);

  // A zero wait still waits for the next frame.
  runner.StartRoutine(runner.Seconds(0.0f, &resumed));
  EXPECT_EQ(resumed, 1);
  scene.RunFrame(kFrame);
  EXPECT_EQ(resumed, 2);
}

// A wait that ends exactly on a frame's time resumes in that frame, after its updates, not a
// frame later. The frame time is exact in binary, so the sums meet the end to the bit.
TEST_F(RoutineTest, AWaitEndingExactlyOnAFrameResumesInThatFrame) {
  struct Case {
    float wait;
    int framesBefore;  // frames already run when the routine starts
    int resumedIn;     // frames after the start
  };
  const Case cases[] = {{0.125f, 0, 1}, {0.25f, 0, 2}, {0.5f, 3, 4}, {1.0f, 5, 8}, {0.375f, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wait) + " s after " + std::to_string(c.framesBefore) + " frames");
    for (int i = 0; i < c.framesBefore; ++i) scene.RunFrame(kFrame);
    runner.StartRoutine(runner.SecondsThenLine(c.wait));
    for (int i = 1; i < c.resumedIn; ++i) {
      lines.clear();
      scene.RunFrame(kFrame);
      EXPECT_EQ(lines, std::vector<std::string>{"update"}) << "frame " << i;
    }
    lines.clear();
    scene.RunFrame(kFrame);
    // Resumed in the frame its time is reached, after that frame's update.
    EXPECT_EQ(lines, (std::vector<std::string>{"update", "resumed"}));
  }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  int count = 0;
  const RoutineHandle handle = runner.StartRoutine(runner.EveryFrame(&count));
  EXPECT_EQ(count, 1);
  scene.RunFrame(kFrame);
  scene.RunFrame(kFrame);
  EXPECT_EQ(count, 3);
  runner.StopRoutine(handle);
  EXPECT_FALSE(runner.IsRoutineRunning(handle));
  scene.RunFrame(kFrame);
  EXPECT_EQ(count, 3);
  runner.StopRoutine(handle);  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, DeactivationEndsEveryRoutineOfTheComponent) {
  int count = 0;
  const RoutineHandle handle = runner.StartRoutine(runner.EveryFrame(&count));
  object.SetActive(false);
  EXPECT_FALSE(runner.IsRoutineRunning(handle));
  object.SetActive(true);
  scene.RunFrame(kFrame);
  EXPECT_EQ(count, 1);
  // An inactive component cannot start one.
  object.SetActive(false);
  EXPECT_FALSE(runner.StartRoutine(runner.EveryFrame(&count)).IsValid());
}

TEST_F(RoutineTest, EndOfFrameComesAfterEveryUpdate) {
  SceneObject& other = scene.CreateObject("Other");
  auto& second = other.AddComponent<Runner>();
  second.lines = &lines;
  scene.RunFrame(kFrame);
  lines.clear();
  runner.StartRoutine(runner.EndOfFrame());
  scene.RunFrame(kFrame);
  EXPECT_EQ(lines, (std::vector<std::string>{"update", "update", "end of frame"}));
}

// The end-of-frame pass skips its routines when none waits; stopping one that waits, or one
// waiting again from inside the pass, must leave the others their turn.
TEST_F(RoutineTest, EndOfFrameWaitsSurviveStopsAndWaitingAgain) {
  scene.RunFrame(kFrame);
  lines.clear();
  const RoutineHandle stopped = runner.StartRoutine(runner.EndOfFrame());
  runner.StopRoutine(stopped);
  scene.RunFrame(kFrame);
  EXPECT_EQ(lines, (std::vector<std::string>{"update"}));

  lines.clear();
  runner.StartRoutine(runner.EndOfFrameTwice());
  runner.StopRoutine(runner.StartRoutine(runner.EndOfFrame()));
  scene.RunFrame(kFrame);
  scene.RunFrame(kFrame);
  scene.RunFrame(kFrame);
  EXPECT_EQ(lines, (std::vector<std::string>{"update", "first end", "update", "second end", "update"}));

  lines.clear();
  runner.StartRoutine(runner.EndOfFrame());
  scene.RunFrame(kFrame);
  EXPECT_EQ(lines, (std::vector<std::string>{"update", "end of frame"}));
}

TEST_F(RoutineTest, UntilChecksOncePerFrameFromTheNextFrame) {
  bool flag = true;
  int resumed = 0;
  runner.StartRoutine(runner.Until(&flag, &resumed));
  EXPECT_EQ(resumed, 0);
  scene.RunFrame(kFrame);
  EXPECT_EQ(resumed, 1);

  flag = false;
  const RoutineHandle waiting = runner.StartRoutine(runner.Until(&flag, &resumed));
  scene.RunFrame(kFrame);
  scene.RunFrame(kFrame);
  EXPECT_TRUE(runner.IsRoutineRunning(waiting));
  flag = true;
  scene.RunFrame(kFrame);
  EXPECT_EQ(resumed, 2);
  EXPECT_FALSE(runner.IsRoutineRunning(waiting));
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsObject) {
  struct SelfStopper : Component {
    RoutineHandle self;
    int steps = 0;
    TimedRoutine Run() {
      for (;;) {
        co_await WaitFrame{};
        if (++steps == 2) {
          Object().GetScene().Destroy(Object());
          StopRoutine(self);
          co_await WaitFrame{};  // never resumed
          ADD_FAILURE() << "resumed after being stopped";
        }
      }
    }
  };
  auto& stopper = scene.CreateObject("Stopper").AddComponent<SelfStopper>();
  stopper.self = stopper.StartRoutine(stopper.Run());
  for (int i = 0; i < 5; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace redoubt
