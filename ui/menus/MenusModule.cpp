/*
 * Reads the change log and welcome texts, then builds three windows at the interface stage: the
 * welcome, the change log and the main menu. Each has a root object carrying its panel controller
 * and a content child that is shown and hidden. The menu comes last because its entries call the
 * other two panels, and clicks reach the windows through the controllers' OpenPanel or the shared
 * window service.
 */
#include "ui/menus/MenusModule.h"

#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "ui/menus/ChangeLogData.h"
#include "ui/menus/ChangeLogPanelController.h"
#include "ui/menus/IntroData.h"
#include "ui/menus/IntroPanelController.h"
#include "ui/menus/MenuPanelController.h"

namespace redoubt {

namespace {

// The button sits on the outer object and its text on a child, so the returned button's object can
// be parent to more, as the menu's page markers are.
Button& AddButton(ModuleBuild& build, SceneObject& parent, const char* name, const std::string& label) {
  SceneObject& object = build.CreateObject(name, parent);
  build.CreateObject("Label", object).AddComponent<Text>(label);
  return object.AddComponent<Button>();
}

// A window's content under its root, closed until something opens it, with a close button.
SceneObject& MakeWindow(ModuleBuild& build, SceneObject& root, const char* name, bool pauseGame) {
  SceneObject& content = build.CreateObject(name, root);
  // Without a window service the content gets no panel and stays active.
  if (IWindows* windows = build.links.windows) {
    windows->MakeWindow(content, pauseGame, false);
    content.SetActive(false);
  }
  return content;
}

Button& AddCloseButton(ModuleBuild& build, SceneObject& content, const char* name, const std::string& label) {
  IWindows* windows = build.links.windows;
  Button& button = AddButton(build, content, name, label);
  // The content is captured by reference and must outlive the button, which is created as its
  // child.
  button.onClick.AddListener([windows, &content] {
    if (windows) windows->Close(content);
  });
  return button;
}

}  // namespace

void MenusModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<ChangeLogData>("ChangeLogData", [](ChangeLogData& log, ContentReader& reader) {
    log.changeLogEntries = reader.GetStringList("changeLogEntries");
  });
  registry.Register<IntroData>("IntroData", [](IntroData& intro, ContentReader& reader) {
    intro.title = reader.GetString("title");
    intro.description = reader.GetString("description");
  });
}

void MenusModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Interface) return;
  auto* changeLogData = build.Require<ChangeLogData>("changeLog");
  auto* introData = build.Require<IntroData>("intro");
  // Both assets are requested before this check, and a failed build creates none of the windows.
  if (!build.Ok()) return;

  // The welcome: the first wave comes in behind it, slowly, so it does not stop the battle.
  SceneObject& introRoot = build.CreateObject("Intro Panel");
  SceneObject& intro = MakeWindow(build, introRoot, "Intro Window", false);
  auto& introTitle = build.CreateObject("Title", intro).AddComponent<Text>();
  auto& introText = build.CreateObject("Description", intro).AddComponent<Text>();
  Button& start = AddCloseButton(build, intro, "Start Button", "Defend!");
  // The controller goes on the root, not on the content that starts inactive, so closing the
  // window does not deactivate the controller's object. The root is also what OpenPanel sends with
  // its event.
  auto& introPanel = introRoot.AddComponent<IntroPanelController>(IntroPanelController::Definition{
      .introData = introData, .titleText = &introTitle, .descriptionText = &introText, .closeButton = &start});

  SceneObject& changeLogRoot = build.CreateObject("Change Log Panel");
  // Unlike the welcome, this window asks for the game to be paused while it is open.
  SceneObject& changeLog = MakeWindow(build, changeLogRoot, "Change Log Window", true);
  build.CreateObject("Title", changeLog).AddComponent<Text>("Change Log");
  auto& changeLogText = build.CreateObject("Description", changeLog).AddComponent<Text>();
  Button& previous = AddButton(build, changeLog, "Previous Button", "< Older");
  Button& next = AddButton(build, changeLog, "Next Button", "Newer >");
  AddCloseButton(build, changeLog, "Close Button", "X");
  auto& changeLogPanel = changeLogRoot.AddComponent<ChangeLogPanelController>(ChangeLogPanelController::Definition{
      .changeLogData = changeLogData, .description = &changeLogText, .previousButton = &previous, .nextButton = &next});
  // Wired only now because the handlers need the finished panel. They refer to the component
  // itself, not to a local copy, so they remain valid after Build returns as long as the panel
  // exists.
  previous.onClick.AddListener([&changeLogPanel] { changeLogPanel.PreviousPage(); });
  next.onClick.AddListener([&changeLogPanel] { changeLogPanel.NextPage(); });

  // The main menu: the other modules' pages first, then how to play and the change log.
  SceneObject& menuRoot = build.CreateObject("Main Menu Panel");
  SceneObject& menu = MakeWindow(build, menuRoot, "Main Menu Window", true);
  build.CreateObject("Title", menu).AddComponent<Text>("Menu");
  SceneObject& entries = build.CreateObject("Menu Entries", menu);
  entries.AddComponent<LayoutGroup>(LayoutDirection::Vertical, 20.0f);
  // The list is read once, here, so a page must be linked before this point to get an entry.
  for (const MenuPage& page : build.links.menuPages) {
    Button& entry = AddButton(build, entries, "Menu Entry", page.title);
    // A page without an open action still gets its entry, but a click on it does nothing.
    if (page.open) entry.onClick.AddListener(page.open);
    // The marker belongs to the page and already exists; it is moved under the entry rather than
    // created here.
    if (page.marker) page.marker->SetParent(&entry.Object(), false);
  }
  // Added after the loop, so these two follow the linked pages in the vertical layout.
  AddButton(build, entries, "Menu Entry", "How to Play").onClick.AddListener([&introPanel] { introPanel.OpenPanel(); });
  AddButton(build, entries, "Menu Entry", "Change Log").onClick.AddListener([&changeLogPanel] {
    changeLogPanel.OpenPanel();
  });
  AddCloseButton(build, menu, "Close Button", "X");
  auto& menuPanel = menuRoot.AddComponent<MenuPanelController>();

  // This button stands outside the menu's content, so it does not disappear when that content is
  // closed.
  SceneObject& openButton = build.CreateObject("Menu Button");
  build.CreateObject("Label", openButton).AddComponent<Text>("Menu");
  openButton.AddComponent<Button>().onClick.AddListener([&menuPanel] { menuPanel.OpenPanel(); });
}

}  // namespace redoubt
