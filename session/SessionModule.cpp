/*
 * Builds the session's part of the scene in two stages. The spine stage creates the settings
 * controller and the game controller on the same settings asset and save location; the interface
 * stage creates the options, saves and bonus windows and wires their buttons. The interface looks
 * the game controller up by its object name, so the spine has to be built first for the options
 * and saves panels to get a session. Each panel's controller sits on a root object above the
 * window it serves, and the button listeners hold references to those controllers, so the
 * controllers must live as long as the buttons can be clicked.
 */
#include "session/SessionModule.h"

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/currency/CurrencyData.h"
#include "session/GameController.h"
#include "session/OptionsPanelController.h"
#include "session/SavesPanelController.h"
#include "session/SessionContentKinds.h"
#include "session/SettingController.h"
#include "session/SettingData.h"
#include "session/ShopPanelController.h"

namespace redoubt {

namespace {

// What the bonus switches are: on a phone three of them would be bought in the store.
constexpr const char* bonusNote =
    "Double Resources, Double Experience and Disable Ads stand in for purchases a phone store would sell. "
    "Here they are free: switch them on if you like. Drag To Pick Up Loot is a convenience and starts on.";

// Returns a pointer because the panels' definitions take their toggles as pointers.
Toggle* AddToggle(ModuleBuild& build, SceneObject& panel, const char* name) {
  return &build.CreateObject(name, panel).AddComponent<Toggle>();
}

// The caption goes into a child named "Label". BuildSavesWindow and BuildPanels find the text
// again by that name to let a controller change it, so the name here and in their FindChild calls
// must stay the same.
Button& AddButton(ModuleBuild& build, SceneObject& object, const char* label) {
  build.CreateObject("Label", object).AddComponent<Text>(label);
  return object.AddComponent<Button>();
}

// Two objects, because closing the window deactivates the content: the controller on the root
// above it stays active and can open the window again.
struct PanelWindow {
  SceneObject* root = nullptr;     // keeps the panel's controller
  SceneObject* content = nullptr;  // the window, closed until its button opens it
};

// A window the player opens from the top bar: it pauses the battle while open and closes from
// its own button, as every other window of the game does.
PanelWindow BuildWindow(ModuleBuild& build, const char* rootName, const char* contentName, const char* title) {
  SceneObject& root = build.CreateObject(rootName);
  SceneObject& content = build.CreateObject(contentName, root);
  build.CreateObject("Title", content).AddComponent<Text>(title);
  // Without a window service the content is not closed here and gets no close button.
  if (IWindows* windows = build.links.windows) {
    windows->MakeWindow(content, true, false);
    content.SetActive(false);
    // The local pointer is copied, while content is captured by reference, which binds to the
    // scene object itself and not to this function's local name. The listener therefore outlives
    // this call, as long as the object does.
    AddButton(build, build.CreateObject("Close Button", content), "X").onClick.AddListener([windows, &content] {
      windows->Close(content);
    });
  }
  return {&root, &content};
}

// Export, import and the restore points, in a window of their own over the options.
SavesPanelController& BuildSavesWindow(ModuleBuild& build, SceneObject* sessionObject) {
  // The widgets are made first, then the controller that is given them, then the listeners that
  // call the controller. The definition must be filled in before the controller is created from
  // it.
  PanelWindow window = BuildWindow(build, "Saves Panel", "Saves Window", "Saves");
  SavesPanelController::Definition saves;
  saves.session = sessionObject ? sessionObject->GetComponent<GameController>() : nullptr;
  Button& exportButton = AddButton(build, build.CreateObject("Export", *window.content), "Export");
  SceneObject& importExport = build.CreateObject("Import Export", *window.content);
  // The caption given here stands until the controller, which gets this label through
  // importExportLabel, writes the name of an export there.
  Button& importChosen = AddButton(build, importExport, "Import (no export yet)");
  saves.importExportLabel = importExport.FindChild("Label")->GetComponent<Text>();
  Button& olderExport = AddButton(build, build.CreateObject("Older Export", *window.content), "Older");
  Button& importClipboard = AddButton(build, build.CreateObject("Import From Clipboard", *window.content),
                                      "Import From Clipboard");
  build.CreateObject("Restore Points", *window.content).AddComponent<Text>("Restore points, newest first");
  // Keeps the line buttons until the controller exists, since their listeners need a reference to
  // it and the definition holds just the labels and the entry objects.
  std::array<Button*, RestorePoints::kKept> entries{};
  for (int line = 0; line < RestorePoints::kKept; ++line) {
    SceneObject& entry = build.CreateObject("Restore Point " + std::to_string(line + 1), *window.content);
    entries[static_cast<std::size_t>(line)] = &AddButton(build, entry, "");
    saves.restorePointEntries[static_cast<std::size_t>(line)] = &entry;
    saves.restorePointLabels[static_cast<std::size_t>(line)] = entry.FindChild("Label")->GetComponent<Text>();
    // Hidden from the start, as a line is shown only when there is a restore point for it.
    entry.SetActive(false);
  }
  SceneObject& confirmation = build.CreateObject("Restore Confirmation", *window.content);
  saves.confirmation = &confirmation;
  saves.confirmationText = &build.CreateObject("Question", confirmation).AddComponent<Text>("");
  Button& restore = AddButton(build, build.CreateObject("Restore", confirmation), "Restore");
  Button& cancel = AddButton(build, build.CreateObject("Cancel", confirmation), "Cancel");
  // The question stays hidden until AskRestore needs an answer.
  confirmation.SetActive(false);
  auto& controller = window.root->AddComponent<SavesPanelController>(saves);
  exportButton.onClick.AddListener([&controller] { controller.Export(); });
  importChosen.onClick.AddListener([&controller] { controller.ImportChosenExport(); });
  olderExport.onClick.AddListener([&controller] { controller.ChooseOlderExport(); });
  importClipboard.onClick.AddListener([&controller] { controller.ImportClipboard(); });
  for (int line = 0; line < RestorePoints::kKept; ++line) {
    // The line number is copied into the listener. Captured by reference it would refer to a loop
    // variable that is gone by the time a button is clicked.
    entries[static_cast<std::size_t>(line)]->onClick.AddListener([&controller, line] { controller.AskRestore(line); });
  }
  restore.onClick.AddListener([&controller] { controller.ConfirmRestore(); });
  cancel.onClick.AddListener([&controller] { controller.CancelRestore(); });
  return controller;
}

}  // namespace

void SessionModule::RegisterContent(ContentRegistry& registry) const { RegisterSessionContentKinds(registry); }

// The two stages handled here come in separate calls; for other stages this module builds nothing.
void SessionModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Spine) BuildSpine(build);
  if (stage == SceneStage::Interface) BuildPanels(build);
}

// Gathers what both controllers need, then tests build.Ok() once before creating anything, so a
// failed build leaves neither controller behind and not one without the other.
void SessionModule::BuildSpine(ModuleBuild& build) {
  SettingController::Definition settings;
  settings.settingData = build.Require<SettingData>("settings");
  settings.purchaseMultiplier = build.Require<IntVariable>("purchaseMultiplier");
  settings.saveLocation = {build.storage, &build.clock};
  GameController::Definition session;
  session.money = build.Require<CurrencyData>("Money");
  session.startingMoney = build.Require<DoubleVariable>("startingMoney");
  // The wave manager is read from the links at this moment, so it has to be linked before this
  // stage runs.
  session.waveManager = build.links.waveManager;
  session.clock = &build.clock;
  // The same asset the settings controller fills and saves, so the game controller reads the live
  // settings and not a copy.
  session.settings = settings.settingData;
  session.saveLocation = settings.saveLocation;
  session.renderPace = &build.renderPace;
  if (!build.Ok()) return;
  build.CreateObject("Settings").AddComponent<SettingController>(settings);
  build.CreateObject("Game Controller").AddComponent<GameController>(session);
}

void SessionModule::BuildPanels(ModuleBuild& build) {
  OptionsPanelController::Definition options;
  options.settingData = build.Require<SettingData>("settings");
  // Passes the address of the link, not its present value, so an overlay linked later is still
  // seen by whoever reads through it. The links must outlive the options controller for that.
  options.debugOverlay = &build.links.debugOverlay;
  options.renderPace = &build.renderPace;
  ShopPanelController::Definition bonus;
  // Filled by position: the order must match the members of the flags structure, and the toggles
  // listed further down must follow the same order, or a switch would change another bonus.
  bonus.flags = {build.Require<BoolVariable>("doubleResources"), build.Require<BoolVariable>("doubleExperience"),
                 build.Require<BoolVariable>("dragToPickUpLoot"), build.Require<BoolVariable>("disableAds")};
  if (!build.Ok()) return;

  PanelWindow optionsPanel = BuildWindow(build, "Options Panel", "Options Window", "Options");
  const auto option = [&](const char* name) { return AddToggle(build, *optionsPanel.content, name); };
  // Also filled by position, so a new toggle put in the middle would shift those after it. The
  // braces are evaluated from left to right, so the toggle objects are created in this order too.
  options.toggles = {option("Sound"),      option("Music"),       option("Power Saving"),
                     option("Auto Save"),  option("Debug Mode"),  option("Screen Always On"),
                     option("Scientific"), option("Damage Text"), option("Pickup Text"),
                     option("Experience Text"), option("Hints")};
  // Set by name after the list above, because that assignment replaces the whole structure and
  // would clear a value set earlier.
  options.toggles.colourBlindPalette = option("Colour-Blind Palette");
  SceneObject& textSize = build.CreateObject("Text Size", *optionsPanel.content);
  Button& textSizeButton = AddButton(build, textSize, "Text Size: 100 %");
  options.textSizeLabel = textSize.FindChild("Label")->GetComponent<Text>();
  // Finds the object BuildSpine created under this exact name; when there is none, the options
  // panel gets a null session.
  SceneObject* controller = build.scene.FindByName("Game Controller");
  options.session = controller ? controller->GetComponent<GameController>() : nullptr;
  SceneObject& saveStatus = build.CreateObject("Save Status", *optionsPanel.content);
  options.saveStatus = &saveStatus.AddComponent<Text>("");
  saveStatus.SetActive(false);
  auto& optionsController = optionsPanel.root->AddComponent<OptionsPanelController>(options);
  textSizeButton.onClick.AddListener([&optionsController] { optionsController.NextTextSize(); });
  // Built before the button that opens it, as the button's listener captures the controller
  // returned here.
  SavesPanelController& savesController = BuildSavesWindow(build, controller);
  AddButton(build, build.CreateObject("Saves Button", *optionsPanel.content), "Saves")
      .onClick.AddListener([&savesController] { savesController.OpenPanel(); });

  PanelWindow bonusPanel = BuildWindow(build, "Bonus Panel", "Bonus Window", "Bonus");
  const auto flag = [&](const char* name) { return AddToggle(build, *bonusPanel.content, name); };
  // Same order as the flags above: resources, experience, loot, ads.
  bonus.toggles = {flag("Double Resources"), flag("Double Experience"), flag("Drag To Pick Up Loot"),
                   flag("Disable Ads")};
  build.CreateObject("Note", *bonusPanel.content).AddComponent<Text>(bonusNote);
  auto& bonusController = bonusPanel.root->AddComponent<ShopPanelController>(bonus);

  // The top bar's buttons that open them; each refreshes its toggles as it opens.
  AddButton(build, build.CreateObject("Bonus Button"), "Bonus").onClick.AddListener([&bonusController] {
    bonusController.OpenPanel();
  });
  // U+2699 is the gear sign, used as the caption in place of a word.
  AddButton(build, build.CreateObject("Options Button"), "\u2699").onClick.AddListener([&optionsController] {
    optionsController.OpenPanel();
  });
}

}  // namespace redoubt
