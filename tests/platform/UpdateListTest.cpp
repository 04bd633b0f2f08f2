#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Lines = std::vector<std::string>;

// Notes each update under its label; a hook may change other components from inside Update.
struct Ticker : Component {
  Ticker(Lines& lines, std::string label) : lines(lines), label(std::move(label)) {}
  void Update(float) override {
    lines.push_back(label);
    if (hook) hook();
  }
  Lines& lines;
  std::string label;
  std::function<void()> hook;
};

// A component with no Update of its own: it stays alive and enabled but is never called.
struct Quiet : Component {};

class UpdateListTest : public ::testing::Test {
 protected:
  Ticker& Add(const std::string& label) {
    return scene.CreateObject(label).AddComponent<Ticker>(lines, label);
  }
  Lines Frame() {
    lines.clear();
    scene.RunFrame(kFrame);
    return lines;
  }

  Scene scene;
  Lines lines;
};

TEST_F(UpdateListTest, APooledObjectComesBackInItsCreationPlaceAndIsUpdatedOncePerFrame) {
  Add("a");
  Ticker& pooled = Add("b");
  Add("c");
  EXPECT_EQ(Frame(), (Lines{"a", "b", "c"}));

  pooled.Object().SetActive(false);
  EXPECT_EQ(Frame(), (Lines{"a", "c"}));
  EXPECT_EQ(Frame(), (Lines{"a", "c"}));

  // Back from the pool: between a and c again, not after the last one.
  pooled.Object().SetActive(true);
  EXPECT_EQ(Frame(), (Lines{"a", "b", "c"}));

  // Several lives between two frames still make one entry.
  pooled.Object().SetActive(false);
  pooled.Object().SetActive(true);
  pooled.SetEnabled(false);
  pooled.SetEnabled(true);
  EXPECT_EQ(Frame(), (Lines{"a", "b", "c"}));
  EXPECT_EQ(Frame(), (Lines{"a", "b", "c"}));
}

TEST_F(UpdateListTest, ChangesDuringTheUpdateStepActAsInAWalkOverEveryComponentInCreationOrder) {
  Ticker& early = Add("early");
  Ticker& runner = Add("runner");
  Ticker& later = Add("later");
  Ticker& last = Add("last");
  Frame();  // every one has had its first frame
  early.Object().SetActive(false);
  later.Object().SetActive(false);

  // The runner wakes one before it (its turn has passed this frame) and one after it (still to
  // come), and sends the last one to the pool before its turn.
  runner.hook = [&] {
    early.Object().SetActive(true);
    later.Object().SetActive(true);
    last.Object().SetActive(false);
  };
  EXPECT_EQ(Frame(), (Lines{"runner", "later"}));
  runner.hook = nullptr;
  last.Object().SetActive(true);
  EXPECT_EQ(Frame(), (Lines{"early", "runner", "later", "last"}));

  // One that disables itself during its update leaves the ones after it in place.
  runner.hook = [&] { runner.SetEnabled(false); };
  EXPECT_EQ(Frame(), (Lines{"early", "runner", "later", "last"}));
  EXPECT_EQ(Frame(), (Lines{"early", "later", "last"}));

  // Disabling one that already ran and enabling it again within the step does not run it twice.
  runner.SetEnabled(true);
  later.hook = [&] {
    early.SetEnabled(false);
    early.SetEnabled(true);
  };
  EXPECT_EQ(Frame(), (Lines{"early", "runner", "later", "last"}));
}

TEST_F(UpdateListTest, OneThatLeavesAndComesBackWithinTheStepIsCalledOnceAFrame) {
  // The middle one pools and takes back either the one before it (already called this frame) or
  // the one after it (still to come); either way every frame calls each of them once.
  for (const std::string which : {"before", "after"}) {
    SCOPED_TRACE(which);
    Scene local;
    Lines seen;
    auto add = [&](const char* label) -> Ticker& { return local.CreateObject(label).AddComponent<Ticker>(seen, label); };
    Ticker& before = add("before");
    Ticker& middle = add("middle");
    Ticker& after = add("after");
    auto frame = [&] {
      seen.clear();
      local.RunFrame(kFrame);
      return seen;
    };
    frame();
    Ticker& target = which == "before" ? before : after;
    middle.hook = [&] {
      target.Object().SetActive(false);
      target.Object().SetActive(true);
      target.SetEnabled(false);
      target.SetEnabled(true);
      middle.hook = nullptr;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), (Lines{"before", "middle", "after"})) << "frame " << i;
  }
}

TEST_F(UpdateListTest, NewComponentsWaitForTheirFirstFrameAndDestroyedOnesLeave) {
  Ticker& first = Add("first");
  SceneObject& quiet = scene.CreateObject("quiet");
  quiet.AddComponent<Quiet>();
  EXPECT_EQ(Frame(), (Lines{"first"}));

  // Made during an update: first frame and updates from the next frame on, in creation order.
  first.hook = [&] {
    Add("made");
    first.hook = nullptr;
  };
  Ticker& second = Add("second");
  EXPECT_EQ(Frame(), (Lines{"first", "second"}));
  EXPECT_EQ(Frame(), (Lines{"first", "second", "made"}));

  scene.Destroy(second.Object());
  EXPECT_EQ(Frame(), (Lines{"first", "second", "made"}));  // destruction waits for the frame's end
  EXPECT_EQ(Frame(), (Lines{"first", "made"}));

  // A component without an Update of its own still lives its lifecycle.
  EXPECT_TRUE(quiet.GetComponent<Quiet>()->IsActiveAndEnabled());
}

}  // namespace
}  // namespace redoubt
