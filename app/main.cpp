// The redoubt program: the game in a window, or headless for tests and balance runs.

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/SaveTransferCommands.h"
#include "app/WindowRunner.h"
#include "platform/Clock.h"
#include "platform/FileStorage.h"

int main(int argc, char** argv) {
  using namespace redoubt;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParseResult parsed = ParseCommandLine(arguments);
  if (!parsed.Ok()) {
    std::cerr << "redoubt: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  const Options& options = parsed.options;
  if (options.showHelp) {
    std::cout << UsageText();
    return 0;
  }
  if (options.showVersion) {
    std::cout << "redoubt " << REDOUBT_VERSION << "\n";
    return 0;
  }
  // Held until main returns; the system lets go of it however the process ends.
  DataFolderLock dataFolderLock;
  if (!GameStart::ClaimDataFolder(options, dataFolderLock)) return 1;
  if (const auto transferred = RunSaveTransfer(options, SystemClock::Shared())) return *transferred;
  if (options.headless) return RunHeadless(options, SystemClock::Shared());
  if (options.inputScriptPath) return RunInputScript(options, SystemClock::Shared(), {});
  if (options.screenshotPath) return RunScreenshot(options, SystemClock::Shared());
  if (options.recordPath) return RunRecordedWindow(options, SystemClock::Shared(), {});
  return RunWindow(options, SystemClock::Shared());
}
