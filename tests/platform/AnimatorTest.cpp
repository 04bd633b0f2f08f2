#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

// Binary fractions keep the frame arithmetic exact.
constexpr float kFrame = 0.25f;

// A walking cycle that a hit interrupts and then resumes, plus a death clip that holds its end.
// Walk is the one state whose speed follows a parameter. Idle and On loop and are entered through
// conditions instead of triggers.
std::shared_ptr<const AnimatorDefinition> AttackerLike() {
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->defaultState = "Walk";
  definition->states = {
      {"Walk", 0.5f, true, "", 1.0f, "Movement Speed"},
      {"Take Hit", 0.5f, false, "Walk"},
      {"Die", 1.0f, false, ""},
      {"Idle", 1.0f, true, ""},
      {"On", 1.0f, true, ""},
  };
  // An empty source state means the transition may start from any state. The third field is the
  // trigger, left empty where the listed conditions decide alone.
  definition->transitions = {
      {"", "Die", "Die", {}},
      {"Walk", "Take Hit", "Take Hit", {}},
      {"Walk", "Idle", "", {{"Tired", AnimatorConditionMode::If, 0.0f}, {"Energy", AnimatorConditionMode::Less, 0.5f}}},
      {"", "On", "", {{"Is On", AnimatorConditionMode::If, 0.0f}}},
  };
  return definition;
}

// Names no default state, so the animator starts in the first one listed, Clip. Other is there for
// tests that need a second state to play.
std::shared_ptr<const AnimatorDefinition> OneClip(float length, bool loop) {
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->states = {{"Clip", length, loop, ""}, {"Other", 1.0f, true, ""}};
  return definition;
}

struct AnimatorFixture : ::testing::Test {
  Scene scene;
  std::vector<std::string> ended;

  Animator& Make(std::shared_ptr<const AnimatorDefinition> definition, const std::string& name = "Thing") {
    SceneObject& object = scene.CreateObject(name);
    Animator& animator = object.AddComponent<Animator>(std::move(definition));
    // Registered without a state name, so it hears the clip end of any state. It is added before
    // any handler of a test and has therefore logged the end before such a handler destroys or
    // hides the object.
    animator.AddClipEndHandler([this, &object](const std::string& state) { ended.push_back(object.Name() + " " + state); });
    return animator;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(kFrame);
  }
};

TEST_F(AnimatorFixture, ClipEndsAfterItsLengthDividedByThePlaybackSpeed) {
  struct Case {
    float speed;
    int framesBeforeEnd;
  };
  for (const Case& c : {Case{1.0f, 4}, Case{2.0f, 2}, Case{0.5f, 8}}) {
    SCOPED_TRACE(c.speed);
    ended.clear();
    Animator& animator = Make(OneClip(1.0f, false));
    animator.SetSpeed(c.speed);
    // Stops one frame short of the end. At speed 2 the 1 s clip takes 0.5 s, which is two frames,
    // so one frame must still report nothing.
    Run(c.framesBeforeEnd - 1);
    EXPECT_TRUE(ended.empty());
    Run(1);
    EXPECT_EQ(ended, std::vector<std::string>{"Thing Clip"});
    // A clip without a next state holds its end and never calls back again.
    Run(10);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(animator.IsInState("Clip"));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    scene.Destroy(animator.Object());
  }
}

TEST_F(AnimatorFixture, SpeedZeroPausesWhereTheClipStandsAndResumesFromThere) {
  Animator& animator = Make(OneClip(1.0f, false));
  Run(2);
  // Two frames have brought the clip to 0.5 s. The 20 paused frames add nothing, so after resuming
  // it needs exactly two more.
  animator.SetSpeed(0.0f);
  Run(20);
  EXPECT_TRUE(ended.empty());
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
  animator.SetSpeed(1.0f);
  Run(1);
  EXPECT_TRUE(ended.empty());
  Run(1);
  EXPECT_EQ(ended, std::vector<std::string>{"Thing Clip"});
}

TEST_F(AnimatorFixture, LoopingClipCallsBackOnEveryWrapEvenWithinOneLongFrame) {
  Animator& animator = Make(OneClip(0.5f, true));
  Run(4);  // one second: two wraps
  EXPECT_EQ(ended.size(), 2u);
  scene.RunFrame(1.25f);  // two and a half cycles in one frame
  EXPECT_EQ(ended.size(), 4u);
  EXPECT_TRUE(animator.IsInState("Clip"));
  // The clip stood at 0 before the long frame: 1.25 s holds two full cycles of 0.5 s and leaves
  // 0.25 s, half a cycle.
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
}

TEST_F(AnimatorFixture, NonLoopingClipContinuesWithItsNextStateCarryingTheLeftoverTime) {
  Animator& animator = Make(AttackerLike());
  std::vector<std::string> hits;
  animator.AddClipEndHandler("Take Hit", [&hits](const std::string& state) { hits.push_back(state); });
  animator.SetTrigger("Take Hit");
  Run(1);
  // The transition is taken before the clock advances, so the new state already receives this
  // frame's 0.25 s, half of its 0.5 s clip.
  EXPECT_TRUE(animator.IsInState("Take Hit"));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
  animator.SetSpeed(1.5f);
  Run(1);  // 0.375 more: the hit ends 0.125 s early, which Walk keeps
  EXPECT_EQ(hits, std::vector<std::string>{"Take Hit"});
  EXPECT_EQ(ended, std::vector<std::string>{"Thing Take Hit"});
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.125f);

  // A state played by a handler wins over the next state and starts from its beginning.
  animator.AddClipEndHandler("Take Hit", [&animator](const std::string&) { animator.Play("Idle"); });
  animator.SetTrigger("Take Hit");
  // At speed 1.5 two frames give 0.75 s for a clip of 0.5 s. The 0.25 s left over would have gone
  // to Walk, but is dropped because the handler chose another state.
  Run(2);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
}

TEST_F(AnimatorFixture, HandlerThatDestroysItsObjectOrSpawnsAnotherLeavesTheOtherAnimatorsRunning) {
  Animator& dying = Make(AttackerLike(), "Attacker");
  Make(OneClip(0.25f, true), "Other");
  // Stays usable after the object is gone, when the reference dying must no longer be touched.
  const ObjectHandle handle = dying.Object().Handle();
  // Like a die animation that leaves a splat: the new animator joins the list mid-step and
  // first advances on the next frame.
  dying.AddClipEndHandler("Die", [this, &dying](const std::string&) {
    Make(OneClip(0.25f, false), "Splat");
    dying.GetScene().Destroy(dying.Object());
  });
  dying.SetTrigger("Die");
  Run(4);
  EXPECT_FALSE(handle.IsAlive());
  Run(2);
  // Other ends once a frame. In frame 4 the attacker, created first, reports before it; in frame 5
  // the splat, which joined last, reports after it.
  EXPECT_EQ(ended, (std::vector<std::string>{"Other Clip", "Other Clip", "Other Clip", "Attacker Die", "Other Clip",
                                             "Other Clip", "Splat Clip", "Other Clip"}));
}

TEST_F(AnimatorFixture, HandlerThatDeactivatesObjectsEndsTheirStepsAndReenablingRestartsTheDefault) {
  // The first animator's handler hides itself and a later animator in the same step.
  Animator& window = Make(OneClip(0.25f, false), "Window");
  Animator& later = Make(OneClip(0.25f, false), "Later");
  window.AddClipEndHandler([&](const std::string&) {
    window.Object().SetActive(false);
    later.Object().SetActive(false);
  });
  Run(1);
  // Both clips were due in this frame. The later animator was hidden before its turn came, so its
  // end is not reported.
  EXPECT_EQ(ended, std::vector<std::string>{"Window Clip"});
  Run(3);
  EXPECT_EQ(ended.size(), 1u);

  // Played while the object is inactive, and forgotten: enabling starts the default state again.
  window.Play("Other");
  window.Object().SetActive(true);
  EXPECT_TRUE(window.IsInState("Clip"));
  EXPECT_FLOAT_EQ(window.NormalizedTime(), 0.0f);
  // Re-enabled in the middle of its own callback: the restarted clip waits for the next step.
  window.AddClipEndHandler([&](const std::string&) { window.Object().SetActive(true); });
  Run(1);
  // The first handler hides the window and the new one shows it again. That restart puts the clip
  // back at 0, and the rest of this step must not advance it.
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_FLOAT_EQ(window.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorFixture, DeactivationForgetsStateAndParametersUnlessTheAnimatorKeepsThem) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    Animator& animator = Make(AttackerLike());
    animator.SetKeepStateOnDisable(keep);
    animator.SetFloat("Movement Speed", 3.0f);
    animator.SetTrigger("Die");
    Run(1);
    animator.SetTrigger("Take Hit");  // stays set: Die has no transition that uses it
    animator.Object().SetActive(false);
    animator.Object().SetActive(true);
    // Without keeping, the animator returns to its default state, the speed parameter reads 1
    // again and the waiting trigger is cleared. With keeping, all three survive.
    EXPECT_EQ(animator.CurrentStateName(), keep ? "Die" : "Walk");
    EXPECT_FLOAT_EQ(animator.GetFloat("Movement Speed"), keep ? 3.0f : 1.0f);
    EXPECT_EQ(animator.IsTriggerSet("Take Hit"), keep);
    scene.Destroy(animator.Object());
  }
}

TEST_F(AnimatorFixture, HandlerMayRemoveItselfWhileOthersStillRun) {
  Animator& animator = Make(OneClip(0.25f, true));
  int once = 0;
  int id = 0;
  // The lambda captures id by reference because the value is assigned only after the lambda has
  // been made.
  id = animator.AddClipEndHandler("Clip", [&](const std::string&) {
    ++once;
    animator.RemoveClipEndHandler(id);
  });
  Run(3);
  EXPECT_EQ(once, 1);
  // The fixture's own handler must still be called in the frame where the other one removes
  // itself, and in the frames after it.
  EXPECT_EQ(ended.size(), 3u);
}

TEST_F(AnimatorFixture, TriggersWaitForTheStepAndAreUsedUpByTheirTransition) {
  Animator& animator = Make(AttackerLike());
  animator.SetTrigger("Take Hit");
  EXPECT_TRUE(animator.IsInState("Walk"));  // taken in the animation step, not at once
  Run(1);
  EXPECT_TRUE(animator.IsInState("Take Hit"));
  EXPECT_FALSE(animator.IsTriggerSet("Take Hit"));

  // No transition from Take Hit uses the trigger: it waits until Walk comes back.
  animator.SetTrigger("Take Hit");
  Run(1);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_TRUE(animator.IsTriggerSet("Take Hit"));
  // The hit ended during the last step, after transitions had been looked at. Without this reset
  // the next step would take the trigger from Walk.
  animator.ResetTrigger("Take Hit");
  Run(1);
  EXPECT_TRUE(animator.IsInState("Walk"));

  // Die leaves any state, and looked-up identifiers work like names.
  animator.SetTrigger(Animator::StringToHash("Die"));
  Run(1);
  EXPECT_TRUE(animator.IsInState("Die"));
}

TEST_F(AnimatorFixture, ConditionTransitionsNeedEveryConditionAndNeverRestartTheirTarget) {
  Animator& animator = Make(AttackerLike());
  animator.SetFloat("Energy", 1.0f);
  animator.SetBool("Tired", true);
  Run(1);
  EXPECT_TRUE(animator.IsInState("Walk"));
  // 0.25 is below the threshold 0.5, so now both conditions of the transition hold.
  animator.SetFloat("Energy", 0.25f);
  Run(1);
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetBool("Is On", true);
  EXPECT_TRUE(animator.GetBool("Is On"));
  Run(1);
  EXPECT_TRUE(animator.IsInState("On"));
  Run(1);
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.5f);  // the standing condition did not restart it
}

TEST_F(AnimatorFixture, SpeedParameterScalesItsState) {
  Animator& animator = Make(AttackerLike());
  // At double speed one frame of 0.25 s covers the whole 0.5 s Walk clip. A parameter of 0 then
  // pauses the state.
  animator.SetFloat("Movement Speed", 2.0f);
  Run(1);
  EXPECT_EQ(ended, std::vector<std::string>{"Thing Walk"});
  animator.SetFloat("Movement Speed", 0.0f);
  Run(4);
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorFixture, PlayRestartsAStateAndUnknownNamesAreLoggedOnceEach) {
  Animator& animator = Make(AttackerLike());
  Run(1);
  animator.Play("Walk");
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
  // Die lasts 1 s, so a start at 0.5 reads as 0.5 s whether it is meant as a fraction or as
  // seconds.
  animator.Play("Die", 0.5f);
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.5f);

  LogCapture log;
  animator.Play("Dance");
  // The misspelt name matches no parameter: three calls give one log line.
  for (int i = 0; i < 3; ++i) animator.SetFloat("Movment Speed", 1.0f);
  animator.SetBool("Movement Speed", true);  // a float used as a flag
  EXPECT_TRUE(animator.IsInState("Die"));
  EXPECT_EQ(log.Count("Dance"), 1);
  EXPECT_EQ(log.Count("Movment Speed"), 1);
  EXPECT_EQ(log.Count("flag parameter 'Movement Speed'"), 1);
}

TEST(AnimatorDefinitionFaults, AreLoggedAndLeftOut) {
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->defaultState = "Missing";
  definition->states = {{"A", -1.0f, false, "Nowhere"}, {"A", 1.0f, false, ""}, {"B", 1.0f, false, ""}};
  definition->transitions = {{"A", "Ghost", "Go", {}},
                             {"", "B", "Go", {{"Go", AnimatorConditionMode::If, 0.0f}}}};
  LogCapture log;
  Scene scene;
  // Faults are reported while the component is being added, so the log capture has to exist before
  // this line.
  Animator& animator = scene.CreateObject("Faulty").AddComponent<Animator>(definition);
  EXPECT_TRUE(log.Contains("unknown default state 'Missing'"));
  EXPECT_TRUE(log.Contains("'A' is listed twice"));
  EXPECT_TRUE(log.Contains("clip length below 0"));
  EXPECT_TRUE(log.Contains("unknown state 'Nowhere'"));
  EXPECT_TRUE(log.Contains("unknown state 'Ghost'"));
  EXPECT_TRUE(log.Contains("'Go' is used both as a trigger and as a flag"));
  // With an unknown default state the animator falls back to the first state listed.
  EXPECT_TRUE(animator.IsInState("A"));
  // The faulty condition never holds, so even the trigger cannot take that transition.
  animator.SetTrigger("Go");
  scene.RunFrame(kFrame);
  EXPECT_TRUE(animator.IsInState("A"));
}

}  // namespace
}  // namespace redoubt

namespace redoubt {
namespace {

// Pooled objects leave and join the scene's animators by the hundred: whatever the churn, each
// one on the field advances exactly once a frame, and one that left is not advanced at all.
TEST_F(AnimatorFixture, AnimatorsThatLeaveAndComeBackAdvanceOnceAFrameAndTheOthersKeepTheirPace) {
  std::vector<Animator*> animators;
  for (int i = 0; i < 6; ++i) animators.push_back(&Make(OneClip(100.0f, true), "Thing " + std::to_string(i)));
  Run(1);
  // One leaves for good, one leaves and comes back before the next frame, one leaves for a frame.
  animators[1]->Object().SetActive(false);
  animators[3]->Object().SetActive(false);
  animators[3]->Object().SetActive(true);
  animators[4]->Object().SetActive(false);
  Run(1);
  animators[4]->Object().SetActive(true);
  Run(2);
  // A re-enabled animator starts its default state again (time 0), then advances a frame at a time.
  EXPECT_FLOAT_EQ(animators[0]->StateTime(), 4 * kFrame);
  EXPECT_FLOAT_EQ(animators[1]->StateTime(), kFrame);  // where it stood when it left
  EXPECT_FLOAT_EQ(animators[2]->StateTime(), 4 * kFrame);
  EXPECT_FLOAT_EQ(animators[3]->StateTime(), 3 * kFrame);
  EXPECT_FLOAT_EQ(animators[4]->StateTime(), 2 * kFrame);
  EXPECT_FLOAT_EQ(animators[5]->StateTime(), 4 * kFrame);
}

}  // namespace
}  // namespace redoubt
