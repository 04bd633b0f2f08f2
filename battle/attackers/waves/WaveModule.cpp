/*
 * Assembles the wave feature in stages: first an empty link that stands for the wave manager, then
 * the manager with its load, save and spawning companions, then the display, the auto-advance
 * switch and the settings panel. The parts are joined through shared variables looked up by name,
 * so the interface stage needs no pointers from the manager stage. Each builder looks up what it
 * needs, stops if the build has problems, and creates scene objects after that. Child widgets are
 * made before the controller that receives pointers to them.
 */
#include "battle/attackers/waves/WaveModule.h"

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/waves/AttackerSpawnerData.h"
#include "battle/attackers/waves/AttackerSpawningController.h"
#include "battle/attackers/waves/WaveButtonController.h"
#include "battle/attackers/waves/WaveLoadController.h"
#include "battle/attackers/waves/WaveManager.h"
#include "battle/attackers/waves/WaveSaveController.h"
#include "battle/attackers/waves/WaveSettingPanelController.h"
#include "battle/attackers/waves/WaveSliderController.h"
#include "core/BoolVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/TemplateLibrary.h"
#include "core/interfaces/IWindows.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/CircleArea.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace redoubt {

namespace {

// Both builders call this and so work on the same named variables. It does not check the results
// itself: the caller must test build.Ok() before using them. Note that maxWaveAllTime is the
// variable named "highestWave", not "maxWave".
WaveValues ReadWaveValues(ModuleBuild& build) {
  WaveValues values;
  values.currentWave = build.Require<IntVariable>("currentWave");
  values.waveAttackerProgress = build.Require<IntVariable>("waveAttackerProgress");
  values.maxWaveAllTime = build.Require<IntVariable>("highestWave");
  values.maxWaveAtThePrestigeStart = build.Require<IntVariable>("maxWaveAtThePrestigeStart");
  values.startingWave = build.Require<IntVariable>("startingWave");
  values.startingWaveAtThePrestigeStart = build.Require<IntVariable>("startingWaveAtThePrestigeStart");
  values.stoppingWave = build.Require<IntVariable>("stoppingWave");
  values.waveAutoAdvance = build.Require<BoolVariable>("waveAutoAdvance");
  return values;
}

void BuildManagers(ModuleBuild& build) {
  const WaveValues values = ReadWaveValues(build);
  AttackerSpawnerData* spawner = build.Require<AttackerSpawnerData>("attackerSpawner");
  AttackerSpawningController::Definition spawning;
  spawning.redoubt = build.links.redoubt;
  spawning.spawnInterval = build.Require<FloatVariable>("spawnInterval");
  spawning.attackerBoostWave = build.Require<IntVariable>("attackerBoostWave");
  // This is a separate variable from the record in values.maxWaveAllTime; the attacker cycle check
  // below reads its current value.
  spawning.maxWave = build.Require<IntVariable>("maxWave");
  // The lookups run first and are checked together, so several missing names can be reported in
  // one go. Nothing may be dereferenced before this test, and the next lines read through spawner.
  if (!build.Ok()) return;
  spawning.attackerTemplate = spawner->attackerTemplate;
  spawning.bossWave = spawner->bossWave;
  spawning.radius = spawner->radius;
  spawning.spawnableAttackerListData = spawner->spawnableAttackers;
  // The list of attackers is checked against the highest wave and the boss interval before
  // anything is spawned from it. Every error found becomes a build problem, not just the first.
  for (std::string& problem : CheckAttackerCycle(build.content, *spawner->spawnableAttackers,
                                                 spawning.maxWave->RuntimeValue, spawner->bossWave)
                                  .errors) {
    build.AddProblem(std::move(problem));
  }
  // A second test is needed because the cycle check may have added problems; returning here leaves
  // no half-built managers in the scene.
  if (!build.Ok()) return;

  WaveManager::Definition manager;
  manager.currentWave = values.currentWave;
  manager.waveAttackerProgress = values.waveAttackerProgress;
  manager.maxWaveAllTime = values.maxWaveAllTime;
  manager.waveAutoAdvance = values.waveAutoAdvance;
  manager.analytics = build.links.analytics;
  SceneObject& waves = build.CreateObject("Wave Manager");
  // Loading and saving receive the same set of pointers, so what one writes to the record the
  // other can restore to the same variables.
  waves.AddComponent<WaveLoadController>(values);
  waves.AddComponent<WaveSaveController>(values);
  WaveManager& waveManager = waves.AddComponent<WaveManager>(manager);
  // The session already holds the link, so filling it is what makes its calls reach this manager.
  // The cast lets a different IWaveManager, or none, stand in that place: it is then left as it
  // is. Until this line runs, the link logs an error on a start and reports 0 attackers.
  if (auto* link = dynamic_cast<WaveManagerLink*>(build.links.waveManager)) link->Set(&waveManager);
  build.CreateObject("Attacker Spawner").AddComponent<AttackerSpawningController>(spawning);
}

// The caption is a child object of its own, and the returned pointer is for wiring clicks; the
// button itself belongs to the created object.
Button* AddButton(ModuleBuild& build, SceneObject& parent, const char* name, const char* label) {
  SceneObject& object = build.CreateObject(name, parent);
  build.CreateObject("Label", object).AddComponent<Text>(label);
  return &object.AddComponent<Button>();
}

void BuildInterface(ModuleBuild& build) {
  const WaveValues values = ReadWaveValues(build);
  IntVariable* attackerBoostWave = build.Require<IntVariable>("attackerBoostWave");
  if (!build.Ok()) return;

  SceneObject& display = build.CreateObject("Wave Display");
  WaveSliderController::Definition slider;
  slider.waveText = &build.CreateObject("Wave Text", display).AddComponent<Text>();
  // The range matches the fraction of kills that WaveSliderController computes, from 0 for none to
  // 1 for the whole wave.
  slider.waveSlider = &build.CreateObject("Wave Slider", display).AddComponent<Slider>(0.0f, 1.0f);
  slider.attackerBoostWave = attackerBoostWave;
  display.AddComponent<WaveSliderController>(slider);

  SceneObject& button = build.CreateObject("Wave Auto Advance");
  WaveButtonController::Definition autoAdvance;
  autoAdvance.waveAutoAdvance = values.waveAutoAdvance;
  autoAdvance.stoppingWave = values.stoppingWave;
  autoAdvance.currentWave = values.currentWave;
  autoAdvance.loopWave = Sprite{"Loop Wave"};
  autoAdvance.advanceWave = Sprite{"Advance Wave"};
  // The toggle and the icon must exist before the controller is added, because its definition
  // carries pointers to them.
  autoAdvance.toggle = &button.AddComponent<Toggle>();
  autoAdvance.icon = &build.CreateObject("Icon", button).AddComponent<Image>();
  // The toggle's check box says whether the waves advance on their own; the word says what it is.
  build.CreateObject("Label", button).AddComponent<Text>("Auto");
  button.AddComponent<WaveButtonController>(autoAdvance);

  // The panel's root keeps its controller; its first child is the window, closed until the
  // wave settings button opens it.
  SceneObject& root = build.CreateObject("Wave Setting Panel");
  SceneObject& panel = build.CreateObject("Window", root);
  build.CreateObject("Title", panel).AddComponent<Text>("Wave settings");
  WaveSettingPanelController::Definition settings;
  settings.startingWave = values.startingWave;
  settings.stoppingWave = values.stoppingWave;
  settings.maxWaveReachedAllTime = values.maxWaveAllTime;
  SceneObject& starting = build.CreateObject("Starting Wave", panel);
  build.CreateObject("Label", starting).AddComponent<Text>("Starting wave");
  settings.startingWaveText = &build.CreateObject("Value", starting).AddComponent<Text>();
  // The braces fill Buttons by position, so the order must stay minus one, minus five, plus one,
  // plus five, as in the struct. They are also evaluated left to right, which creates the button
  // objects in that order. A swap would give a caption the wrong step.
  settings.startingWaveButtons = {AddButton(build, starting, "Minus One", "-1"), AddButton(build, starting, "Minus Five", "-5"),
                                  AddButton(build, starting, "Plus One", "+1"), AddButton(build, starting, "Plus Five", "+5")};
  SceneObject& stopping = build.CreateObject("Stopping Wave", panel);
  build.CreateObject("Label", stopping).AddComponent<Text>("Stopping wave");
  settings.stoppingWaveText = &build.CreateObject("Value", stopping).AddComponent<Text>();
  settings.stoppingWaveButtons = {AddButton(build, stopping, "Minus One", "-1"), AddButton(build, stopping, "Minus Five", "-5"),
                                  AddButton(build, stopping, "Plus One", "+1"), AddButton(build, stopping, "Plus Five", "+5")};
  auto& controller = root.AddComponent<WaveSettingPanelController>(settings);
  // Without a window service the panel gets no close button and is not hidden here.
  if (IWindows* windows = build.links.windows) {
    windows->MakeWindow(panel, true, false);
    panel.SetActive(false);
    // The windows pointer is a local variable and is copied into the handler; panel refers to a
    // scene object that outlives this function, so a reference to it is enough.
    AddButton(build, panel, "Close Button", "X")->onClick.AddListener([windows, &panel] { windows->Close(panel); });
  }
  SceneObject& open = build.CreateObject("Wave Settings Button");
  build.CreateObject("Label", open).AddComponent<Text>("Waves");
  // The click goes to the controller on the root, not to the window, so it can refresh the figures
  // before it announces the opening. The controller must live as long as this button can be
  // pressed.
  open.AddComponent<Button>().onClick.AddListener([&controller] { controller.OpenPanel(); });
}

}  // namespace

void WaveModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<AttackerSpawnerData>("AttackerSpawnerData", [](AttackerSpawnerData& spawner, ContentReader& reader) {
    reader.GetTemplate("attackerTemplate", spawner.attackerTemplate);
    spawner.bossWave = reader.GetInt("bossWave", 5);
    spawner.radius = reader.GetFloat("radius", 10.0f);
    // Written as a negated comparison so that a NaN radius fails as well as zero and negative
    // ones.
    if (!(spawner.radius > 0.0f)) reader.Fail("radius", "must be above 0");
    spawner.spawnableAttackers = reader.GetRef<AttackerListData>("spawnableAttackers");
  });
}

void WaveModule::RegisterTemplates(ModuleBuild& build) const {
  // The attackers module gives "Attacker" its full recipe; until it does, the spawner still has
  // something plain to place, so the waves can be played and tested on their own.
  if (build.templates.Find("Attacker")) return;
  // The recipe captures nothing, so it stays valid after this build ends. The tag and the
  // AttackerController make the plain shape an attacker to the rest of the game.
  build.templates.Register("Attacker", [](SceneObject& object) {
    object.SetTag("Attacker");
    object.AddComponent<ShapeRenderer>(ShapeKind::Triangle, Vector2{0.5f, 0.5f}, Color{0.55f, 0.85f, 0.25f, 1.0f}, 10);
    object.AddComponent<CircleArea>(0.25f);
    object.AddComponent<AttackerController>();
  });
}

// Collaborators must come before Managers, since BuildManagers fills the link kept here; in the
// other order the manager would exist but the session's link would stay empty. Any other stage
// passes through without effect.
void WaveModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Collaborators) build.links.waveManager = &build.Keep<WaveManagerLink>();
  if (stage == SceneStage::Managers) BuildManagers(build);
  if (stage == SceneStage::Interface) BuildInterface(build);
}

}  // namespace redoubt
