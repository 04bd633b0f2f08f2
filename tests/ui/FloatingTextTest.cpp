/*
 * Checks the texts that float over an anchor and the messages that wait in a queue, both made from
 * one pooled template. Tests trigger events, advance the scene in 0.02 s frames and read position,
 * colour, remaining time and animator state from the shown texts. Each test relies on time moving
 * only through those frames, which makes the expected heights and alphas exact sums. Because the
 * manager and the message controller share the template, one pool count covers the texts of both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SimplePool.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "session/SettingData.h"
#include "ui/FloatingMessageController.h"
#include "ui/FloatingTextController.h"
#include "ui/FloatingTextManager.h"

namespace redoubt {
namespace {

// The static makes one definition that the animators of all texts share. The tests look states up
// by these names, so they must match the ones the controller plays.
std::shared_ptr<const AnimatorDefinition> PopAnimation() {
  static const auto animation = std::make_shared<const AnimatorDefinition>(AnimatorDefinition{
      .states = {{.name = "Pop & Fade", .clipLength = 0.3f}, {.name = "Pop & Fade Critical", .clipLength = 0.3f}}});
  return animation;
}

// A floating text manager and message controller sharing one text template, over an anchor.
class FloatingTextTest : public ::testing::Test {
 protected:
  FloatingTextTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // This builder sets up an instance of the template. Text and animator go on before the
    // controller, since its definition takes pointers to both.
    textTemplate = &scene.CreateTemplate("Floating Text", [](SceneObject& object) {
      auto& text = object.AddComponent<Text>();
      auto& animator = object.AddComponent<Animator>(PopAnimation());
      object.AddComponent<FloatingTextController>(
          FloatingTextController::Definition{.text = &text, .animator = &animator});
    });
    manager = &scene.CreateObject("Floating Texts")
                   .AddComponent<FloatingTextManager>(FloatingTextManager::Definition{
                       .floatingTextTemplate = textTemplate, .settingData = &settings});
    messages = &scene.CreateObject("Floating Messages")
                    .AddComponent<FloatingMessageController>(FloatingMessageController::Definition{textTemplate});
    anchor = &scene.CreateObject("Attacker");
    anchor->SetPosition({2.0f, 3.0f, 0.0f});
    scene.RunFrame(0.02f);
  }

  // The values are read by position: anchor, text, colour, an empty fourth slot, type, delay. The
  // monostate holds that fourth place so that type and delay land in the fifth and sixth.
  void Dispatch(FloatingTextType type, std::string text = "12", Color color = Color::White(), float delay = 0.0f) {
    EventManager::TriggerEvent(Event::OnFloatingTextDispatched,
                               EventParam(std::vector<EventValue>{anchor, std::move(text), color, std::monostate{},
                                                                  type, delay}));
  }

  // Looks at direct children only and skips inactive ones, since a text that went back to the pool
  // is deactivated, not destroyed.
  std::vector<FloatingTextController*> Shown(const SceneObject& parent) const {
    std::vector<FloatingTextController*> shown;
    for (SceneObject* child : parent.Children()) {
      if (!child->ActiveSelf()) continue;
      if (auto* text = child->GetComponent<FloatingTextController>()) shown.push_back(text);
    }
    return shown;
  }
  std::vector<std::string> ShownMessages() const {
    std::vector<std::string> texts;
    for (FloatingTextController* text : Shown(messages->Object())) texts.push_back(text->text->GetText());
    return texts;
  }

  void Run(float seconds, float step = 0.02f) {
    // The 1e-4 margin absorbs the rounding of repeated additions. Run(0.4f) gives 20 frames;
    // without the margin, a sum falling just short of 0.4 would add a 21st.
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) scene.RunFrame(step);
  }

  Scene scene;
  SettingData settings{"settings"};
  SceneObject* textTemplate = nullptr;
  FloatingTextManager* manager = nullptr;
  FloatingMessageController* messages = nullptr;
  SceneObject* anchor = nullptr;
};

TEST_F(FloatingTextTest, EachKindOfTextFollowsItsOwnSetting) {
  // Exactly one setting, named by off, is turned off per case while the other two are on; shown
  // tells whether a text of that type still appears. The None type depends on none of the settings
  // tried here.
  struct Case {
    const char* off;
    FloatingTextType type;
    bool shown;
  };
  const Case cases[] = {
      {"damage", FloatingTextType::Damage, false},         {"damage", FloatingTextType::Pickup, true},
      {"damage", FloatingTextType::Experience, true},      {"pickup", FloatingTextType::Pickup, false},
      {"pickup", FloatingTextType::Damage, true},          {"experience", FloatingTextType::Experience, false},
      {"experience", FloatingTextType::None, true},
  };
  for (const Case& c : cases) {
    const std::string off = c.off;
    settings.DamageText(off != "damage");
    settings.PickupText(off != "pickup");
    settings.ExperienceText(off != "experience");
    // No frame runs between cases, so earlier texts are still shown and only the difference
    // counts. The count goes 0, 1, 2, 2, 3, 3, 4 over the seven cases.
    const std::size_t before = Shown(manager->Object()).size();
    Dispatch(c.type);
    EXPECT_EQ(Shown(manager->Object()).size(), before + (c.shown ? 1 : 0))
        << c.off << " off, type " << static_cast<int>(c.type);
  }
}

TEST_F(FloatingTextTest, ATextRisesOverItsAnchorFadesAndGoesBackToThePoolForTheNextOne) {
  Dispatch(FloatingTextType::Damage, "<b>12</b>", Color{1.0f, 0.0f, 0.0f, 1.0f});
  ASSERT_EQ(Shown(manager->Object()).size(), 1u);
  FloatingTextController* text = Shown(manager->Object()).front();
  // The reference stays usable after the text has faded, because pooling keeps the object; its
  // address is compared further down to prove the reuse.
  SceneObject& object = text->Object();
  // The anchor stands at y = 3.0, so a text starts 0.3 above it. No frame has run since the
  // dispatch.
  EXPECT_FLOAT_EQ(object.Position().y, 3.3f);
  EXPECT_EQ(text->text->GetText(), "<b>12</b>");
  EXPECT_TRUE(text->animator->IsInState("Pop & Fade"));

  Run(0.4f);
  // The text rises 100 units a second: 20 frames of 0.02 s add 40 and give 43.3. The tolerance
  // allows for the rounding of 20 float steps.
  EXPECT_NEAR(object.Position().y, 3.3f + 0.4f * 100.0f, 1e-2f);
  EXPECT_EQ(text->text->GetColor().a, 1.0f) << "the fade starts after half the duration";
  Run(0.3f);
  // 35 frames of 0.02 s leave 0.3 s of its 1 s: alpha = 0.5 × 1 + 0.3 ÷ 1.
  EXPECT_NEAR(text->text->GetColor().a, 0.8f, 1e-5f);
  // This brings the total to 55 frames, or 1.1 s, five frames past the text's life of 1 s.
  Run(0.4f);
  EXPECT_FALSE(object.ActiveSelf()) << "back in the pool";

  Dispatch(FloatingTextType::Damage, "7", FloatingTextController::criticalDamageColor);
  ASSERT_EQ(Shown(manager->Object()).size(), 1u);
  EXPECT_EQ(&Shown(manager->Object()).front()->Object(), &object) << "the pooled text is used again";
  // Both dispatches are of type Damage; with the critical colour the other state plays.
  EXPECT_TRUE(text->animator->IsInState("Pop & Fade Critical"));
  EXPECT_EQ(text->text->GetColor(), FloatingTextController::criticalDamageColor) << "its fade starts over";
}

TEST_F(FloatingTextTest, ADelayedTextStandsStillUntilItsDelayIsOver) {
  Dispatch(FloatingTextType::Pickup, "+5", Color::White(), 0.5f);
  SceneObject& object = Shown(manager->Object()).front()->Object();
  // 24 frames stay one short of the 0.5 s delay. The next five reach 0.58 s, so the text must have
  // moved by then.
  Run(0.48f);
  EXPECT_FLOAT_EQ(object.Position().y, 3.3f);
  Run(0.1f);
  EXPECT_GT(object.Position().y, 3.3f);
}

TEST_F(FloatingTextTest, APausedTextStopsRisingAndFadingAndResumesWhereItWas) {
  Dispatch(FloatingTextType::Damage);
  FloatingTextController* text = Shown(manager->Object()).front();
  // After 0.6 s the text is past half its life and already fading, so the colour check below would
  // notice a fade that ran on during the pause.
  Run(0.6f);
  const float height = text->Object().Position().y;
  const float remaining = text->remainingDuration;
  const Color color = text->text->GetColor();
  EventManager::TriggerEvent(Event::OnGamePaused);
  // Twice a text's whole life: one that kept counting while paused would be gone.
  Run(2.0f);
  EXPECT_EQ(text->Object().Position().y, height);
  EXPECT_EQ(text->remainingDuration, remaining);
  EXPECT_EQ(text->text->GetColor(), color);
  EXPECT_TRUE(text->Object().ActiveSelf());

  EventManager::TriggerEvent(Event::OnGameResumed);
  // Only unpaused time counts: 0.6 + 0.2 = 0.8 s keeps the text shown, and 0.3 s more makes 1.1 s
  // and ends it.
  Run(0.2f);
  EXPECT_GT(text->Object().Position().y, height);
  EXPECT_TRUE(text->Object().ActiveSelf());
  Run(0.3f);
  EXPECT_FALSE(text->Object().ActiveSelf());
}

TEST_F(FloatingTextTest, ThreeMessagesOfOneFrameAppearOneSecondApartInOrder) {
  for (const char* message : {"Wave 10!", "Shop unlocked", "Mission done"}) {
    EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(std::string(message))));
  }
  std::vector<std::pair<double, std::string>> appeared;
  std::size_t seen = 0;
  // 200 frames are 4 s, enough for three appearances a second apart and for the last message to
  // fade.
  for (int frame = 0; frame < 200; ++frame) {
    scene.RunFrame(0.02f);
    if (messages->messageObjects.size() > seen) {
      appeared.emplace_back(scene.GetTime().time, messages->messageObjects.back()->text->GetText());
    }
    // Follows the size down as well, when a faded message leaves the list, so that the next
    // arrival counts as growth again.
    seen = messages->messageObjects.size();
  }
  ASSERT_EQ(appeared.size(), 3u);
  EXPECT_EQ(appeared[0].second, "Wave 10!");
  EXPECT_EQ(appeared[1].second, "Shop unlocked");
  EXPECT_EQ(appeared[2].second, "Mission done");
  for (std::size_t i = 1; i < appeared.size(); ++i) {
    // A message can only appear on a frame, so the gap may be off by one step of 0.02 s.
    EXPECT_NEAR(appeared[i].first - appeared[i - 1].first, 1.0, 0.021) << "message " << i;
  }
  EXPECT_TRUE(messages->messagesToShow.empty());
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_TRUE(messages->messageObjects.empty()) << "faded messages are forgotten";
}

TEST_F(FloatingTextTest, AResetRemovesEveryTextAndEveryQueuedOrShownMessageAtOnce) {
  for (int i = 0; i < 3; ++i) Dispatch(FloatingTextType::Damage);
  for (const char* message : {"one", "two", "three"}) {
    EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(std::string(message))));
  }
  // Half a second in, the first message is up and the second is not yet due, so the reset meets
  // both a shown message and queued ones.
  Run(0.5f);
  ASSERT_EQ(messages->messageObjects.size(), 1u);
  ASSERT_EQ(messages->messagesToShow.size(), 2u);

  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_TRUE(Shown(manager->Object()).empty());
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_TRUE(messages->messageObjects.empty());
  EXPECT_TRUE(messages->messagesToShow.empty());
  const Pool* pool = SimplePool::Find(*textTemplate);
  ASSERT_NE(pool, nullptr);
  // Three damage texts and the one shown message make four; the two queued messages had not taken
  // an object from the pool.
  EXPECT_EQ(pool->InactiveCount(), 4u) << "each text went back once, though both it and its owner heard the reset";

  Run(2.0f);
  EXPECT_TRUE(ShownMessages().empty()) << "nothing queued comes after the reset";
  Dispatch(FloatingTextType::Damage);
  Dispatch(FloatingTextType::Damage);
  // An object returned twice could be handed out twice, and then only one child would be shown
  // here.
  EXPECT_EQ(Shown(manager->Object()).size(), 2u) << "two distinct pooled texts";
}

}  // namespace
}  // namespace redoubt
