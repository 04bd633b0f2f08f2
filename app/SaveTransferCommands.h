#pragma once
// --export FILE and --import FILE: the data folder's game written to a file of the player's, and
// a file of the player's checked as a load would check it and put in place of the game.

#include <optional>

#include "app/CommandLine.h"

namespace redoubt {

class Clock;

// Writes the data folder's game (the one a start would load) to --export's file: 0, or 1 with a
// line naming the file when there is no game or the file cannot be written.
int RunExport(const Options& options, const Clock& clock);
// Puts --import's file in place of the data folder's game, which is kept as a restore point
// first: 0, or 1 with a line naming the file and the reason when the file is refused (then
// nothing in the data folder changes) or the game cannot be written.
int RunImport(const Options& options, const Clock& clock);

// What main does with the two flags: the exit code when the program ends here, nothing when it
// goes on to run (after a successful --import with a run to follow, or without either flag).
std::optional<int> RunSaveTransfer(const Options& options, const Clock& clock);

}  // namespace redoubt
