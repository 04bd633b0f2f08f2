// A new player's first minutes on the game's own scene and shipped content: nothing about a
// missing save, the bonus switches as a store would sell them, the hints that teach by doing,
// and a boss that shows it is one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/combat/Damage.h"
#include "core/BoolVariable.h"
#include "core/EventListener.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/upgrades/UpgradeData.h"
#include "session/SaveSystem.h"
#include "session/SettingData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every raise of one event with a text first.
class Heard {
 public:
  explicit Heard(Event event) : event(event) {
    listener = EventListener::FromCallable([this](const EventParam& p) {
      const auto* text = p.TryGet<std::string>(0);
      texts.push_back(text ? *text : std::string());
    });
    EventManager::StartListening(event, listener);
  }
  ~Heard() { EventManager::StopListening(event, listener); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  bool Has(std::string_view part) const {
    return std::any_of(texts.begin(), texts.end(), [part](const std::string& t) { return t.find(part) != t.npos; });
  }
  std::vector<std::string> texts;

 private:
  Event event;
  EventListener listener;
};

struct FirstHour {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  explicit FirstHour(FaultyStorage& storage, bool runFirstFrame = true) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    if (runFirstFrame) RunFrames(1);  // the settings and the save are read, the first wave starts
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  SceneObject* At(std::string_view path) const {
    SceneObject* object = game.UiRoot();
    std::size_t start = 0;
    while (object != nullptr && start <= path.size()) {
      std::size_t slash = path.find('/', start);
      if (slash == std::string_view::npos) slash = path.size();
      object = object->FindChild(path.substr(start, slash - start));
      start = slash + 1;
    }
    return object;
  }
  bool Press(std::string_view path) {
    SceneObject* object = At(path);
    EXPECT_NE(object, nullptr) << path;
    auto* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->Press();
  }

  // An attacker of a shipped kind on the field, as the spawner makes one and announces it.
  AttackerController& Place(const char* kindName, Vector3 position) {
    AttackerData& kind = Get<AttackerData>(kindName);
    SceneObject& attackerTemplate = const_cast<SceneObject&>(*game.Templates()->Find("Attacker"));
    SceneObject* object = SimplePool::Spawn(attackerTemplate, position, 0.0f);
    object->SetName(kind.AttackerName());
    object->SetLocalScale({kind.Scale(), kind.Scale(), kind.Scale()});
    auto* controller = object->GetComponent<AttackerController>();
    controller->Initialize(&kind, kind.Health(), kind.Damage(), 0.0f, scene.FindByName("Redoubt"));
    EventManager::TriggerEvent(Event::OnAttackerSpawned, EventParam(EventValue(object)));
    return *controller;
  }
  static void Hit(AttackerController& attacker, double damage) {
    Damage hit;
    hit.damage = damage;
    attacker.TakeDamage(nullptr, hit, {1, 0});
  }
  std::vector<SceneObject*> Loot() const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : scene.FindAllWithTag("Drop")) {
      if (object->ActiveInHierarchy()) found.push_back(object);
    }
    return found;
  }
  void Tap(Vector2 at) {
    Input::Current().pointerWentDown = true;
    Input::Current().pointerWorldPosition = at;
    RunFrames(1);
    Input::Current().pointerWentDown = false;
  }

  std::string HintShown() const {
    SceneObject* box = At("Hint");
    return box && box->ActiveInHierarchy() ? box->GetComponent<Text>()->GetText() : std::string();
  }

  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

// The first words of a new game are the welcome's, not a restore's: a first start has lost
// nothing. The switches that stand for store purchases start off, the convenience of sweeping
// up loot on, and the Bonus window says what they stand for.
TEST(FirstHourScene, ANewGameSaysNothingOfASaveAndStartsWithThePurchaseLikeSwitchesOff) {
  FaultyStorage storage;
  FirstHour game(storage, false);
  Heard messages(Event::OnFloatingMessageDispatched);
  game.RunSeconds(2.0);
  EXPECT_FALSE(messages.Has("Save file")) << (messages.texts.empty() ? "" : messages.texts.front());
  EXPECT_TRUE(messages.Has("Wave 1"));

  EXPECT_FALSE(game.Get<BoolVariable>("doubleResources").RuntimeValue);
  EXPECT_FALSE(game.Get<BoolVariable>("doubleExperience").RuntimeValue);
  EXPECT_TRUE(game.Get<BoolVariable>("dragToPickUpLoot").RuntimeValue);
  EXPECT_FALSE(game.Get<BoolVariable>("disableAds").RuntimeValue);
  ASSERT_TRUE(game.Press("Bonus Button"));
  EXPECT_FALSE(game.At("Bonus Panel/Bonus Window/Double Resources")->GetComponent<Toggle>()->IsOn());
  EXPECT_TRUE(game.At("Bonus Panel/Bonus Window/Drag To Pick Up Loot")->GetComponent<Toggle>()->IsOn());
  const std::string note = game.At("Bonus Panel/Bonus Window/Note")->GetComponent<Text>()->GetText();
  EXPECT_NE(note.find("purchases a phone store would sell"), std::string::npos) << note;
}

// The first coins bring the hint to tap them, once the welcome is closed; collecting them ends
// it and brings the next, to buy Damage, which buying ends. Neither pauses the battle. Both are
// remembered: the next start shows neither again. The options' switch turns the rest off.
TEST(FirstHourScene, HintsTeachTheFirstStepsOneAtATimeOnceEachAndTheOptionsTurnThemOff) {
  FaultyStorage storage;
  {
    FirstHour game(storage);
    Heard pauses(Event::OnGamePaused);
    ASSERT_TRUE(game.At("Intro Panel/Intro Window")->ActiveInHierarchy()) << "the welcome opens first";
    AttackerController& first = game.Place("scuttler", {3, 0, 0});
    FirstHour::Hit(first, 1.0e6);
    game.RunSeconds(1.0);
    ASSERT_FALSE(game.Loot().empty());
    EXPECT_EQ(game.HintShown(), "") << "no hint over the welcome";

    ASSERT_TRUE(game.Press("Intro Panel/Intro Window/Start Button"));
    game.RunSeconds(1.0);
    EXPECT_NE(game.HintShown().find("Tap them"), std::string::npos) << game.HintShown();
    game.RunSeconds(3.0);
    EXPECT_NE(game.HintShown().find("Tap them"), std::string::npos) << "it stays while the coins lie there";

    game.Tap(game.Loot().front()->Position().XY());
    game.RunSeconds(2.0);
    EXPECT_NE(game.HintShown().find("buy Damage"), std::string::npos) << game.HintShown();
    game.Get<UpgradeData>("turretDamageUpgrade").AddLevel(1);
    game.RunFrames(2);
    EXPECT_EQ(game.HintShown().find("buy Damage"), std::string::npos) << "bought: the hint is done";
    EXPECT_TRUE(pauses.texts.empty()) << "hints never pause the battle";

    const SettingData& settings = game.Get<SettingData>("settings");
    EXPECT_TRUE(settings.HintShown("tapCoinsHint"));
    EXPECT_TRUE(settings.HintShown("buyDamageHint"));
    game.scene.NotifyApplicationQuit();
  }
  FirstHour again(storage);
  ASSERT_TRUE(again.Get<SettingData>("settings").HintShown("tapCoinsHint")) << "remembered in the settings file";
  ASSERT_FALSE(again.At("Intro Panel/Intro Window")->ActiveInHierarchy()) << "a loaded game has no welcome";
  AttackerController& second = again.Place("scuttler", {3, 0, 0});
  FirstHour::Hit(second, 1.0e6);
  again.RunSeconds(1.0);
  EXPECT_EQ(again.HintShown().find("Tap them"), std::string::npos) << "shown once only";

  // Off in the options: the hint up goes, and no other comes.
  again.RunSeconds(2.0);
  ASSERT_TRUE(again.Press("Options Button"));
  again.At("Options Panel/Options Window/Hints")->GetComponent<Toggle>()->SetIsOn(false);
  ASSERT_TRUE(again.Press("Options Panel/Options Window/Close Button"));
  again.RunSeconds(1.0);
  EventManager::TriggerEvent(Event::OnResetGame);
  again.RunSeconds(1.0);
  EXPECT_EQ(again.HintShown(), "");
  EXPECT_FALSE(again.Get<SettingData>("settings").Hints());
}

// A boss is larger than every regular kind, announced as it comes, and carries its name and a
// bar of its health; the wave text stays on its wave while it lives, though others' kills have
// started the next, and moves on when it dies.
TEST(FirstHourScene, ABossIsLargerNamedBarredAnnouncedAndKeepsItsWaveOnTheTopBar) {
  FaultyStorage storage;
  FirstHour game(storage);
  float largestRegular = 0.0f;
  for (const AttackerData* kind : game.content.store.All<AttackerData>()) {
    if (kind->Type() == AttackerType::Regular) largestRegular = std::max(largestRegular, kind->Scale());
  }
  for (const AttackerData* kind : game.content.store.All<AttackerData>()) {
    if (kind->Type() == AttackerType::Boss) {
      EXPECT_GT(kind->Scale(), largestRegular) << kind->Name();
    }
  }

  Heard messages(Event::OnFloatingMessageDispatched);
  const auto progress = [](int wave, int size, int killed) {
    EventManager::TriggerEvent(Event::OnWaveProgressChanged,
                               EventParam(std::vector<EventValue>{std::int32_t{wave}, std::int32_t{wave},
                                                                  std::int32_t{size}, std::int32_t{killed}}));
  };
  Text& waveText = *game.At("Wave Display/Wave Text")->GetComponent<Text>();
  IntVariable& currentWave = game.Get<IntVariable>("currentWave");
  currentWave.RuntimeValue = 5;
  progress(5, 10, 9);
  EXPECT_EQ(waveText.GetText(), "Boss Wave 5");
  AttackerController& boss = game.Place("hiveBrute", {0, 5, 0});
  EXPECT_TRUE(messages.Has("Boss incoming: Hive Brute"));

  ASSERT_NE(boss.bossName, nullptr);
  Text& name = *boss.bossName->GetComponent<Text>();
  EXPECT_EQ(name.GetText(), "Hive Brute");
  EXPECT_GE(name.FontSize(), 56.0f) << "some 14 pixels at the zoom that frames the ring on 540 x 960";
  SceneObject* bar = boss.bossName->FindChild(AttackerController::bossHealthBarName);
  ASSERT_NE(bar, nullptr);
  auto& fill = *bar->FindChild(AttackerController::bossHealthFillName)->GetComponent<ShapeRenderer>();
  game.RunFrames(1);
  EXPECT_FLOAT_EQ(fill.size.x, AttackerController::bossHealthBarWidth);
  // A hit of a quarter of its 72 points (less what its armour absorbs): the bar as long as the
  // health left, shortened at its right end.
  const int health = boss.Health();
  FirstHour::Hit(boss, health / 4.0);
  game.RunFrames(1);
  const float left = static_cast<float>(boss.Health()) / static_cast<float>(health);
  EXPECT_NEAR(fill.size.x, 200.0f * left, 1e-3f);
  EXPECT_NEAR(fill.offset.x, -100.0f * (1.0f - left), 1e-3f);
  EXPECT_LT(left, 1.0f);

  currentWave.RuntimeValue = 6;
  progress(6, 12, 0);  // others' kills completed wave 5 while its boss lives
  EXPECT_EQ(waveText.GetText(), "Boss Wave 5");
  FirstHour::Hit(boss, 1.0e6);
  EXPECT_EQ(waveText.GetText(), "Wave 6");
}

}  // namespace
}  // namespace redoubt
