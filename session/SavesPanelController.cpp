/*
 * Moves whole games in and out of the running session: exports to a file and the clipboard,
 * imports from either, and restores earlier games. Every incoming game ends in Replace, and only
 * after a check has yielded a record; a refusal before that leaves the session's game alone.
 * Restoring takes two steps, AskRestore and then ConfirmRestore, joined by askedSlot, and the
 * other actions first withdraw a question still open. Refresh must have filled the list of restore
 * points before a line of it can be asked for.
 */
#include "session/SavesPanelController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "session/GameController.h"
#include "session/GameExports.h"

namespace redoubt {

SavesPanelController::SavesPanelController(const Definition& definition)
    : session(definition.session),
      restorePointLabels(definition.restorePointLabels),
      restorePointEntries(definition.restorePointEntries),
      importExportLabel(definition.importExportLabel),
      confirmation(definition.confirmation),
      confirmationText(definition.confirmationText) {}

// Forgets the export chosen earlier, so Refresh falls back to the newest one each time the panel
// opens.
void SavesPanelController::OpenPanel() {
  CancelRestore();
  chosenExport.reset();
  Refresh();
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&Object())));
}

void SavesPanelController::Say(const std::string& text) {
  Log::Info(text);
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(text)));
}

// Call this only while the session's game is untouched, since the text promises so. It adds the
// full stop itself, so problem comes without one.
void SavesPanelController::Refuse(const std::string& what, const std::string& problem) {
  const std::string text = what + " refused: " + problem + ". Nothing was changed.";
  Log::Warning(text);
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(text)));
}

void SavesPanelController::Refresh() {
  ShowChosenExport();
  shown = session ? RestorePoints::List(session->Location()) : std::vector<RestorePoints::Entry>{};
  for (std::size_t line = 0; line < restorePointLabels.size(); ++line) {
    const bool used = line < shown.size();
    if (restorePointLabels[line]) {
      restorePointLabels[line]->SetText(used ? RestorePoints::Describe(shown[line]) : std::string());
    }
    if (restorePointEntries[line]) restorePointEntries[line]->SetActive(used);
  }
}

// Tries the file and the clipboard independently, so one can stand in for the other. The result
// speaks for the file alone: it is empty when only the clipboard took the game.
std::optional<std::string> SavesPanelController::Export() {
  CancelRestore();
  if (!session || !session->HasStarted() || session->GameReplaced()) {
    Say("There is no game to export yet.");
    return std::nullopt;
  }
  const std::string text = session->SaveNow();
  const std::optional<std::string> name = GameExports::Write(text, session->Location());
  // After a failed write this is empty, and ShowChosenExport then picks the newest export already
  // there.
  chosenExport = name;
  ShowChosenExport();
  Clipboard& clipboard = Clipboard::Current();
  const bool copied = clipboard.Available() && clipboard.SetText(text);
  const std::string file = name ? GameExports::folderName + "/" + *name : std::string();
  if (name && copied) {
    Say("Exported to " + file + " and copied to the clipboard.");
  } else if (name) {
    Say(std::string(clipboard.Available() ? "The clipboard refused the game" : "There is no clipboard without a window") +
        "; the export is in " + file + ".");
  } else if (copied) {
    Say("Could not write the export file; the game is on the clipboard.");
  } else {
    Say("Could not export the game: no file could be written and there is no clipboard.");
  }
  return name;
}

bool SavesPanelController::ImportNewestExport() {
  CancelRestore();
  if (!session) return false;
  const std::optional<std::string> newest = GameExports::Newest(session->Location());
  if (!newest) {
    Refuse("Import", "there is no export in " + GameExports::folderName + "/");
    return false;
  }
  return ImportExport(*newest);
}

// Checks the choice against the folder as it is now: a chosen file that has gone is replaced by
// the newest, or by nothing when there are none.
void SavesPanelController::ShowChosenExport() {
  const std::vector<std::string> names =
      session ? GameExports::NewestFirst(session->Location()) : std::vector<std::string>{};
  if (!chosenExport || std::find(names.begin(), names.end(), *chosenExport) == names.end()) {
    chosenExport = names.empty() ? std::nullopt : std::optional<std::string>(names.front());
  }
  if (importExportLabel) importExportLabel->SetText(chosenExport ? "Import " + *chosenExport : "Import (no export yet)");
}

void SavesPanelController::ChooseOlderExport() {
  CancelRestore();
  const std::vector<std::string> names =
      session ? GameExports::NewestFirst(session->Location()) : std::vector<std::string>{};
  const auto at = chosenExport ? std::find(names.begin(), names.end(), *chosenExport) : names.end();
  chosenExport.reset();
  // Steps to the next older name and wraps round. With names c, b, a (newest first), b leads to a,
  // a leads back to c, and no choice or a vanished one gives c. The test for end comes first
  // because at + 1 is not valid there.
  if (!names.empty()) chosenExport = at == names.end() || at + 1 == names.end() ? names.front() : *(at + 1);
  ShowChosenExport();
}

bool SavesPanelController::ImportChosenExport() {
  CancelRestore();
  ShowChosenExport();
  if (!chosenExport) {
    Refuse("Import", "there is no export in " + GameExports::folderName + "/");
    return false;
  }
  return ImportExport(*chosenExport);
}

bool SavesPanelController::ImportExport(const std::string& name) {
  if (!session) return false;
  std::string text;
  std::string problem;
  if (!GameExports::Read(name, text, problem, session->Location())) {
    Refuse("Import", problem);
    return false;
  }
  return Import(text, name);
}

bool SavesPanelController::ImportClipboard() {
  CancelRestore();
  const Clipboard& clipboard = Clipboard::Current();
  if (!clipboard.Available()) {
    Refuse("Import", "there is no clipboard without a window");
    return false;
  }
  const std::optional<std::string> text = clipboard.Text();
  if (!text) {
    Refuse("Import", "the clipboard is empty");
    return false;
  }
  return Import(*text, "the clipboard");
}

bool SavesPanelController::Import(const std::string& text, const std::string& source) {
  CancelRestore();
  SaveSystem::Checked checked = SaveSystem::CheckGameText(text);
  if (!checked.record) {
    Refuse("Import of " + source, checked.problem);
    return false;
  }
  return Replace(std::move(*checked.record), "Import", "Imported the game from " + source);
}

bool SavesPanelController::Replace(SaveData record, const std::string& action, const std::string& what) {
  if (!session) return false;
  // Read before the record is moved into the session.
  const int wave = record.wave;
  std::string problem;
  if (!session->ReplaceGame(std::move(record), problem)) {
    Refuse(action, problem);
    return false;
  }
  Say(what + " (wave " + std::to_string(wave) + "); the game before it is a restore point now. Loading it.");
  Refresh();
  return true;
}

// line is an index into the list as last refreshed, not a slot number.
void SavesPanelController::AskRestore(int line) {
  if (line < 0 || static_cast<std::size_t>(line) >= shown.size()) return;
  const RestorePoints::Entry& entry = shown[static_cast<std::size_t>(line)];
  if (entry.broken) {
    Say("This restore point is broken and cannot be restored: " + entry.problem + ".");
    return;
  }
  // Keeps the slot rather than the line, so the answer does not depend on the list staying the
  // same.
  askedSlot = entry.slot;
  if (confirmationText) {
    confirmationText->SetText("Restore the game of " + RestorePoints::Describe(entry) +
                              "? The game now is kept as a restore point.");
  }
  if (confirmation) confirmation->SetActive(true);
}

bool SavesPanelController::ConfirmRestore() {
  if (!askedSlot || !session) return false;
  // Copied first, because CancelRestore clears askedSlot; a second confirmation then finds no
  // question and does nothing.
  const int slot = *askedSlot;
  CancelRestore();
  SaveSystem::Checked checked = RestorePoints::Read(slot, session->Location());
  if (!checked.record) {
    Refuse("Restore", checked.problem);
    // The point could not be read, so the list is read again to show its present state.
    Refresh();
    return false;
  }
  return Replace(std::move(*checked.record), "Restore", "Restored the game");
}

void SavesPanelController::CancelRestore() {
  askedSlot.reset();
  if (confirmation) confirmation->SetActive(false);
}

}  // namespace redoubt
