/*
 * Feeds window events to a LifecycleRouter and compares what a component in the scene hears, word
 * by word and in order. The router remembers whether the game is paused, focused or quitting, so
 * the same event is passed on or dropped depending on what came before. The result of Handle tells
 * the caller whether the program should end.
 */
#include "platform/window/LifecycleRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace redoubt {
namespace {

// Writes each call down as a word, so a repeated call or a wrong order shows in a plain
// comparison.
class LifecycleRecorder : public Component {
 public:
  std::vector<std::string> heard;

 protected:
  void OnApplicationQuit() override { heard.push_back("quit"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "blur"); }
};

TEST(LifecycleRouter, TheSceneHearsEachChangeOnceWhateverTheSystemRepeats) {
  using K = WindowEventKind;
  struct Case {
    const char* what;
    std::vector<K> events;
    std::vector<std::string> heard;
  };
  // A new router counts as focused and not paused. In the phone case Minimized already pauses, so
  // EnteringBackground adds nothing; EnteredForeground resumes, so Restored adds nothing.
  const std::vector<Case> cases = {
      {"minimised, then restored", {K::Minimized, K::Restored}, {"pause", "resume"}},
      {"a phone minimises and backgrounds at once",
       {K::FocusLost, K::Minimized, K::EnteringBackground, K::EnteredForeground, K::Restored, K::FocusGained},
       {"blur", "pause", "resume", "focus"}},
      {"restored from maximised, never paused", {K::Restored, K::EnteredForeground}, {}},
      {"focus lost twice", {K::FocusLost, K::FocusLost, K::FocusGained, K::FocusGained}, {"blur", "focus"}},
      {"focus gained while focused", {K::FocusGained}, {}},
      {"pointer events are not lifecycle", {K::PointerDown, K::PointerMoved, K::PointerUp}, {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene and router, since state left by one would change what the next
    // hears.
    Scene scene;
    auto& recorder = scene.CreateObject("Recorder").AddComponent<LifecycleRecorder>();
    LifecycleRouter router;
    for (K kind : c.events) EXPECT_FALSE(router.Handle({kind, {}}, scene)) << c.what;
    EXPECT_EQ(recorder.heard, c.heard) << c.what;
  }
}

TEST(LifecycleRouter, QuitEndsTheProgramOnceAndNothingReachesTheGameAfterIt) {
  Scene scene;
  auto& recorder = scene.CreateObject("Recorder").AddComponent<LifecycleRecorder>();
  LifecycleRouter router;
  EXPECT_FALSE(router.Handle({WindowEventKind::Minimized, {}}, scene));
  EXPECT_TRUE(router.Handle({WindowEventKind::Quit, {}}, scene));
  // The game is still paused here, so without the quit this would be heard as a resume.
  EXPECT_TRUE(router.Handle({WindowEventKind::Restored, {}}, scene));
  EXPECT_TRUE(router.Handle({WindowEventKind::Quit, {}}, scene));
  EXPECT_TRUE(router.QuitRequested());
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"pause", "quit"}));
}

}  // namespace
}  // namespace redoubt
