// The screen's layout and windows on the game's own scene, without a window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/WindowRunner.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "core/EventManager.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Renderer2D.h"
#include "platform/window/SoftwareCanvas.h"
#include "platform/window/TextRenderer.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchListItemController.h"
#include "session/SettingData.h"
#include "tests/EngineState.h"
#include "tests/ui/BusRecorder.h"
#include "ui/PanelController.h"
#include "ui/ScreenLayout.h"
#include "ui/UiModule.h"
#include "platform/Animator.h"
#include "platform/window/UiRenderer.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;


// A label as the screen draws it: the box it is given and where its text falls inside it
// (centred across and down by its alignment, as the renderer places it).
struct DrawnLabel {
  std::string path;
  int layer = -1;  // -1: the screen itself; otherwise the window (a child of the interface) it is in
  PixelRect box;
  PixelRect ink;
  bool cutWord = false;  // a word too wide for the box, cut across two lines
};

std::string PathOf(const SceneObject& object, const SceneObject& root) {
  std::string path = object.Name();
  for (const SceneObject* at = object.Parent(); at != nullptr && at != &root; at = at->Parent()) {
    path = at->Name() + "/" + path;
  }
  return path;
}

void CollectLabels(const SceneObject& object, const SceneObject& root, int layer, const UiRenderer& drawn,
                   TextRenderer& letters, std::vector<DrawnLabel>& out) {
  if (!object.ActiveInHierarchy()) return;
  const Text* text = object.GetComponent<Text>();
  const PixelRect* box = drawn.BoxOf(object);
  if (text != nullptr && text->IsActiveAndEnabled() && !text->PlainText().empty() && box != nullptr &&
      box->width > 0.0f && box->height > 0.0f) {
    const PixelRect* clip = drawn.ClipOf(object);
    // A label only partly inside a scrolling list is cut by the list's edge on purpose.
    const bool whole = clip == nullptr || clip->Intersect(*box) == *box;
    if (whole) {
      const float scale = drawn.TextScaleOf(object);
      letters.SetSizeFloor(UiRenderer::LabelFloor(*text));
      const Vector2 size = letters.Measure(text->Runs(), box->width, drawn.PixelsPerUnit() * scale);
      const bool cut = letters.CutAWord();
      letters.SetSizeFloor(0.0f);
      float left = box->x;
      if (text->Alignment() == TextAlignment::Center) left += (box->width - size.x) / 2;
      if (text->Alignment() == TextAlignment::Right) left += box->width - size.x;
      out.push_back({PathOf(object, root), layer, *box, {left, box->y + (box->height - size.y) / 2, size.x, size.y}, cut});
    }
  }
  for (const SceneObject* child : object.Children()) CollectLabels(*child, root, layer, drawn, letters, out);
}

// What is wrong with the labels shown now at one screen size and text size: a text larger than
// its box, a word cut across two lines, or two texts of one layer (the screen, or one window)
// drawn over each other.
std::vector<std::string> LabelFaults(const SceneObject& ui, const PixelRect& screen, float textScale,
                                     TextRenderer& letters, std::size_t& checked) {
  UiRenderer drawn;
  drawn.SetTextScale(textScale);
  drawn.Layout(&ui, screen);
  drawn.FitTexts(letters);
  std::vector<DrawnLabel> labels;
  const std::vector<SceneObject*>& parts = ui.Children();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const SceneObject& part = *parts[i];
    // Floating texts and messages rise and fade by design, over whatever is there.
    if (part.Name() == "Floating Texts" || part.Name() == "Floating Messages") continue;
    const bool window = !part.Children().empty() && part.Children().front()->GetComponent<PanelController>() != nullptr;
    CollectLabels(part, ui, window ? static_cast<int>(i) : -1, drawn, letters, labels);
  }
  checked = labels.size();
  std::vector<std::string> faults;
  const auto describe = [](const PixelRect& r) {
    std::ostringstream out;
    out << r.width << " x " << r.height << " at " << r.x << ", " << r.y;
    return out.str();
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const DrawnLabel& a = labels[i];
    if (a.ink.width > a.box.width + 1.0f || a.ink.height > a.box.height + 1.0f) {
      faults.push_back(a.path + ": text " + describe(a.ink) + " overflows its box " + describe(a.box));
    }
    if (a.cutWord) faults.push_back(a.path + ": a word is cut across two lines in its box " + describe(a.box));
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const DrawnLabel& b = labels[j];
      if (a.layer != b.layer) continue;
      const PixelRect both = a.ink.Intersect(b.ink);
      if (both.width > 1.0f && both.height > 1.0f) {
        faults.push_back(a.path + " and " + b.path + ": texts drawn over each other at " + describe(both));
      }
    }
  }
  return faults;
}

class ScreenLayoutScene : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  ScreenLayoutScene() {
    EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok());
    EXPECT_TRUE(game.Build(scene, {content.store, clock, &storage}).Ok());
    ui = game.UiRoot();
    Options options;
    const ContentLoadResult loaded = layout.LoadFile(ScreenLayoutFile(options).string());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    Frames(2);  // the settings and the save are read
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame(kFrame);
  }

  // A new game opens with its welcome; the player closes it and the field is clear.
  void CloseWelcome() {
    ASSERT_TRUE(At("Intro Panel/Intro Window/Start Button")->GetComponent<Button>()->Press());
    Frames(60);
  }

  // The object at a path of names under the interface root.
  SceneObject* At(std::string_view path) const {
    SceneObject* object = ui;
    std::size_t start = 0;
    while (object != nullptr && start <= path.size()) {
      std::size_t slash = path.find('/', start);
      if (slash == std::string_view::npos) slash = path.size();
      object = object->FindChild(path.substr(start, slash - start));
      start = slash + 1;
    }
    return object;
  }

  static void Walk(const SceneObject& parent, const std::function<void(const SceneObject&)>& visit) {
    for (const SceneObject* child : parent.Children()) {
      visit(*child);
      Walk(*child, visit);
    }
  }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  SceneObject* ui = nullptr;
  ScreenLayout layout;
};

// A renamed object must not lose its layout without a word: every key fits something in the
// built scene, with the bottom menu's entries shown and a copy of every template placed.
TEST_F(ScreenLayoutScene, EveryKeyOfTheShippedLayoutFitsAnObjectOfTheSceneOrItsTemplates) {
  At("Bottom Menu Bar/Bottom Menu Buttons/Upgrades Button")->GetComponent<Toggle>()->Press();
  Frames(2);
  SceneObject& copies = scene.CreateObject("Template Copies", ui);
  for (const std::string& name : game.Templates()->Names()) {
    scene.Instantiate(*game.Templates()->Find(name), {}, 0.0f, &copies);
  }
  EXPECT_THAT(UnmatchedLayoutKeys(layout, *ui), ::testing::IsEmpty());
}

TEST_F(ScreenLayoutScene, OneApplyGivesEveryInterfaceObjectABoxAndASteadyApplyAddsNone) {
  At("Bottom Menu Bar/Bottom Menu Buttons/Upgrades Button")->GetComponent<Toggle>()->Press();
  Frames(2);
  ApplyScreenLayout(*ui, layout);
  std::vector<std::string> without;
  Walk(*ui, [&](const SceneObject& object) {
    if (object.GetComponent<RectTransform>() == nullptr) without.push_back(object.Name());
  });
  EXPECT_THAT(without, ::testing::IsEmpty());
  // Laid-out objects the player sees first are where the layout puts them, not filling the screen.
  for (const char* path : {"Money Display", "Statistics Button", "Wave Display", "Bottom Menu Bar/Upgrades Page",
                           "Statistics Panel/Statistics Window", "Debug/Debug Text"}) {
    const RectTransform* box = At(path)->GetComponent<RectTransform>();
    const bool fillsParent = box->anchorMin.x == 0 && box->anchorMin.y == 0 && box->anchorMax.x == 1 &&
                             box->anchorMax.y == 1 && box->offsetMin.x == 0 && box->offsetMin.y == 0 &&
                             box->offsetMax.x == 0 && box->offsetMax.y == 0;
    EXPECT_FALSE(fillsParent) << path;
  }
  std::size_t components = 0;
  Walk(*ui, [&](const SceneObject& object) { components += object.Components().size(); });
  ApplyScreenLayout(*ui, layout);
  std::size_t again = 0;
  Walk(*ui, [&](const SceneObject& object) { again += object.Components().size(); });
  EXPECT_EQ(again, components);
}

struct WindowCase {
  const char* button;   // the control on the screen that opens it
  const char* content;  // the window's content, the first child of its root
  const char* close;    // the control in the window that closes it
  bool pauses;
};

// Each window opens from its control through the window protocol (the panel manager shows it
// over the underlay and pauses the battle when it should) and closes from its own control.
TEST_F(ScreenLayoutScene, EachWindowOpensFromItsButtonOverTheUnderlayAndClosesFromItsOwn) {
  const WindowCase cases[] = {
      {"Statistics Button", "Statistics Panel/Statistics Window", "Close Button", true},
      {"Wave Settings Button", "Wave Setting Panel/Window", "Close Button", true},
      {"Missions Button", "Missions Window/Missions Panel", "Close Button", false},
      {"Options Button", "Options Panel/Options Window", "Close Button", true},
      {"Bonus Button", "Bonus Panel/Bonus Window", "Close Button", true},
      {"Menu Button", "Main Menu Panel/Main Menu Window", "Close Button", true},
      {"Pause Button", "Pause Panel/Pause Window", "Resume Button", true},
  };
  CloseWelcome();
  SceneObject& underlay = *At("Modal Window Underlay");
  for (const WindowCase& window : cases) {
    SceneObject& content = *At(window.content);
    ASSERT_FALSE(content.ActiveSelf()) << window.content << " is closed until it is opened";
    ASSERT_NE(content.GetComponent<PanelController>(), nullptr) << window.content;
    BusRecorder bus({Event::OnGamePaused, Event::OnGameResumed, Event::OnUiWindowOpened, Event::OnUiWindowClosed});
    ASSERT_TRUE(At(window.button)->GetComponent<Button>()->Press()) << window.button;
    EXPECT_TRUE(content.ActiveInHierarchy()) << window.content;
    EXPECT_TRUE(underlay.ActiveSelf()) << window.content;
    EXPECT_EQ(bus.Count(Event::OnGamePaused), window.pauses ? 1 : 0) << window.content;
    Frames(1);
    ASSERT_TRUE(content.FindChild(window.close)->GetComponent<Button>()->Press()) << window.content;
    Frames(60);  // the hide animation
    EXPECT_FALSE(content.ActiveSelf()) << window.content;
    EXPECT_FALSE(underlay.ActiveSelf()) << window.content;
    EXPECT_EQ(bus.Count(Event::OnUiWindowClosed), 1) << window.content;
    EXPECT_EQ(bus.Count(Event::OnGameResumed), window.pauses ? 1 : 0) << window.content;
  }
}

// The windows that open on their own (a level, time away, the fall, an advertisement, a new
// feature) are in the scene as windows, closed at the start, and drawn over the underlay.
TEST_F(ScreenLayoutScene, TheOtherWindowsAreClosedWindowsAboveTheUnderlay) {
  const std::vector<SceneObject*>& children = ui->Children();
  const auto indexOf = [&](const SceneObject* object) {
    return std::find(children.begin(), children.end(), object) - children.begin();
  };
  const auto underlayIndex = indexOf(At("Modal Window Underlay"));
  for (const char* path :
       {"Statistics Panel/Statistics Window",
        "Wave Setting Panel/Window", "Feature Unlock Panel/Feature Unlock Window", "Level Up Panel/Level Up Window",
        "Offline Progress Panel/Offline Progress Window", "Prestige Window/Prestige Panel",
        "Research Info Panel/Content", "Advertisement/Advertisement Window", "Missions Window/Missions Panel",
        "Main Menu Panel/Main Menu Window", "Change Log Panel/Change Log Window"}) {
    SceneObject* content = At(path);
    ASSERT_NE(content, nullptr) << path;
    EXPECT_NE(content->GetComponent<PanelController>(), nullptr) << path;
    EXPECT_FALSE(content->ActiveSelf()) << path;
    EXPECT_GT(indexOf(content->Parent()), underlayIndex) << path;
  }
}

// The interface is drawn in child order: the figures lie under the dimming of an open window,
// and in every priced or rewarding entry the amount and its coin lie over their background and
// the button that takes the tap over everything it covers.
TEST_F(ScreenLayoutScene, WhatMustBeSeenOrTappedIsDrawnAfterWhatLiesUnderIt) {
  const auto indexIn = [](const SceneObject& parent, std::string_view name) {
    const std::vector<SceneObject*>& children = parent.Children();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const SceneObject* child) { return child->Name() == name; });
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
  };
  EXPECT_GE(indexIn(*ui, "Debug"), 0);
  EXPECT_LT(indexIn(*ui, "Debug"), indexIn(*ui, "Modal Window Underlay"));

  struct Order {
    const char* entry;
    const char* under;
    const char* over;
  };
  const Order orders[] = {
      {"Upgrade List Item", "Price Background", "Price"},
      {"Upgrade List Item", "Price Background", "Currency Icon"},
      {"Upgrade List Item", "Price", "Upgrade Button"},
      {"Research List Item", "Price Background", "Price"},
      {"Research List Item", "Price", "Research Button"},
      {"Purchase List Item", "Price Background", "Price"},
      {"Purchase List Item", "Price", "Purchase Button"},
      {"Mission List Item", "Reward Background", "Reward"},
      {"Mission List Item", "Reward Background", "Collect Button"},
  };
  SceneObject& copies = scene.CreateObject("Template Copies", ui);
  for (const Order& order : orders) {
    const SceneObject* made = game.Templates()->Find(order.entry);
    ASSERT_NE(made, nullptr) << order.entry;
    const SceneObject& entry = scene.Instantiate(*made, {}, 0.0f, &copies);
    const int under = indexIn(entry, order.under);
    ASSERT_GE(under, 0) << order.entry << "/" << order.under;
    EXPECT_GT(indexIn(entry, order.over), under) << order.entry << ": " << order.over << " over " << order.under;
  }
}

// Boxes side by side on the screen as the player sees it, at a small phone's size and a tall
// one's: none covers another. A window's entries are laid out one under the other.
TEST_F(ScreenLayoutScene, NeighbouringControlsDoNotOverlapAtEitherScreenSize) {
  ASSERT_TRUE(At("Missions Button")->GetComponent<Button>()->Press());
  Frames(2);
  content.store.Find<DoubleVariable>("redoubtExperience")->RuntimeValue = 5000.0;
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged);
  ApplyScreenLayout(*ui, layout);
  std::vector<std::vector<const SceneObject*>> rows = {
      {At("Money Display"), At("Pause Button"), At("Missions Button"), At("Statistics Button"), At("Bonus Button"),
       At("Options Button")},
      {At("Wave Settings Button"), At("Wave Display"), At("Wave Auto Advance")},
      {At("Experience Bar"), At("Leveling/Level Up Button")},
      {At("Wave Auto Advance/Label"), At("Wave Auto Advance/Icon")},
  };
  for (const char* list : {"Missions Window/Missions Panel/Missions/Entries", "Missions Window/Missions Panel/Tab Buttons"}) {
    std::vector<const SceneObject*> shown;
    for (const SceneObject* child : At(list)->Children()) {
      if (child->ActiveSelf()) shown.push_back(child);
    }
    EXPECT_GE(shown.size(), 2u) << list;
    rows.push_back(shown);
  }
  for (const PixelRect& screen : {PixelRect{0, 0, 540, 960}, PixelRect{0, 0, 1080, 2340}}) {
    UiRenderer drawn;
    drawn.Layout(ui, screen);
    for (const std::vector<const SceneObject*>& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        ASSERT_NE(row[i], nullptr);
        const PixelRect* a = drawn.BoxOf(*row[i]);
        ASSERT_NE(a, nullptr) << row[i]->Name() << " is not shown";
        EXPECT_TRUE(a->x >= 0 && a->x + a->width <= screen.width) << row[i]->Name() << " leaves the screen";
        for (std::size_t j = i + 1; j < row.size(); ++j) {
          const PixelRect* b = drawn.BoxOf(*row[j]);
          ASSERT_NE(b, nullptr) << row[j]->Name() << " is not shown";
          const PixelRect both = a->Intersect(*b);
          EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f)
              << row[i]->Name() << " and " << row[j]->Name() << " overlap at " << screen.width << " x " << screen.height;
        }
      }
    }
  }
}

// The figures scroll in a box as tall as their lines: a label is drawn centred in its box, so a
// box much taller than the text would show it far below the window's top, out of sight.
TEST_F(ScreenLayoutScene, TheStatisticsListGetsABoxAsTallAsItsLines) {
  for (const char* figure : {"Damage Done To Attackers", "Attackers Killed", "Money Collected", "Time Played Total"}) {
    content.store.Find<DoubleVariable>(figure)->RuntimeValue = 12.0;
  }
  ApplyScreenLayout(*ui, layout);
  ASSERT_TRUE(At("Statistics Button")->GetComponent<Button>()->Press());
  const SceneObject& description = *At("Statistics Panel/Statistics Window/Scroll View/Description");
  const Text& text = *description.GetComponent<Text>();
  const std::string& shown = text.PlainText();
  const auto lines = 1 + std::count(shown.begin(), shown.end(), '\n');
  ASSERT_GT(lines, 3);
  const RectTransform& box = *description.GetComponent<RectTransform>();
  const float height = box.offsetMax.y - box.offsetMin.y;
  EXPECT_GE(height, static_cast<float>(lines) * text.FontSize());
  EXPECT_LE(height, static_cast<float>(lines + 2) * text.FontSize() * 1.5f);
}

TEST_F(ScreenLayoutScene, DebugModeShowsTheFiguresAndTheSpeedButtons) {
  ASSERT_TRUE(At("Options Button")->GetComponent<Button>()->Press());
  At("Options Panel/Options Window/Debug Mode")->GetComponent<Toggle>()->Press();
  for (const char* path : {"Debug/Debug Text", "Debug/1", "Debug/2", "Debug/5"}) {
    EXPECT_TRUE(At(path)->ActiveInHierarchy()) << path;
  }
  At("Debug/5")->GetComponent<Button>()->Press();
  EXPECT_EQ(scene.GetTime().timeScale, 5.0f);
}

// Research sits in the bottom menu beside the upgrades and the shop: its lists are top tabs,
// their groups get headings and each item an entry whose button starts that research.
TEST_F(ScreenLayoutScene, TheResearchListsAreTabsOfTheBottomMenuWhoseEntriesStartResearch) {
  content.store.Find<CurrencyData>("Research Resource")->Value()->RuntimeValue = 1000.0;
  At("Bottom Menu Bar/Bottom Menu Buttons/Upgrades Button")->GetComponent<Toggle>()->Press();
  Frames(2);
  Toggle* turretTab = nullptr;
  for (SceneObject* tab : At("Bottom Menu Bar/Upgrades Page/Tab Buttons")->Children()) {
    const Text* label = tab->GetComponentInChildren<Text>();
    if (label != nullptr && label->PlainText() == "Research" && tab->ActiveInHierarchy()) {
      turretTab = tab->GetComponent<Toggle>();
    }
  }
  ASSERT_NE(turretTab, nullptr) << "no shown tab for the turret research";
  ASSERT_TRUE(turretTab->Press());
  Frames(1);
  ResearchListItemController* entry = nullptr;
  for (SceneObject* child : At("Bottom Menu Bar/Upgrades Page/Scroll View/Panel Content")->Children()) {
    auto* controller = child->GetComponent<ResearchListItemController>();
    if (controller != nullptr && child->ActiveInHierarchy() && controller->researchData != nullptr &&
        controller->researchData->Name() == "shotVelocityResearch") {
      entry = controller;
    }
  }
  ASSERT_NE(entry, nullptr) << "no shown entry for the shot velocity research";
  BusRecorder bus({Event::OnResearchQueued});
  ASSERT_TRUE(entry->researchButton->Press());
  EXPECT_EQ(bus.Count(Event::OnResearchQueued), 1);
}

// The window animates windows and flashes entries by the names the interface gives its clips
// and its underlay; a rename on either side would silently stop the motion.
TEST_F(ScreenLayoutScene, TheRenderersMotionNamesAreTheInterfacesOwn) {
  const UiRenderer::Motions motions = UiRenderer().GetMotions();
  EXPECT_EQ(motions.showState, PanelController::idleState);
  EXPECT_EQ(motions.hideState, PanelController::hideElementState);
  EXPECT_NE(ui->FindChild(motions.underlay), nullptr);
  SceneObject& entry = scene.Instantiate(*game.Templates()->Find(UiModule::upgradeListItemTemplateName), {}, 0.0f, ui);
  Animator* flash = entry.GetComponent<Animator>();
  ASSERT_NE(flash, nullptr);
  flash->Play(motions.flashState);
  EXPECT_TRUE(flash->IsInState(motions.flashState));
}

// A list waits for its own feature: the Redoubt's upgrades have no tab in a new game, though
// their items carry no lock of their own, and get one once the feature unlocks.
// Every label drawn on the screen fits its box and none is drawn over another of its layer, at
// a small phone's size and a tall one's and at each text size the options offer: the screen
// with the bottom menu open on each of its tabs, and each window over it.
TEST_F(ScreenLayoutScene, NoLabelOverflowsItsBoxOrCoversAnotherAtEitherScreenSize) {
  const PixelRect screens[] = {{0, 0, 540, 960}, {0, 0, 1080, 2340}};
  std::vector<std::unique_ptr<SoftwareCanvas>> canvases;
  for (const PixelRect& screen : screens) {
    canvases.push_back(std::make_unique<SoftwareCanvas>(static_cast<int>(screen.width), static_cast<int>(screen.height)));
    if (!canvases.back()->Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
    std::string error;
    if (!canvases.back()->Draw().Text().Open(error)) GTEST_SKIP() << error;
  }
  const auto check = [&](const std::string& shown) {
    Frames(30);  // windows finish opening
    ApplyScreenLayout(*ui, layout);
    for (std::size_t i = 0; i < std::size(screens); ++i) {
      for (const int percent : SettingData::kTextSizes) {
        std::size_t checked = 0;
        const std::vector<std::string> faults =
            LabelFaults(*ui, screens[i], static_cast<float>(percent) / 100.0f, canvases[i]->Draw().Text(), checked);
        EXPECT_THAT(faults, ::testing::IsEmpty())
            << shown << " at " << screens[i].width << " x " << screens[i].height << ", text at " << percent << " %";
        EXPECT_GT(checked, 12u) << shown << ": the screen's labels were not all found";
      }
    }
  };
  // The window lays the screen out before its first frame; what moves a box later (the skill
  // bar over the opened menu) moves the box it was given.
  ApplyScreenLayout(*ui, layout);
  // Far into a game: every list unlocked, amounts of several digits, levels waiting.
  content.store.Find<IntVariable>("highestWave")->RuntimeValue = 100;
  content.store.Find<DoubleVariable>("prestigeMedalsAmount")->RuntimeValue = 40.0;
  content.store.Find<CurrencyData>("Money")->Value()->RuntimeValue = 1234567.0;
  content.store.Find<CurrencyData>("Research Resource")->Value()->RuntimeValue = 4321.0;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  content.store.Find<DoubleVariable>("redoubtExperience")->RuntimeValue = 5000.0;
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged);
  Frames(2);

  Toggle& menu = *At("Bottom Menu Bar/Bottom Menu Buttons/Upgrades Button")->GetComponent<Toggle>();
  menu.Press();
  Frames(2);
  std::vector<Toggle*> tabs;
  for (SceneObject* tab : At("Bottom Menu Bar/Upgrades Page/Tab Buttons")->Children()) {
    if (tab->ActiveSelf()) tabs.push_back(tab->GetComponent<Toggle>());
  }
  EXPECT_GE(tabs.size(), 5u);
  for (Toggle* tab : tabs) {
    if (!tab->IsOn()) tab->Press();
    check("the bottom menu on " + tab->Object().GetComponentInChildren<Text>()->PlainText());
  }
  menu.Press();
  Frames(2);

  for (const char* button : {"Statistics Button", "Wave Settings Button", "Missions Button", "Options Button",
                             "Bonus Button", "Leveling/Level Up Button", "Pause Button"}) {
    ASSERT_TRUE(At(button)->GetComponent<Button>()->Press()) << button;
    EXPECT_TRUE(At("Modal Window Underlay")->ActiveSelf()) << button << " opened no window";
    check(std::string("the window of ") + button);
    for (SceneObject* part : ui->Children()) {
      SceneObject* window = part->Children().empty() ? nullptr : part->Children().front();
      auto* panel = window != nullptr ? window->GetComponent<PanelController>() : nullptr;
      if (panel != nullptr && window->ActiveSelf()) panel->Close();
    }
    Frames(60);
  }

  // The fall of a long run: the prestige window with its medals.
  content.store.Find<IntVariable>("currentWave")->RuntimeValue = 180;
  EventManager::TriggerEvent(Event::OnResetGame);
  ASSERT_TRUE(At("Prestige Window/Prestige Panel")->ActiveInHierarchy());
  check("the prestige window");
}

// The level-up window: over the dimming that covers the bottom menu, as tall as what it holds
// (no empty half under its buttons), a small marker under the coming level rather than a bar,
// and a caption on each button saying how many levels it takes.
TEST_F(ScreenLayoutScene, TheLevelUpWindowLiesOverTheDimmedMenuAndHoldsJustItsContent) {
  const auto indexIn = [this](std::string_view name) {
    const std::vector<SceneObject*>& children = ui->Children();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const SceneObject* child) { return child->Name() == name; });
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
  };
  EXPECT_GE(indexIn("Bottom Menu Bar"), 0);
  EXPECT_LT(indexIn("Bottom Menu Bar"), indexIn("Modal Window Underlay")) << "the dimming lies over the bar";
  EXPECT_LT(indexIn("Modal Window Underlay"), indexIn("Level Up Panel")) << "and under the window";

  content.store.Find<DoubleVariable>("redoubtExperience")->RuntimeValue = 5000.0;
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged);
  ASSERT_TRUE(At("Leveling/Level Up Button")->GetComponent<Button>()->Press());
  Frames(30);
  ApplyScreenLayout(*ui, layout);
  const SceneObject& window = *At("Level Up Panel/Level Up Window");
  ASSERT_TRUE(window.ActiveInHierarchy());
  for (const char* button : {"Collect Button", "Level Up All Button"}) {
    const SceneObject* caption = window.FindChild(button)->FindChild("Caption");
    ASSERT_NE(caption, nullptr) << button;
    EXPECT_TRUE(caption->ActiveInHierarchy()) << button;
    EXPECT_FALSE(caption->GetComponent<Text>()->PlainText().empty()) << button;
  }
  EXPECT_EQ(window.FindChild("Collect Button")->FindChild("Caption")->GetComponent<Text>()->PlainText(), "this level only");

  for (const PixelRect& screen : {PixelRect{0, 0, 540, 960}, PixelRect{0, 0, 1080, 2340}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    UiRenderer drawn;
    drawn.Layout(ui, screen);
    const PixelRect* box = drawn.BoxOf(window);
    ASSERT_NE(box, nullptr);
    const float unit = drawn.PixelsPerUnit();
    float lowest = box->y;
    Walk(window, [&](const SceneObject& part) {
      const PixelRect* inner = drawn.BoxOf(part);
      if (inner == nullptr || !part.ActiveInHierarchy()) return;
      EXPECT_EQ(box->Intersect(*inner), *inner) << part.Name() << " lies outside the window";
      lowest = std::max(lowest, inner->y + inner->height);
    });
    EXPECT_LE(box->y + box->height - lowest, 40.0f * unit) << "an empty part under the buttons";
    const PixelRect* marker = drawn.BoxOf(*At("Level Up Panel/Level Up Window/Levels/Level 2/Current Position"));
    ASSERT_NE(marker, nullptr) << "the marker stands under the coming level";
    EXPECT_LE(marker->width, 40.0f * unit);
    EXPECT_LE(marker->height, 40.0f * unit);
  }
}

TEST_F(ScreenLayoutScene, ABottomMenuTabWaitsForItsListsFeature) {
  const auto shownTab = [&](const char* title) {
    for (SceneObject* tab : At("Bottom Menu Bar/Upgrades Page/Tab Buttons")->Children()) {
      const Text* label = tab->GetComponentInChildren<Text>();
      if (label != nullptr && label->PlainText() == title) return tab->ActiveSelf();
    }
    return false;
  };
  Toggle& menu = *At("Bottom Menu Bar/Bottom Menu Buttons/Upgrades Button")->GetComponent<Toggle>();
  menu.Press();
  Frames(2);
  EXPECT_TRUE(shownTab("Turret"));
  EXPECT_FALSE(shownTab("Redoubt"));
  menu.Press();  // the page closes
  Frames(2);
  content.store.Find<FeatureUnlockData>("redoubtUpgradesTab")->Unlock();
  menu.Press();
  Frames(2);
  EXPECT_TRUE(shownTab("Redoubt"));
}

}  // namespace
}  // namespace redoubt
