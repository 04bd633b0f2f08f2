#pragma once
// Runs the game in its window: the same scene as the headless runner, driven by the real frame
// time, drawn every n-th frame as the game's rendering pace asks, with the player's pointer
// pressing the widgets on screen.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "platform/AudioClipMaker.h"
#include "platform/Clock.h"
#include "platform/AudioMusic.h"
#include "platform/ObjectHandle.h"
#include "platform/Scene.h"
#include "platform/window/AudioDevice.h"
#include "platform/window/CameraInput.h"
#include "platform/window/LifecycleRouter.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SystemClipboard.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvent.h"
#include "platform/window/WorldView.h"
#include "ui/ScreenLayout.h"

namespace redoubt {

// A frame never counts for more than this, so a stall (a dragged window, a debugger) does not
// hand the game one huge step.
inline constexpr double kMaxWindowFrameTime = 0.25;

class DoubleVariable;
class SettingData;

struct WindowRunSettings {
  // Ends the run after this many frames as if the player had closed the window.
  std::optional<std::int64_t> maxFrames;
  // Draws in software even where accelerated drawing exists.
  bool softwareRenderer = false;
};

// What app/ adds to a window run beyond the game itself.
struct WindowRunHooks {
  // Called once the scene is built when the options ask for the scripted player (--autoplay):
  // it adds the player's component to the scene, which then plays every frame like any other
  // component. Empty: nobody plays for the player.
  std::function<void(Scene& scene, GameScene& game)> addScriptedPlayer;
};

// The screen's layout file, in a folder of its own under the content folder: every .json file
// directly in the content folder is read as a list of assets.
std::filesystem::path ScreenLayoutFile(const Options& options);

// The game in its window, one frame at a time; RunWindow paces the frames to the clock.
class WindowGame {
 public:
  WindowGame(const Options& options, const Clock& wallClock, const WindowRunSettings& settings,
             WindowRunHooks hooks = {});
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;
  ~WindowGame();

  // Reads the content, opens the window and builds the game's scene; false, with the problem
  // written to standard error, when the game cannot start.
  bool Start();
  // The size Start opens the window at, in window units, in place of the portrait default.
  void OpenAtSize(int width, int height) {
    openWidth = width;
    openHeight = height;
  }
  // Before Start: the game's clock starts at this instant and moves with the frames' time
  // instead of the wall's, so a recorded run and its replay see the same clock on the same frame.
  void FollowFramesFrom(DateTime start) {
    frameClock.Set(start);
    clockFollowsFrames = true;
  }
  // The window's events, one game frame of frameTime seconds, then drawing when it is due.
  // False once the player has closed the window (the game has then heard the quit), or once
  // an import or a restore has put another game in the save file (GameReplaced).
  bool RunFrame(double frameTime);
  // Whether the game was replaced and is to be started again on the new save.
  bool GameReplaced() const;
  // As if the player closed the window; nothing before the first frame, which loads the game.
  void Quit();
  // Draws the frame as the window would show it now and writes it to path as a PNG; false,
  // with the reason in error, when it cannot be read back or written.
  bool SaveScreenshot(const std::string& path, std::string& error);
  int WindowWidth() const { return window.Width(); }
  int WindowHeight() const { return window.Height(); }
  // Draws the frame as the window would show it now, without presenting it.
  void DrawFrame();
  // The view the last frame was drawn through, and what it drew over the battlefield.
  const WorldView& View() const { return view; }
  const SceneRenderer& Drawer() const { return drawer; }

  // Handed to the game with the window's own events at the start of the next frame, as if the
  // window had sent it (scripted runs, tests).
  void Inject(const WindowEvent& event) { injected.push_back(event); }
  // Called at the start of every frame with the events the game is about to hear, in their
  // order (the window's, then the injected ones), and the frames run before it (--record).
  using EventWatcher = std::function<void(std::int64_t frame, const std::vector<WindowEvent>& events)>;
  void WatchEvents(EventWatcher watcher) { eventWatcher = std::move(watcher); }
  // Where the named interface object is on screen now, in pixels from the top-left corner;
  // none when it is not shown.
  std::optional<PixelRect> BoxOf(std::string_view name);

  Scene& GetScene() { return scene; }
  GameScene& Game() { return start.Game(); }
  // Draws the frame as the scene stands now and shows it, without running the game.
  void DrawAndPresent();
  // Where the interface was last drawn, for scripted input.
  const UiRenderer& Ui() const { return ui; }
  const RenderPace& Pace() { return start.Game().Pace(); }
  std::int64_t FramesRun() const { return framesRun; }

 private:
  void StartSound();
  // The box of the interface's money icon as last drawn, or nullptr while there is none.
  void RefreshLayout();
  const PixelRect* MoneyIconBox();
  void PlaceCoinIcon();
  // The window's size into the game's view, and the view into the one the window draws with.
  void FollowCamera();
  void FollowSoundSettings();

  Options options;
  const Clock& wallClock;
  FakeClock frameClock;  // the game's clock after FollowFramesFrom
  bool clockFollowsFrames = false;
  EventWatcher eventWatcher;
  WindowRunSettings settings;
  WindowRunHooks hooks;
  GameStart start;  // the scene's components point into it, so it outlives the scene
  Window window;
  SystemClipboard clipboard;  // in use while the window is open
  AudioDevice audioDevice;  // after the window: it closes first
  ClipMaker clipMaker;      // after the device: it stops first, and waits for the clip in hand
  Scene scene;
  LifecycleRouter lifecycle;
  PointerRouter pointer;
  UiRenderer ui;
  ScreenLayout screenLayout;
  SceneRenderer drawer;
  WorldView view;
  CameraInput cameraInput;
  MusicPlayer music;
  const SettingData* settingData = nullptr;
  bool soundOn = true;
  std::vector<WindowEvent> events;
  std::vector<WindowEvent> injected;
  const DoubleVariable* money = nullptr;
  double moneyShown = 0.0;
  std::string moneyText;
  ObjectHandle moneyIcon;
  std::int64_t framesRun = 0;
  double createdAt = 0.0;          // steady seconds when the game began to start
  bool firstFrameShown = false;
  int openWidth = 0;  // 0: the window's default
  int openHeight = 0;
};

// Returns the process exit code: 0 when the player closed the window, 1 when the content cannot
// be used or the window cannot open.
int RunWindow(const Options& options, const Clock& wallClock, const WindowRunSettings& settings = {},
              const WindowRunHooks& hooks = {});

// Runs whose window nobody sees (screenshots, scripts) take SDL's offscreen driver, unless
// another driver that shows no window has been chosen (tests take "dummy", which loads no
// graphics libraries).
void ChooseOffscreenVideo();

// Whether a key of that name means "back": Escape on a keyboard, the back key of a phone.
bool IsBackKey(std::string_view keyName);

// --screenshot FILE --seconds N: the window game on SDL's offscreen driver, drawn in software,
// for N seconds of frames at the fixed 1/60 s, then what the window shows written to FILE as a
// PNG. Returns 0, or 1 when the game cannot start or the file cannot be written.
int RunScreenshot(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks = {});

}  // namespace redoubt
