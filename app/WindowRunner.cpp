#include "app/WindowRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameStart.h"
#include "battle/combat/SoundData.h"
#include "core/DoubleVariable.h"
#include "core/NumberFormatter.h"
#include "platform/Audio.h"
#include "platform/AudioClipMaker.h"
#include "platform/AudioMusic.h"
#include "platform/CameraView.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Selectable.h"
#include "progression/currency/CurrencyData.h"
#include "session/GameController.h"
#include "session/SettingData.h"
#include "platform/window/LifecycleRouter.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/Renderer2D.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextRenderer.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WorldView.h"

namespace redoubt {

namespace {

// Attackers appear on this ring around the Redoubt.
constexpr float kSpawnRingRadius = 10.0f;

// Until the interface has a money display of its own, the amount is shown in this row at the
// top-left corner, in pixels, and loot flies to its coin.
constexpr PixelRect kFallbackMoneyRow{6.0f, 6.0f, 320.0f, 30.0f};

// The floating texts rise over the battlefield and are drawn with it, not with the interface.
constexpr const char* kWorldSpaceInterface = "Floating Texts";

const SceneObject* FindUnder(const SceneObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (const SceneObject* child : root.Children()) {
    if (const SceneObject* found = FindUnder(*child, name)) return found;
  }
  return nullptr;
}

// Until the Redoubt's own objects are built, the player still sees where it stands and where
// the attackers will come from.
void AddPlaceholders(Scene& scene) {
  SceneObject& ring = scene.CreateObject("Spawn Ring");
  auto& outline = ring.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{2 * kSpawnRingRadius, 0.0f},
                                                   Color{0.55f, 0.18f, 0.18f, 0.7f}, -100);
  outline.thickness = 0.08f;
  if (scene.FindByName("Redoubt") != nullptr) return;
  SceneObject& redoubt = scene.CreateObject("Redoubt Placeholder");
  redoubt.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{1.8f, 1.8f}, Color{0.25f, 0.3f, 0.36f, 1.0f}, 0);
  auto& wall = redoubt.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{1.8f, 1.8f},
                                                   Color{0.55f, 0.62f, 0.7f, 1.0f}, 1);
  wall.thickness = 0.18f;
  auto& barrel = redoubt.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{0.9f, 0.22f},
                                                     Color{0.7f, 0.75f, 0.8f, 1.0f}, 2);
  barrel.offset = {0.45f, 0.0f};
  redoubt.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.7f, 0.7f}, Color{0.45f, 0.72f, 0.9f, 1.0f}, 3);
  redoubt.SetLocalRotation(90.0f);
}

}  // namespace

void ChooseOffscreenVideo() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen == nullptr || !ShowsNoWindow(chosen)) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

bool IsBackKey(std::string_view keyName) { return keyName == "Escape" || keyName == "AC Back"; }

WindowGame::WindowGame(const Options& options, const Clock& wallClock, const WindowRunSettings& settings,
                       WindowRunHooks hooks)
    : options(options), wallClock(wallClock), settings(settings), hooks(std::move(hooks)), createdAt(Window::Seconds()) {
  ui.SkipSubtree(kWorldSpaceInterface);
}

std::filesystem::path ScreenLayoutFile(const Options& options) {
  const std::filesystem::path folder =
      options.contentDirectory ? std::filesystem::path(*options.contentDirectory) : DefaultContentFolder();
  return folder / "screen" / "layout.json";
}

bool WindowGame::Start() {
  if (!start.LoadContent(options)) return false;
  if (const ContentLoadResult laidOut = screenLayout.LoadFile(ScreenLayoutFile(options).string()); !laidOut.Ok()) {
    std::cerr << "redoubt: the screen's layout cannot be used: " << laidOut.Message() << "\n";
    return false;
  }
  WindowSettings windowSettings;
  windowSettings.softwareRenderer = settings.softwareRenderer;
  if (openWidth > 0 && openHeight > 0) {
    windowSettings.width = openWidth;
    windowSettings.height = openHeight;
  }
  windowSettings.verticalSync = start.Game().Pace().verticalSync;
  if (!window.Open(windowSettings)) {
    std::cerr << "redoubt: no window can be opened: " << window.Error() << "\n"
              << "redoubt: without a display the game can run with --headless --seconds N.\n";
    return false;
  }
  if (options.fontDirectory) window.Draw().Text().SetFontDirectory(*options.fontDirectory);
  if (std::string fontError; !window.Draw().Text().Open(fontError)) {
    std::cerr << "redoubt: " << fontError << "\n";
    return false;
  }
  Clipboard::Use(&clipboard);
  if (!start.Build(scene, options, clockFollowsFrames ? static_cast<const Clock&>(frameClock) : wallClock)) {
    return false;
  }
  AddPlaceholders(scene);
  if (const auto* currency = start.Content().store.Find<CurrencyData>("Money")) money = currency->Value();
  settingData = start.Content().store.Find<SettingData>("settings");
  // A window nobody sees (tests, screenshots) plays nothing either.
  if (!ShowsNoWindow(window.VideoDriver())) StartSound();
  if (options.autoplay) {
    if (hooks.addScriptedPlayer) {
      hooks.addScriptedPlayer(scene, start.Game());
    } else {
      start.Game().AddScriptedPlayer(scene, true, "", options.autoplayStrategy);
    }
  }
  return true;
}

WindowGame::~WindowGame() {
  if (&Clipboard::Current() == &clipboard) Clipboard::Use(nullptr);
}

bool WindowGame::GameReplaced() const {
  const SceneObject* session = scene.FindByName("Game Controller");
  const GameController* controller = session ? session->GetComponent<GameController>() : nullptr;
  return controller && controller->GameReplaced();
}

void WindowGame::StartSound() {
  Audio& audio = Audio::Current();
  // The clips are made beside the first frames; until each is ready a play of it is silent.
  std::set<std::string> named;
  std::vector<ClipRecipe> recipes;
  for (const SoundData* sound : start.Content().store.All<SoundData>()) {
    if (named.insert(sound->clip).second) recipes.push_back(EffectRecipe(sound->clip, Audio::kSampleRate));
  }
  recipes.push_back(BattleThemeRecipe(Audio::kSampleRate));
  clipMaker.Start(audio, std::move(recipes));
  // A slow or missing sound card does not hold up the first frame.
  audioDevice.OpenInBackground(audio);
}

void WindowGame::RefreshLayout() {
  // Objects made since the last frame (list entries, floating texts) get their boxes first.
  if (SceneObject* root = start.Game().UiRoot()) ApplyScreenLayout(*root, screenLayout);
}

const PixelRect* WindowGame::MoneyIconBox() {
  const SceneObject* icon = moneyIcon.Get();
  if (icon == nullptr) {
    // Looked for again only while missing: the display may be built later, or rebuilt.
    const SceneObject* root = start.Game().UiRoot();
    const SceneObject* display = root != nullptr ? FindUnder(*root, "Money Display") : nullptr;
    icon = display != nullptr ? display->FindChild("Icon") : nullptr;
    moneyIcon = icon != nullptr ? icon->Handle() : ObjectHandle();
  }
  return icon != nullptr ? ui.BoxOf(*icon) : nullptr;
}

void WindowGame::PlaceCoinIcon() {
  SceneObject* coinIcon = start.Game().Links().coinIcon;
  if (coinIcon == nullptr) return;
  const PixelRect* iconBox = MoneyIconBox();
  const Vector2 pixel = iconBox != nullptr ? iconBox->Centre() : SceneRenderer::CoinPoint(kFallbackMoneyRow);
  const Vector2 world = view.ScreenToWorld(view.PixelToScreen(pixel));
  coinIcon->SetPosition({world.x, world.y, coinIcon->Position().z});
}

void WindowGame::FollowCamera() {
  view.screenWidth = window.Width();
  view.screenHeight = window.Height();
  if (const CameraView* camera = start.Game().Links().mainCamera) view.Follow(*camera);
}

void WindowGame::FollowSoundSettings() {
  if (settingData == nullptr) return;
  Audio& audio = Audio::Current();
  // Effects already sounding stop with the switch, not only the next ones.
  if (soundOn && !settingData->Sound()) audio.StopOneShots();
  soundOn = settingData->Sound();
  music.Follow(audio, settingData->Music());
}

void WindowGame::DrawFrame() {
  FollowCamera();
  RefreshLayout();
  Renderer2D& draw = window.Draw();
  const RenderPace& look = start.Game().Pace();
  drawer.SetColourBlindPalette(look.colourBlindPalette);
  drawer.SetTextScale(look.textScale);
  drawer.DrawWorld(scene, view, draw);
  const ModuleLinks& links = start.Game().Links();
  drawer.DrawWorldTexts(links.worldLabels, view, draw);
  drawer.DrawWorldTexts(links.floatingTexts, view, draw);
  // Formatting makes a new text; only a changed amount is formatted again.
  if (money != nullptr && (moneyText.empty() || money->RuntimeValue != moneyShown)) {
    moneyShown = money->RuntimeValue;
    moneyText = NumberFormatter::FormatBigNumber(moneyShown, true);
  }
  // The whole window: desktop windows have no notches or rounded corners to keep clear of.
  const PixelRect safeArea{0.0f, 0.0f, static_cast<float>(window.Width()), static_cast<float>(window.Height())};
  ui.SetPressed(pointer.Pressed());
  ui.SetTextScale(look.textScale);
  ui.Draw(start.Game().UiRoot(), safeArea, draw);
  if (money != nullptr && MoneyIconBox() == nullptr) drawer.DrawMoney(kFallbackMoneyRow, moneyText, draw);
}

bool WindowGame::RunFrame(double frameTime) {
  window.PollEvents(events);
  events.insert(events.end(), injected.begin(), injected.end());
  injected.clear();
  if (eventWatcher) eventWatcher(framesRun, events);
  // Taps land where the player saw them: through the view as it was last drawn.
  FollowCamera();
  for (const WindowEvent& event : events) {
    if (lifecycle.Handle(event, scene)) return false;
    if (event.kind == WindowEventKind::FocusLost) pointer.Cancel();
    if (event.kind == WindowEventKind::KeyDown && IsBackKey(event.key)) Input::Current().backWentDown = true;
    // Presses meet the interface as the player last saw it drawn.
    pointer.Handle(event, ui, view);
    // A wheel turned over a list scrolls the list, not the view.
    if (event.kind != WindowEventKind::Wheel || !pointer.WheelTaken()) cameraInput.Handle(event, window.Height());
  }
  Input& input = Input::Current();
  // A pointer held still over a gliding or zooming view is over another point of the field.
  input.pointerWorldPosition = view.ScreenToWorld(input.pointerScreenPosition);
  if (CameraView* camera = start.Game().Links().mainCamera) {
    cameraInput.Fill(*camera, window.Width(), window.Height(), input.pointerOverUi);
  }
  // Loot collected this frame flies to where the money is shown now.
  PlaceCoinIcon();

  // As in a headless run, the clock has moved by the frame when the frame's work is done.
  if (clockFollowsFrames) frameClock.Advance(Duration(frameTime));
  scene.RunFrame(static_cast<float>(frameTime));
  pointer.EndFrame();
  Input::Current().backWentDown = false;
  ++framesRun;
  audioDevice.Poll();
  FollowSoundSettings();
  if (GameReplaced()) return false;

  const RenderPace& pace = start.Game().Pace();
  window.SetVerticalSync(pace.verticalSync);
  window.KeepScreenAwake(pace.screenAlwaysOn);
  const int interval = std::max(1, pace.renderFrameInterval);
  // A minimised window shows nothing; its frames are not drawn.
  if (framesRun % interval == 0 && !lifecycle.Paused()) {
    DrawFrame();
    window.Present();
    if (!firstFrameShown) {
      firstFrameShown = true;
      char shown[96];
      std::snprintf(shown, sizeof shown, "The first frame was shown %.3f s after the start.", Window::Seconds() - createdAt);
      Log::Info(shown);
    }
  }
  return true;
}

std::optional<PixelRect> WindowGame::BoxOf(std::string_view name) {
  const SceneObject* root = start.Game().UiRoot();
  const SceneObject* object = root != nullptr ? FindUnder(*root, name) : nullptr;
  const PixelRect* box = object != nullptr ? ui.BoxOf(*object) : nullptr;
  if (box == nullptr) return std::nullopt;
  return *box;
}

void WindowGame::DrawAndPresent() {
  DrawFrame();
  window.Present();
}

// As the headless game: before its first frame a game has loaded nothing it could save.
void WindowGame::Quit() {
  if (FramesRun() > 0) lifecycle.Handle({WindowEventKind::Quit, {}}, scene);
}

bool WindowGame::SaveScreenshot(const std::string& path, std::string& error) {
  // Read back before presenting: after a present the drawing area's content is undefined.
  DrawFrame();
  const bool saved = window.SavePng(path, error);
  window.Present();
  return saved;
}

namespace {

// One window game until the player closes it (its exit code) or its game is replaced (nothing).
std::optional<int> RunWindowOnce(const Options& options, const Clock& wallClock, const WindowRunSettings& settings,
                                 const WindowRunHooks& hooks);

}  // namespace

int RunWindow(const Options& options, const Clock& wallClock, const WindowRunSettings& settings,
              const WindowRunHooks& hooks) {
  // An import or a restore puts another game in the save file; the game starts again on it,
  // built anew as at any start.
  while (true) {
    const std::optional<int> ended = RunWindowOnce(options, wallClock, settings, hooks);
    if (ended) return *ended;
    Log::Info("Starting the game again on the game put in its place.");
  }
}

namespace {

std::optional<int> RunWindowOnce(const Options& options, const Clock& wallClock, const WindowRunSettings& settings,
                                 const WindowRunHooks& hooks) {
  WindowGame game(options, wallClock, settings, hooks);
  if (!game.Start()) return 1;
  double previous = Window::Seconds();
  while (true) {
    const double frameStart = Window::Seconds();
    const double frameTime = std::clamp(frameStart - previous, 0.0, kMaxWindowFrameTime);
    previous = frameStart;
    if (!game.RunFrame(frameTime)) {
      if (game.GameReplaced()) return std::nullopt;
      break;
    }
    if (settings.maxFrames && game.FramesRun() >= *settings.maxFrames) {
      game.Quit();
      break;
    }
    // Frames that are not drawn, or drawn without vertical sync, would otherwise spin as fast
    // as the processor allows.
    const RenderPace& pace = game.Pace();
    if (pace.targetFrameRate > 0) {
      Window::Sleep(frameStart + 1.0 / pace.targetFrameRate - Window::Seconds());
    }
  }
  Log::Info("The window closed.");
  return 0;
}

}  // namespace

int RunScreenshot(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks) {
  // No display is needed, and nothing shows on one that is there.
  ChooseOffscreenVideo();
  WindowRunSettings settings;
  settings.softwareRenderer = true;
  WindowGame game(options, wallClock, settings, hooks);
  if (!game.Start()) return 1;
  constexpr double frameTime = 1.0 / 60.0;
  const auto frames = static_cast<std::int64_t>(std::llround(options.seconds / frameTime));
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    if (!game.RunFrame(frameTime)) break;
  }
  std::string error;
  const bool saved = game.SaveScreenshot(*options.screenshotPath, error);
  game.Quit();
  if (!saved) {
    std::cerr << "redoubt: the screenshot cannot be written: " << error << "\n";
    return 1;
  }
  Log::Info("The screenshot is in " + *options.screenshotPath + " (" + std::to_string(game.WindowWidth()) + " x " +
            std::to_string(game.WindowHeight()) + ").");
  return 0;
}

}  // namespace redoubt
