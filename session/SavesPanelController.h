#pragma once
// The saves window, opened from the options window: exports the game (a file in the data
// folder's exports and the same text on the clipboard), imports one (the newest export, an
// export by name, or the clipboard's text), and lists the restore points by date, wave and
// level. An import or a restore is checked as a load is; a refused one says why in a floating
// message and changes nothing. An accepted one keeps the game it replaces as a restore point
// and puts the new game in the save file; the front end then starts the game again on it. A
// restore asks first.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "session/RestorePoints.h"

namespace redoubt {

class Button;
class GameController;
class SceneObject;
class Text;

class SavesPanelController : public Component {
 public:
  struct Definition {
    GameController* session = nullptr;  // whose game is exported and replaced (required)
    // One line per restore point, newest first; a line without a restore point is hidden.
    std::array<Text*, RestorePoints::kKept> restorePointLabels{};
    std::array<SceneObject*, RestorePoints::kKept> restorePointEntries{};
    Text* importExportLabel = nullptr;    // the import button's caption: which export it takes
    SceneObject* confirmation = nullptr;  // the question shown before a restore
    Text* confirmationText = nullptr;
  };

  explicit SavesPanelController(const Definition& definition);

  void OpenPanel();
  // Saves the game, writes the save's text as a new export and puts it on the clipboard.
  // The export's name, or nothing when no file could be written.
  std::optional<std::string> Export();
  // Each returns whether the game was replaced.
  bool ImportNewestExport();
  // The export the import button takes: the newest when the window opens; each choice of an
  // older one goes a step back, from the oldest round to the newest.
  void ChooseOlderExport();
  const std::optional<std::string>& ChosenExport() const { return chosenExport; }
  bool ImportChosenExport();
  bool ImportExport(const std::string& name);
  bool ImportClipboard();
  bool Import(const std::string& text, const std::string& source);
  // Asks whether to restore the restore point shown in that line (0 is the newest).
  void AskRestore(int line);
  // The player's answer to the question.
  bool ConfirmRestore();
  void CancelRestore();
  // The line asked about, while the question is shown.
  std::optional<int> AskedLine() const { return askedSlot ? std::optional<int>(*askedSlot - 1) : std::nullopt; }
  // Shows the restore points as they are in the folder now.
  void Refresh();

 private:
  void Say(const std::string& text);
  void Refuse(const std::string& what, const std::string& problem);
  void ShowChosenExport();
  bool Replace(SaveData record, const std::string& action, const std::string& what);

  GameController* session;
  std::array<Text*, RestorePoints::kKept> restorePointLabels;
  std::array<SceneObject*, RestorePoints::kKept> restorePointEntries;
  Text* importExportLabel;
  SceneObject* confirmation;
  Text* confirmationText;
  std::optional<std::string> chosenExport;
  std::vector<RestorePoints::Entry> shown;
  std::optional<int> askedSlot;
};

}  // namespace redoubt
