/*
 * Moves a saved game between the data folder and a file the player names. RunSaveTransfer picks
 * the command from the options and decides whether the program ends there. Export loads the game,
 * turns it into text and swaps that into place; import reads and checks the text first, then keeps
 * the current game as a restore point, and only then saves the new one. That order matters: each
 * step can stop the import before the current game has been replaced.
 */
#include "app/SaveTransferCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameStart.h"
#include "platform/FileStorage.h"
#include "session/RestorePoints.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"

namespace redoubt {
namespace {

bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  // The stream may open and still fail midway; text is assigned only after this check, so the
  // caller gets no partial contents.
  if (in.bad()) {
    error = "reading failed";
    return false;
  }
  text = contents.str();
  return true;
}

// Written beside the file and renamed over it, so a failed export never leaves half a game.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
  const std::string temporary = path + ".tmp";
  {
    // The inner block closes the stream before the rename below, so the whole text has left it by
    // then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = std::strerror(errno);
      return false;
    }
    out << text;
    // Text may wait in the stream's buffer, so a full disk might show only here; without the flush
    // the test below could pass too early.
    out.flush();
    if (!out) {
      error = std::strerror(errno);
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunExport(const Options& options, const Clock& clock) {
  const std::string& file = *options.exportPath;
  const auto folder = GameStart::DataFolder(options);
  if (!folder) return 1;
  FileStorage storage(*folder);
  const SaveData game = SaveSystem::LoadDataJson("", {&storage, &clock});
  if (game.newGame) {
    std::cerr << "redoubt: cannot export to " << file << ": the data folder " << folder->string()
              << " holds no saved game\n";
    return 1;
  }
  if (std::string error; !WriteWhole(file, SaveJsonWriter::Write(game), error)) {
    std::cerr << "redoubt: cannot write the export " << file << ": " << error << "\n";
    return 1;
  }
  std::cout << "Exported the game (wave " << game.wave << ") to " << file << ".\n";
  return 0;
}

int RunImport(const Options& options, const Clock& clock) {
  const std::string& file = *options.importPath;
  std::string text;
  if (std::string error; !ReadWhole(file, text, error)) {
    std::cerr << "redoubt: cannot read the import " << file << ": " << error << "\n";
    return 1;
  }
  // Checked before the data folder is opened, so a refused file leaves the folder as it was.
  SaveSystem::Checked checked = SaveSystem::CheckGameText(text);
  if (!checked.record) {
    std::cerr << "redoubt: refused to import " << file << ": " << checked.problem << "; nothing was changed\n";
    return 1;
  }
  const auto folder = GameStart::DataFolder(options);
  if (!folder) return 1;
  FileStorage storage(*folder);
  const SaveLocation location{&storage, &clock};
  const SaveData current = SaveSystem::LoadDataJson("", location);
  // A folder without a game has nothing to keep. Otherwise a restore point that cannot be made
  // stops the import, since the save below would replace the game with no copy kept.
  if (!current.newGame && !RestorePoints::Keep(SaveJsonWriter::Write(current), location)) {
    std::cerr << "redoubt: cannot import " << file << ": the game in " << folder->string()
              << " could not be kept as a restore point; nothing was changed\n";
    return 1;
  }
  SaveData& game = *checked.record;
  // Ranked above every copy in the folder, the imported game is the one the next start loads.
  game.saveCounter = current.saveCounter + 1;
  if (!SaveSystem::SaveDataToStorage(RestorePoints::TextOf(game), SaveSystem::saveDataPath,
                                     SaveSystem::saveDataBackupPath, location)) {
    std::cerr << "redoubt: cannot import " << file << ": the game could not be written to "
              << SaveSystem::PathOf(SaveSystem::saveDataPath, location) << "\n";
    return 1;
  }
  std::cout << "Imported " << file << " (wave " << game.wave << ")"
            << (current.newGame ? "" : "; the game it replaced is a restore point in " +
                                           (*folder / RestorePoints::folderName).string())
            << ".\n";
  return 0;
}

std::optional<int> RunSaveTransfer(const Options& options, const Clock& clock) {
  // With both flags given, the export runs and the import is not looked at.
  if (options.exportPath) return RunExport(options, clock);
  if (!options.importPath) return std::nullopt;
  const int imported = RunImport(options, clock);
  const bool runFollows = options.headless || options.screenshotPath || options.inputScriptPath;
  // An import that fails ends the program even when a run was asked for, so the run does not start
  // on the old game.
  if (imported != 0 || !runFollows) return imported;
  return std::nullopt;
}

}  // namespace redoubt
