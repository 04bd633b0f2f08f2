// A short game played through the window as a player would: every window that has a button and
// every top tab of the bottom menu is opened by a tap where it is drawn, photographed and closed,
// an upgrade is bought, and the pictures are checked against the plain battlefield and against
// each other by a few pixel statistics rather than golden images.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "core/DoubleVariable.h"
#include "core/Event.h"
#include "core/EventManager.h"
#include "core/content/ContentStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/PixelRect.h"
#include "platform/window/SoftwareCanvas.h"
#include "platform/window/Window.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeListItemController.h"
#include "ui/PanelController.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

using Picture = std::unique_ptr<SoftwareCanvas>;

// The first object of that name at or under root, shown or not.
SceneObject* Under(SceneObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (SceneObject* child : root.Children()) {
    if (SceneObject* found = Under(*child, name)) return found;
  }
  return nullptr;
}

// Whether two colours differ by more than the soft edges of text and rounded corners blur.
bool Differs(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24; }

struct Region {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

Region Whole(const SoftwareCanvas& picture) { return {0, 0, picture.Width(), picture.Height()}; }

Region Inside(const PixelRect& box, const SoftwareCanvas& picture) {
  const auto clamp = [](float v, int high) { return std::clamp(static_cast<int>(std::lround(v)), 0, high); };
  return {clamp(box.x, picture.Width()), clamp(box.y, picture.Height()), clamp(box.x + box.width, picture.Width()),
          clamp(box.y + box.height, picture.Height())};
}

// Every third pixel each way tells the pictures apart as well as all of them, in a ninth of
// the time.
constexpr int kSampleStep = 3;

// The share of a region's pixels that differ between two pictures of the same size.
double ChangedShare(const SoftwareCanvas& a, const SoftwareCanvas& b, Region region) {
  int changed = 0;
  int sampled = 0;
  for (int y = region.top; y < region.bottom; y += kSampleStep) {
    for (int x = region.left; x < region.right; x += kSampleStep) {
      changed += Differs(a.Pixel(x, y), b.Pixel(x, y)) ? 1 : 0;
      ++sampled;
    }
  }
  return sampled > 0 ? static_cast<double>(changed) / sampled : 0.0;
}

struct Mean {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double DistanceTo(const Mean& other) const {
    return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
  }
};

Mean MeanColour(const SoftwareCanvas& picture, Region region) {
  Mean mean;
  int count = 0;
  for (int y = region.top; y < region.bottom; y += kSampleStep) {
    for (int x = region.left; x < region.right; x += kSampleStep) {
      const Rgba pixel = picture.Pixel(x, y);
      mean.r += pixel.r;
      mean.g += pixel.g;
      mean.b += pixel.b;
      ++count;
    }
  }
  count = std::max(count, 1);
  return {mean.r / count, mean.g / count, mean.b / count};
}

// The real game in a window that exists only in memory, at the portrait size of a small phone,
// played by input scripts one step at a time so every tap can aim at what is drawn now.
class WindowWalkthrough : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  WindowWalkthrough() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.seed = 5;
    options.dataDirectory = (folder / "data").string();
  }
  ~WindowWalkthrough() override {
    if (game) game->Quit();
    game.reset();
  }

  void SetUp() override {
    LogCapture quiet;
    {
      // Closed before the game opens its own: closing the last window shuts the video down.
      Window probe;
      WindowSettings settings;
      settings.softwareRenderer = true;
      if (!probe.Open(settings)) GTEST_SKIP() << "no window can open here: " << probe.Error();
    }
    game = std::make_unique<WindowGame>(options, clock,
                                        WindowRunSettings{.maxFrames = std::nullopt, .softwareRenderer = true});
    game->OpenAtSize(540, 960);
    ASSERT_TRUE(game->Start());
    Frames(1);
    // A new game opens with its welcome; once it has opened, Back closes it.
    Frames(15);
    Play("key Escape", 40);
  }

  SceneObject& Ui() { return *game->Game().UiRoot(); }

  // "Window/Close Button": the first object of the first name under the interface, then each
  // following name under the one before.
  SceneObject* At(std::string_view path) {
    SceneObject* at = &Ui();
    while (at != nullptr && !path.empty()) {
      const std::size_t slash = path.find('/');
      at = Under(*at, path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
  }

  std::optional<PixelRect> BoxOf(const SceneObject& object) const {
    const PixelRect* box = game->Ui().BoxOf(object);
    return box != nullptr ? std::optional<PixelRect>(*box) : std::nullopt;
  }

  // The game's time now, exactly, as a script writes it.
  std::string Now() const {
    std::array<char, 32> text{};
    const double seconds = static_cast<double>(game->FramesRun()) * kInputFrameTime;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), seconds).ptr;
    return std::string(text.data(), end);
  }

  // One line of script played from now, then the frames it takes to come true.
  void Play(const std::string& action, int framesAfter) {
    const InputScriptParse parsed = ParseInputScript(Now() + " " + action + "\n", "walk.txt", folder);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ASSERT_TRUE(PlayInputScript(*game, parsed.script));
    Frames(framesAfter);
  }

  void Frames(int count) {
    const InputScript none;
    PlayInputScript(*game, none, game->FramesRun() + count);
  }

  // A tap in the middle of where the object was last drawn.
  void Tap(const SceneObject* object, int framesAfter = 2) {
    ASSERT_NE(object, nullptr);
    const std::optional<PixelRect> box = BoxOf(*object);
    ASSERT_TRUE(box.has_value()) << object->Name() << " is not drawn";
    const Vector2 centre = box->Centre();
    Play("tap " + std::to_string(centre.x / static_cast<float>(game->WindowWidth())) + " " +
             std::to_string(centre.y / static_cast<float>(game->WindowHeight())),
         framesAfter);
  }

  void Tap(std::string_view path, int framesAfter = 2) { Tap(At(path), framesAfter); }

  Picture Screenshot(const std::string& name) {
    const fs::path file = folder / (name + ".png");
    Play("screenshot " + file.filename().string(), 0);
    Picture picture = SoftwareCanvas::FromPng(file.string());
    EXPECT_NE(picture, nullptr) << file;
    return picture;
  }

  // The top tab of the bottom menu whose label reads title, when shown.
  SceneObject* TopTab(std::string_view title) {
    SceneObject* tabs = At("Upgrades Page/Tab Buttons");
    if (tabs == nullptr) return nullptr;
    for (SceneObject* tab : tabs->Children()) {
      const Text* label = tab->GetComponentInChildren<Text>();
      if (label != nullptr && label->PlainText() == title && tab->ActiveInHierarchy()) return tab;
    }
    return nullptr;
  }

  // Attackers on the field and where they stand.
  std::map<const SceneObject*, Vector3> Attackers() const {
    std::map<const SceneObject*, Vector3> found;
    for (const SceneObject* attacker : game->GetScene().FindAllWithTag("Attacker")) {
      if (attacker->ActiveInHierarchy()) found[attacker] = attacker->Position();
    }
    return found;
  }

  template <typename T>
  T& Content(std::string_view name) {
    T* asset = game->Game().Content()->Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }

  // Tabs a fresh game keeps locked until later waves and levels, open as in a longer game.
  void UnlockEveryTab() {
    for (const char* name : {"redoubtUpgradesTab", "shopTab", "prestigeUpgradesTab"}) {
      auto& feature = Content<FeatureUnlockData>(name);
      feature.unlocked = true;
      feature.hasBeenUnlockedPreviously = true;
    }
  }

  // The first wave's attackers walking in, sooner at a faster clock.
  void WaitForAttackers() {
    Time& time = game->GetScene().GetTime();
    time.timeScale = 5.0f;
    for (int waited = 0; Attackers().size() < 2 && waited < 600; waited += 5) Frames(5);
    time.timeScale = 1.0f;
    ASSERT_GE(Attackers().size(), 2u) << "no wave came";
  }

  // Where the attackers stand after that many more frames.
  std::map<const SceneObject*, Vector3> Attackers(int frames) {
    Frames(frames);
    return Attackers();
  }

  testing::ScratchFolder scratch;
  const fs::path folder = scratch.Path();
  Options options;
  FakeClock clock;
  std::unique_ptr<WindowGame> game;
};

// Frames in which a walking attacker moves visibly.
constexpr int kCatchUpFrames = 6;

// Whether an attacker on the field in both moved between them.
bool AnyMoved(const std::map<const SceneObject*, Vector3>& before, const std::map<const SceneObject*, Vector3>& after) {
  for (const auto& [attacker, at] : before) {
    const auto later = after.find(attacker);
    if (later != after.end() && later->second != at) return true;
  }
  return false;
}

// How a screen is opened, where it shows and how it goes away again.
struct Screen {
  const char* name;  // the picture's file
  const char* via;  // a button that opens the window holding the opener (and, again, the closer),
                    // which Escape closes after each of those taps; nullptr: the opener is on screen
  const char* opener;  // tapped to open it
  const char* topTab;  // the label of the bottom menu's top tab to tap after the opener, if any
  const char* shown;  // the object that shows while the screen is open; its box is the screen's
  bool pauses;  // the battle stops while it is open
  const char* closer;  // tapped to close it; nullptr: Escape, or nothing for the menu's tabs
};

// The windows with a button of their own, the debug overlay and the top tabs of the bottom menu.
const std::vector<Screen> kScreens = {
    {"statistics", nullptr, "Statistics Button", nullptr, "Statistics Window", true, "Statistics Window/Close Button"},
    {"wave-settings", nullptr, "Wave Settings Button", nullptr, "Wave Setting Panel/Window", true, nullptr},
    {"missions", nullptr, "Missions Button", nullptr, "Missions Panel", false, nullptr},
    {"options", nullptr, "Options Button", nullptr, "Options Window", true, "Options Window/Close Button"},
    {"bonus", nullptr, "Bonus Button", nullptr, "Bonus Window", true, nullptr},
    {"debug", "Options Button", "Options Window/Debug Mode", nullptr, "Debug/Debug Text", false,
     "Options Window/Debug Mode"},
    {"turret-upgrades", nullptr, "Bottom Menu Buttons/Upgrades Button", "Turret", "Upgrades Page/Scroll View", false,
     nullptr},
    {"redoubt-upgrades", nullptr, nullptr, "Redoubt", "Upgrades Page/Scroll View", false, nullptr},
    {"prestige-upgrades", nullptr, nullptr, "Prestige", "Upgrades Page/Scroll View", false, nullptr},
    {"shop", nullptr, nullptr, "Shop", "Upgrades Page/Scroll View", false, nullptr},
    {"research", nullptr, nullptr, "Research", "Upgrades Page/Scroll View", false, nullptr},
    {"alien-research", nullptr, nullptr, "Alien", "Upgrades Page/Scroll View", false, nullptr},
};

// Windows open over the dimmed field; the overlay and the menu's pages do not dim it.
bool IsWindow(const Screen& screen) {
  return screen.topTab == nullptr && std::string_view(screen.shown) != "Debug/Debug Text";
}

// Frames enough for a window's opening motion to end, so its controls are where they stay.
constexpr int kOpenFrames = 15;
// Frames enough for a window's hide animation to end.
constexpr int kHideFrames = static_cast<int>(PanelController::hideElementSeconds / kInputFrameTime) + 3;

TEST_F(WindowWalkthrough, EachScreenOpensFromItsDrawnButtonLooksItsOwnAndClosesAgain) {
  LogCapture quiet;
  UnlockEveryTab();
  WaitForAttackers();
  const Picture plain = Screenshot("plain");
  ASSERT_NE(plain, nullptr);
  SceneObject& underlay = *At("Modal Window Underlay");

  struct Taken {
    const Screen* screen;
    Picture picture;
    Region box;
  };
  std::vector<Taken> taken;
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    if (screen.via != nullptr) Tap(screen.via, kOpenFrames);
    if (screen.opener != nullptr) Tap(screen.opener, screen.via != nullptr ? 2 : kOpenFrames);
    if (screen.via != nullptr) Play("key Escape", kHideFrames);
    if (screen.topTab != nullptr) {
      SceneObject* tab = TopTab(screen.topTab);
      ASSERT_NE(tab, nullptr) << "no shown tab " << screen.topTab;
      Tap(tab);
      EXPECT_TRUE(tab->GetComponent<Toggle>()->IsOn()) << "the tap on the tab reached something else";
    }
    SceneObject* shown = At(screen.shown);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->ActiveInHierarchy()) << "the tap did not open it";
    const bool window = IsWindow(screen);
    EXPECT_EQ(underlay.ActiveSelf(), window) << "the field is dimmed under windows only";

    const std::map<const SceneObject*, Vector3> before = Attackers();
    ASSERT_FALSE(before.empty());
    const std::map<const SceneObject*, Vector3> after = Attackers(kCatchUpFrames);
    if (screen.pauses) {
      EXPECT_EQ(after, before) << "the attackers moved behind a pausing window";
    } else if (window) {
      EXPECT_TRUE(AnyMoved(before, after)) << "the battle stood still behind a window that does not pause it";
    }

    Picture picture = Screenshot(screen.name);
    ASSERT_NE(picture, nullptr);
    const std::optional<PixelRect> box = BoxOf(*shown);
    ASSERT_TRUE(box.has_value());
    taken.push_back({&screen, std::move(picture), Inside(*box, *plain)});

    if (screen.via != nullptr) {
      Tap(screen.via, kOpenFrames);
      Tap(screen.closer, 2);
      Play("key Escape", kHideFrames);
    } else if (screen.closer != nullptr) {
      Tap(screen.closer, kHideFrames);
    } else if (window) {
      Play("key Escape", kHideFrames);
    }
    if (screen.topTab == nullptr) {
      EXPECT_FALSE(shown->ActiveInHierarchy()) << "still open after its close";
      EXPECT_FALSE(underlay.ActiveSelf());
    }
    if (screen.pauses) {
      EXPECT_TRUE(AnyMoved(after, Attackers(kCatchUpFrames))) << "the battle did not go on after the window closed";
    }
  }
  // With no window open, the back key closes the bottom menu's page.
  SceneObject& page = *At("Bottom Menu Bar/Upgrades Page");
  ASSERT_TRUE(page.ActiveSelf());
  Play("key Escape", 2);
  EXPECT_FALSE(page.ActiveSelf());

  for (const Taken& one : taken) {
    SCOPED_TRACE(one.screen->name);
    const SoftwareCanvas& picture = *one.picture;
    // A window dims the whole field; the overlay and a page cover part of it.
    EXPECT_GT(ChangedShare(picture, *plain, Whole(picture)), IsWindow(*one.screen) ? 0.5 : 0.05);
    EXPECT_GT(ChangedShare(picture, *plain, one.box), 0.5) << "its box looks like the plain battlefield";
    // The dimmed field under a window is darker still; a window drawn as nothing would leave
    // its box no lighter than the field around it was.
    EXPECT_GT(MeanColour(picture, one.box).DistanceTo(MeanColour(*plain, one.box)), 3.0)
        << "its box has the plain battlefield's colour";
    for (const Taken& other : taken) {
      if (&other == &one) continue;
      EXPECT_GT(ChangedShare(picture, *other.picture, one.box), 0.02)
          << "its box looks the same as in " << other.screen->name;
    }
  }
}

// One entry's buy button, tapped with and without the money for a level.
TEST_F(WindowWalkthrough, ATapOnAnUpgradesBuyButtonBuysALevelOnlyWithTheMoneyForIt) {
  LogCapture quiet;
  Tap("Bottom Menu Buttons/Upgrades Button");
  Tap(TopTab("Turret"));
  UpgradeListItemController* entry = nullptr;
  for (SceneObject* child : At("Upgrades Page/Panel Content")->Children()) {
    auto* controller = child->GetComponent<UpgradeListItemController>();
    if (controller != nullptr && child->ActiveInHierarchy() && controller->upgradeData != nullptr) {
      entry = controller;
      break;
    }
  }
  ASSERT_NE(entry, nullptr) << "no upgrade entry is shown";
  const UpgradeData& upgrade = *entry->upgradeData;
  DoubleVariable& money = *Content<CurrencyData>("Money").Value();

  struct Case {
    double money;
    int levelsBought;
  };
  for (const Case& c : std::vector<Case>{{0.0, 0}, {1e9, 1}, {0.0, 0}}) {
    SCOPED_TRACE(c.money);
    // As the game announces a changed amount.
    money.RuntimeValue = c.money;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged,
                               EventParam(EventValue{static_cast<DataAsset*>(&Content<CurrencyData>("Money"))}));
    const int level = upgrade.Level;
    Tap(&entry->upgradeButton->Object());
    EXPECT_EQ(upgrade.Level, level + c.levelsBought);
    EXPECT_EQ(money.RuntimeValue < c.money, c.levelsBought > 0) << "money paid " << money.RuntimeValue;
  }
}

}  // namespace
}  // namespace redoubt
