#pragma once
// The rules the save and settings files keep whatever bytes lie on the disk. The fuzz targets
// run them on generated inputs and the test suite replays the kept inputs through them, so an
// input that once broke a rule keeps guarding it in the ordinary build. Each check returns the
// rules an input broke, one line each (empty when it kept them all); a crash or a sanitizer
// report is a broken rule as well.
//
// Header only: the test suite uses it without building the fuzz folder.

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "records/RecordShapes.h"

namespace redoubt::fuzzing {

using Findings = std::vector<std::string>;

// What the save code needs around it: a scene with the bus (the floating messages are kept for
// the rules about what the player is told) and a log that keeps the lines instead of printing
// them. One environment serves many checks; each check clears what the previous one left.
class CheckEnvironment {
 public:
  CheckEnvironment() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    EventManager::StartListening(Event::OnFloatingMessageDispatched,
                                 EventListener::FromCallable([this](const EventParam& param) {
                                   if (const auto* text = param.TryGet<std::string>(0)) messages.push_back(*text);
                                 }));
  }
  CheckEnvironment(const CheckEnvironment&) = delete;
  CheckEnvironment& operator=(const CheckEnvironment&) = delete;

  void Clear() {
    messages.clear();
    log.Clear();
  }

  std::vector<std::string> messages;
  LogCapture log;

 private:
  Scene scene;
};

namespace detail {

// A piece of an input for a message: at most 80 bytes, control bytes and quotes escaped.
inline std::string Shown(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < 80; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == '"' || c == '\\' || c >= 0x7F) {
      static constexpr char hex[] = "0123456789abcdef";
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (text.size() > 80) shown += "...";
  return '"' + shown + '"';
}

// Where two texts first differ, with a little of each from there.
inline std::string FirstDifference(std::string_view a, std::string_view b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = at < 20 ? 0 : at - 20;
  return "byte " + std::to_string(at) + ": " + Shown(a.substr(from, 60)) + " then " + Shown(b.substr(from, 60));
}

// A second reading of the same text through nlohmann-json's plain document parser: every
// member that holds a value of the right shape and range must be in the record as written.
// Values of the wrong shape are not compared (the reader keeps an earlier value or the
// default, which a document cannot tell). Members that appear twice compare their last value,
// which is also the one the reader keeps.
class DocumentComparison {
 public:
  explicit DocumentComparison(Findings& findings) : findings(findings) {}

  template <class T>
  void Compare(const nlohmann::json& value, const T& field, const std::string& path) {
    using nlohmann::json;
    if constexpr (std::is_same_v<T, bool>) {
      if (value.is_boolean() && value.get<bool>() != field) Differs(path, value);
    } else if constexpr (std::is_same_v<T, int>) {
      if (value.is_number_unsigned()) {
        const auto v = value.get<json::number_unsigned_t>();
        if (v <= static_cast<json::number_unsigned_t>(INT_MAX) && static_cast<int>(v) != field) Differs(path, value);
      } else if (value.is_number_integer()) {
        const auto v = value.get<json::number_integer_t>();
        if (v >= INT_MIN && v <= INT_MAX && static_cast<int>(v) != field) Differs(path, value);
      }
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      // The texts the writer uses for values that are not finite are refused: no number of the
      // game is ever read as NaN or an infinity.
      if (!std::isfinite(field)) {
        findings.push_back("The reader let '" + path + "' be a number that is not finite: " + Shown(value.dump()));
      }
      std::optional<double> expected;
      if (value.is_number()) expected = value.get<double>();
      if (!expected) return;
      if constexpr (std::is_same_v<T, float>) {
        if (std::isfinite(*expected) && std::fabs(*expected) > FLT_MAX) return;
      }
      const auto wanted = static_cast<T>(*expected);
      const bool same =
          std::isnan(wanted) ? std::isnan(field) : (wanted == field && std::signbit(wanted) == std::signbit(field));
      if (!same) Differs(path, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (value.is_string() && value.get_ref<const std::string&>() != field) Differs(path, value);
      if (value.is_null() && !field.empty()) Differs(path, value);
    } else if constexpr (IsOptional<T>::value) {
      using Inner = typename T::value_type;
      if (value.is_null()) {
        if (field) Differs(path, value);
        return;
      }
      const bool shaped = std::is_same_v<Inner, std::string> ? value.is_string()
                          : IsVector<Inner>::value           ? value.is_array()
                                                             : value.is_object();
      if (!shaped) return;
      if (!field) {
        Differs(path, value);
        return;
      }
      Compare(value, *field, path);
    } else if constexpr (IsVector<T>::value) {
      // Only records make entries; anything else in a list is left out.
      std::vector<const nlohmann::json*> entries;
      for (const auto& entry : value) {
        if (entry.is_object()) entries.push_back(&entry);
      }
      if (entries.size() != field.size()) {
        findings.push_back("The reader kept " + std::to_string(field.size()) + " entries of '" + path +
                           "' where the text holds " + std::to_string(entries.size()) + " records.");
        return;
      }
      for (std::size_t i = 0; i < entries.size(); ++i) {
        Compare(*entries[i], field[i], path + "[" + std::to_string(i) + "]");
      }
    } else {
      if (!value.is_object()) return;
      T::Members(field, [&](const char* name, const auto& member) {
        const auto found = value.find(name);
        if (found != value.end()) Compare(*found, member, path.empty() ? std::string(name) : path + "." + name);
      });
    }
  }

 private:
  void Differs(const std::string& path, const nlohmann::json& value) {
    findings.push_back("The reader did not keep '" + path + "' as written: " + Shown(value.dump()));
  }

  Findings& findings;
};

// A save text read as the load reads it: a whole record, where a newGame that was there but
// could not be read counts as a saved game.
inline std::optional<SaveData> ReadLikeTheLoad(std::string_view text, std::vector<std::string>& errors) {
  auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(text, errors);
  if (!reading.record || reading.damaged) return std::nullopt;
  const auto& unreadable = reading.unreadableMembers;
  if (std::find(unreadable.begin(), unreadable.end(), "newGame") != unreadable.end()) reading.record->newGame = false;
  return std::move(reading.record);
}

// errors are the reader's messages: a text that nlohmann-json refuses may still be taken when
// what it refuses is a value no number or text can hold (1e400, a bare NaN or word), which the
// reader reports as an error of that member alone.
template <class Record>
void CompareWithDocument(std::string_view text, const Record& record, const std::vector<std::string>& errors,
                         Findings& findings) {
  const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    if (errors.empty()) findings.push_back("The reader took a text that nlohmann-json refuses, without a message.");
    return;
  }
  DocumentComparison(findings).Compare(document, record, "");
}

// Write, read, write: the writer's text must read back without a single error and give the
// same text again, so saving a loaded game never drifts or loses a member.
template <class Read>
void CheckStableRoundTrip(const char* what, std::string_view text, Read read, Findings& findings) {
  std::vector<std::string> errors;
  const auto first = read(text, errors);
  if (!first) return;
  const std::string once = SaveJsonWriter::Write(*first);
  errors.clear();
  const auto second = read(once, errors);
  if (!second) {
    findings.push_back(std::string(what) + ": the writer's text reads as no record: " +
                       (errors.empty() ? std::string("(no message)") : errors.front()));
    return;
  }
  for (const std::string& error : errors) {
    findings.push_back(std::string(what) + ": the writer's text reads with an error: " + error);
  }
  const std::string twice = SaveJsonWriter::Write(*second);
  if (twice != once) {
    findings.push_back(std::string(what) + ": write, read, write changed the text at " + FirstDifference(once, twice));
  }
}

inline std::optional<SaveData> ReadSave(std::string_view text, std::vector<std::string>& errors) {
  return SaveJsonReader::ReadSaveData(text, errors);
}
inline std::optional<SettingSaveData> ReadSettings(std::string_view text, std::vector<std::string>& errors) {
  return SaveJsonReader::ReadSettingSaveData(text, errors);
}

inline const std::string& FreshSaveText() {
  static const std::string text = SaveJsonWriter::Write(SaveData{});
  return text;
}

// Points the save system at a folder and a clock for one check, and back at the defaults
// afterwards, whichever way the check ends.
class UsingFolder {
 public:
  UsingFolder(Storage& storage, const Clock& clock) {
    SaveSystem::UseStorage(&storage);
    SaveSystem::UseClock(&clock);
  }
  ~UsingFolder() {
    SaveSystem::UseStorage(nullptr);
    SaveSystem::UseClock(nullptr);
  }
  UsingFolder(const UsingFolder&) = delete;
  UsingFolder& operator=(const UsingFolder&) = delete;
};

inline DateTime CheckTime() { return DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60); }
inline Storage::TimePoint FolderTime(int second) {
  return Storage::TimePoint{} + std::chrono::hours(24 * 365 * 56) + std::chrono::seconds(second);
}

inline bool SaysStartingANewGame(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    if (message.find("starting a new game") != std::string::npos) return true;
  }
  return false;
}

// The quit save after a load, with whatever storage failures are left: a save that reports
// success leaves the new text in the file, a failed one the previous text or the whole new one,
// never a torn or missing file. After successful saves the next start (its storage sound, the
// save the newest file) loads the very game and settings that were saved.
inline void CheckSavingAgain(FaultyStorage& storage, const Clock& clock, SaveData game, const SettingSaveData& settings,
                             Findings& findings) {
  // What the session does before every save.
  game.version = SaveSystem::GameVersion();
  game.newGame = false;
  const std::string gameText = SaveJsonWriter::Write(game);
  const std::string settingsText = SaveJsonWriter::Write(settings);
  const auto previousGame = storage.File(SaveSystem::saveDataPath);
  const auto previousSettings = storage.File(SaveSystem::settingsPath);
  bool gameSaved = false;
  bool settingsSaved = false;
  {
    const UsingFolder folder(storage, clock);
    gameSaved = SaveSystem::SaveDataJson(game, false);
    settingsSaved = SaveSystem::SaveSettingsJson(settings);
  }
  const auto checkFile = [&](const std::string& name, bool saved, const std::string& text,
                             const std::optional<std::string>& previous) {
    const auto now = storage.File(name);
    if (saved && now != text) {
      findings.push_back("A save of " + name + " reported success but the file does not hold the new text.");
    }
    if (!saved && now != text && now != previous) {
      findings.push_back("A failed save of " + name + " left neither the previous file nor the new one: " +
                         (now ? Shown(*now) : std::string("(missing)")));
    }
  };
  checkFile(SaveSystem::saveDataPath, gameSaved, gameText, previousGame);
  checkFile(SaveSystem::settingsPath, settingsSaved, settingsText, previousSettings);
  if (!gameSaved || !settingsSaved) return;

  FaultyStorage nextStart;
  for (const std::string& name : storage.Names()) {
    nextStart.SetFile(name, *storage.File(name));
    if (const auto time = storage.LastWriteTime(name)) nextStart.SetLastWriteTime(name, *time);
  }
  nextStart.SetLastWriteTime(SaveSystem::saveDataPath, FolderTime(100));
  SaveData reloaded;
  SettingSaveData reloadedSettings;
  {
    const UsingFolder folder(nextStart, clock);
    reloaded = SaveSystem::LoadDataJson("");
    reloadedSettings = SaveSystem::LoadSettingsJson();
  }
  if (const std::string text = SaveJsonWriter::Write(reloaded); text != gameText) {
    findings.push_back("The next start did not load the game just saved: " + FirstDifference(text, gameText));
  }
  if (const std::string text = SaveJsonWriter::Write(reloadedSettings); text != settingsText) {
    findings.push_back("The next start did not load the settings just saved: " + FirstDifference(text, settingsText));
  }
}

// The writer on arbitrary bytes in a text member (the version, which every save has).
inline void CheckWriterTakesAnyText(std::string_view bytes, Findings& findings) {
  SaveData probe;
  probe.version = std::string(bytes);
  const std::string written = SaveJsonWriter::Write(probe);
  std::vector<std::string> errors;
  const auto back = SaveJsonReader::ReadSaveData(written, errors);
  if (!back || !errors.empty()) {
    findings.push_back("A save whose version holds " + Shown(bytes) +
                       " does not read back: " + (errors.empty() ? std::string("(no message)") : errors.front()));
    return;
  }
  bool validUtf8 = true;
  try {
    (void)nlohmann::json(std::string(bytes)).dump();
  } catch (const nlohmann::json::exception&) {
    validUtf8 = false;
  }
  if (validUtf8 && back->version != probe.version) {
    findings.push_back("The text " + Shown(bytes) + " came back as " + Shown(back->version.value_or("(none)")) + ".");
  }
}

}  // namespace detail

// The save reader, the validity check and the writer on one text: a refused text says why,
// every readable member is kept as written, and the writer's text is JSON. The writer also
// takes the input's raw bytes as a text member: whatever they are, its file reads back without
// an error, and bytes that are valid UTF-8 come back as they were.
inline Findings CheckSaveRead(CheckEnvironment& environment, std::string_view text) {
  environment.Clear();
  Findings findings;
  detail::CheckWriterTakesAnyText(text, findings);
  std::vector<std::string> errors;
  const auto record = SaveJsonReader::ReadSaveData(text, errors);
  if (!record) {
    if (errors.empty()) findings.push_back("A save text that yields no record gave no message.");
    return findings;
  }
  SaveSystem::CheckIfSaveDataIsValid(*record);
  detail::CompareWithDocument(text, *record, errors, findings);
  const std::string written = SaveJsonWriter::Write(*record);
  if (!nlohmann::json::accept(written))
    findings.push_back("The writer's save text is not JSON: " + detail::Shown(written));
  return findings;
}

// The same for the settings reader.
inline Findings CheckSettingsRead(CheckEnvironment& environment, std::string_view text) {
  environment.Clear();
  Findings findings;
  std::vector<std::string> errors;
  const auto record = SaveJsonReader::ReadSettingSaveData(text, errors);
  if (!record) {
    if (errors.empty()) findings.push_back("A settings text that yields no record gave no message.");
    return findings;
  }
  detail::CompareWithDocument(text, *record, errors, findings);
  const std::string written = SaveJsonWriter::Write(*record);
  if (!nlohmann::json::accept(written)) {
    findings.push_back("The writer's settings text is not JSON: " + detail::Shown(written));
  }
  return findings;
}

// Write, read, write is stable for the text read as a save and as settings; and a playable
// save lying whole in one file while the file the game picks first holds a torn copy of it
// (the first half, as an interrupted write leaves it) comes back as the game, never as a new
// one, and the player is not told the game is gone.
inline Findings CheckRoundTrip(CheckEnvironment& environment, std::string_view text) {
  environment.Clear();
  Findings findings;
  detail::CheckStableRoundTrip("save", text, detail::ReadSave, findings);
  detail::CheckStableRoundTrip("settings", text, detail::ReadSettings, findings);

  std::vector<std::string> errors;
  const auto whole = detail::ReadLikeTheLoad(text, errors);
  // A record that says it is a new game holds no game to lose.
  if (!whole || whole->newGame || !SaveSystem::CheckIfSaveDataIsValid(*whole)) return findings;
  const std::string torn(text.substr(0, text.size() / 2));
  errors.clear();
  const auto tornRecord = detail::ReadLikeTheLoad(torn, errors);
  const bool tornPlayable = tornRecord && SaveSystem::CheckIfSaveDataIsValid(*tornRecord);
  // A text naming its version twice can tear into a copy from a newer game, which is refused
  // with a new game by rule; there is then nothing to expect here.
  {
    std::vector<std::string> tornErrors;
    const auto tornReading = SaveJsonReader::ReadSaveDataKeepingDamage(torn, tornErrors);
    const auto tornVersion = tornReading.record && tornReading.record->version
                                 ? SaveSystem::ParseVersion(*tornReading.record->version)
                                 : std::nullopt;
    const auto gameVersion = SaveSystem::ParseVersion(SaveSystem::GameVersion());
    if (tornVersion && gameVersion && *tornVersion > *gameVersion) return findings;
  }

  struct Layout {
    const std::string* tornFile;
    const std::string* wholeFile;
  };
  const Layout layouts[] = {
      {&SaveSystem::saveDataPath, &SaveSystem::saveDataBackupPath},
      {&SaveSystem::saveDataPath, &SaveSystem::autoSaveDataPath},
      {&SaveSystem::autoSaveDataPath, &SaveSystem::saveDataPath},
      {&SaveSystem::autoSaveDataPath, &SaveSystem::autoSaveDataBackupPath},
  };
  const Layout& layout = layouts[text.size() % 4];
  FaultyStorage storage;
  const FakeClock clock(detail::CheckTime());
  storage.SetFile(*layout.wholeFile, std::string(text));
  storage.SetLastWriteTime(*layout.wholeFile, detail::FolderTime(1));
  storage.SetFile(*layout.tornFile, torn);
  storage.SetLastWriteTime(*layout.tornFile, detail::FolderTime(2));
  environment.Clear();
  SaveData loaded;
  {
    const detail::UsingFolder folder(storage, clock);
    loaded = SaveSystem::LoadDataJson("");
  }
  const std::string loadedText = SaveJsonWriter::Write(loaded);
  const bool isWhole = loadedText == SaveJsonWriter::Write(*whole);
  const bool isTorn = tornPlayable && loadedText == SaveJsonWriter::Write(*tornRecord);
  const std::string where = " (torn copy in " + *layout.tornFile + ", whole one in " + *layout.wholeFile + ")";
  if (loadedText == detail::FreshSaveText()) {
    findings.push_back("A playable save became a new game" + where + ".");
  } else if (!isWhole && !isTorn) {
    findings.push_back("The loaded game is neither copy" + where + ": " +
                       detail::FirstDifference(loadedText, SaveJsonWriter::Write(*whole)));
  }
  if (detail::SaysStartingANewGame(environment.messages)) {
    findings.push_back("The player was told a new game starts although a playable copy was there" + where + ".");
  }
  return findings;
}

// One input holding a whole data folder: a control line, then the files, each part separated
// from the next by kFileSeparator. The files come in the order of FolderFiles(). The control
// line's first six characters give each file: '-' for absent, otherwise its last-write second
// (a digit; any other character counts by its code modulo 10). A file without a control
// character is present, written at second 0, when the input holds its part. Characters 8 to 14
// (after one free character, kept for readability) are how many calls of each storage
// operation fail first, in the order of StorageOperation: Read, Write, Copy, Delete, Rename,
// Sync, SyncFolder; digits count, anything else is 0. Example: "10----/0010000".
inline constexpr std::string_view kFileSeparator = "\n@@\n";

inline const std::array<std::string, 6>& FolderFiles() {
  static const std::array<std::string, 6> names = {SaveSystem::saveDataPath,       SaveSystem::autoSaveDataPath,
                                                   SaveSystem::saveDataBackupPath, SaveSystem::autoSaveDataBackupPath,
                                                   SaveSystem::settingsPath,       SaveSystem::settingsBackupPath};
  return names;
}

struct FolderInput {
  std::array<std::optional<std::string>, 6> files;
  std::array<int, 6> seconds{};
  std::array<int, 7> failures{};
};

inline FolderInput SplitFolder(std::string_view input) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = input.find(kFileSeparator);
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) break;
    input.remove_prefix(at + kFileSeparator.size());
  }
  const std::string_view control = parts[0];
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : static_cast<unsigned char>(c) % 10; };
  FolderInput folder;
  for (std::size_t i = 0; i < folder.files.size(); ++i) {
    const bool hasPart = i + 1 < parts.size();
    if (i < control.size()) {
      if (control[i] == '-') continue;
      folder.seconds[i] = digit(control[i]);
    } else if (!hasPart) {
      continue;
    }
    folder.files[i] = hasPart ? std::string(parts[i + 1]) : std::string();
  }
  for (std::size_t k = 0; k < folder.failures.size(); ++k) {
    const std::size_t at = 7 + k;
    if (at < control.size() && control[at] >= '0' && control[at] <= '9') folder.failures[k] = control[at] - '0';
  }
  return folder;
}

// The whole load path on one folder, with storage operations failing as the input says:
// LoadDataJson and LoadSettingsJson never crash, and when every read succeeds:
// - the save the game picks first (the newer of the two save files, the normal one on a tie)
//   is loaded as it stands when it is playable, and a new game starts when it is from a newer
//   game;
// - otherwise (also when there is no save file, only backups) the game is one of the other
//   playable copies; with none, one of the damaged copies that held a game before its damage;
//   never a new game while such a copy exists, and the player is not told a new game starts;
// - with no copy holding a game at all, the game is new;
// - a refused save is set aside whole in a "saveDataDamaged_" file (unless copies fail);
// - loading changes or removes no playable copy;
// - the settings are those of "settings.txt" when it reads whole, else those of its backup, else
//   what the first of the two held before its damage, else the defaults;
// and then the quit save and the next start keep the rules of CheckSavingAgain.
inline Findings CheckFolder(CheckEnvironment& environment, const FolderInput& input) {
  environment.Clear();
  Findings findings;
  const auto& names = FolderFiles();
  FaultyStorage storage;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!input.files[i]) continue;
    storage.SetFile(names[i], *input.files[i]);
    storage.SetLastWriteTime(names[i], detail::FolderTime(input.seconds[i]));
  }

  struct Copy {
    std::optional<SaveData> record;
    bool playable = false;       // whole, with a version this game takes
    bool partlyPlayable = false;  // damaged, but its version and a game were read before the damage
    bool newer = false;
  };
  std::array<Copy, 4> copies;
  const auto gameVersion = SaveSystem::ParseVersion(SaveSystem::GameVersion());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (!input.files[i]) continue;
    std::vector<std::string> errors;
    auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(*input.files[i], errors);
    if (!reading.record) continue;
    copies[i].record = std::move(reading.record);
    SaveData& record = *copies[i].record;
    // A newGame that was there but unreadable counts as a saved game.
    const auto& unreadable = reading.unreadableMembers;
    if (std::find(unreadable.begin(), unreadable.end(), "newGame") != unreadable.end()) record.newGame = false;
    const auto& version = record.version;
    const auto saved = version ? SaveSystem::ParseVersion(*version) : std::nullopt;
    copies[i].newer = saved && gameVersion && *saved > *gameVersion;
    const bool versionTaken = saved && !copies[i].newer;
    copies[i].playable = !reading.damaged && versionTaken;
    copies[i].partlyPlayable = reading.damaged && versionTaken && !record.newGame;
  }

  static constexpr StorageOperation operations[] = {
      StorageOperation::Read,   StorageOperation::Write, StorageOperation::Copy,      StorageOperation::Delete,
      StorageOperation::Rename, StorageOperation::Sync,  StorageOperation::SyncFolder};
  for (std::size_t k = 0; k < input.failures.size(); ++k) {
    if (input.failures[k] > 0) storage.FailNext(operations[k], input.failures[k]);
  }

  const FakeClock clock(detail::CheckTime());
  environment.Clear();
  SaveData loaded;
  SettingSaveData settings;
  {
    const detail::UsingFolder folder(storage, clock);
    loaded = SaveSystem::LoadDataJson("");
    settings = SaveSystem::LoadSettingsJson();
  }
  const auto fails = [&](StorageOperation operation) {
    return input.failures[static_cast<std::size_t>(operation)] > 0;
  };
  // A failed read is a file the game cannot see this time: the load is then only checked for
  // crashes.
  if (!fails(StorageOperation::Read)) {
    const std::string loadedText = SaveJsonWriter::Write(loaded);
    const bool fresh = loadedText == detail::FreshSaveText();
    const bool hasSave = input.files[0].has_value();
    const bool hasAutoSave = input.files[1].has_value();
    const bool hasSaveFile = hasSave || hasAutoSave;
    const std::size_t chosen = hasSave && (!hasAutoSave || input.seconds[0] >= input.seconds[1]) ? 0 : 1;
    const auto isOneOf = [&](const std::vector<std::size_t>& candidates) {
      for (const std::size_t i : candidates) {
        if (loadedText == SaveJsonWriter::Write(*copies[i].record)) return true;
      }
      return false;
    };
    std::vector<std::size_t> whole;
    std::vector<std::size_t> partial;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      if (copies[i].playable && !(hasSaveFile && i == chosen)) whole.push_back(i);
      if (copies[i].partlyPlayable) partial.push_back(i);
    }
    const std::string what = hasSaveFile ? names[chosen] + " is refused" : "there is no save file";
    if (hasSaveFile && copies[chosen].playable) {
      if (loadedText != SaveJsonWriter::Write(*copies[chosen].record)) {
        findings.push_back("The playable " + names[chosen] + " was not loaded as it stands: " +
                           detail::FirstDifference(loadedText, SaveJsonWriter::Write(*copies[chosen].record)));
      }
    } else if ((hasSaveFile && copies[chosen].newer) || (whole.empty() && partial.empty())) {
      if (!fresh) {
        findings.push_back("Nothing in the folder may be played (" +
                           (hasSaveFile && copies[chosen].newer ? names[chosen] + " is from a newer game"
                                                                : what + " and no copy holds a game") +
                           "), yet the game is not new.");
      }
    } else {
      if (fresh) {
        findings.push_back(what + " and a copy holding a game was there, yet the game is new.");
      } else if (!whole.empty() && !isOneOf(whole)) {
        findings.push_back("The game restored after " + what + " is none of the playable copies.");
      } else if (whole.empty() && !isOneOf(partial)) {
        findings.push_back("The game partly restored after " + what + " is none of the copies it could come from.");
      }
      if (detail::SaysStartingANewGame(environment.messages)) {
        findings.push_back("The player was told a new game starts although a game was restored.");
      }
    }
    if (hasSaveFile && !copies[chosen].playable && !fails(StorageOperation::Copy)) {
      bool setAside = false;
      for (const std::string& name : storage.Names()) {
        setAside = setAside || (name.starts_with("saveDataDamaged_") && storage.File(name) == input.files[chosen]);
      }
      if (!setAside) findings.push_back("The refused " + names[chosen] + " was not set aside whole.");
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
      if (copies[i].playable && storage.File(names[i]) != input.files[i]) {
        findings.push_back("Loading changed or removed the playable " + names[i] + ".");
      }
    }

    // The whole settings.txt, else the whole backup, else what the first of them held before
    // its damage, else the defaults.
    std::optional<SettingSaveData> expectedSettings;
    std::optional<SettingSaveData> partlyRead;
    for (const std::size_t file : {std::size_t{4}, std::size_t{5}}) {
      if (!input.files[file] || expectedSettings) continue;
      std::vector<std::string> errors;
      auto reading = SaveJsonReader::ReadSettingSaveDataKeepingDamage(*input.files[file], errors);
      if (reading.record && !reading.damaged) expectedSettings = std::move(reading.record);
      else if (reading.record && !partlyRead) partlyRead = std::move(reading.record);
    }
    if (!expectedSettings) expectedSettings = std::move(partlyRead);
    const std::string settingsText = SaveJsonWriter::Write(settings);
    const std::string expectedText = SaveJsonWriter::Write(expectedSettings.value_or(SettingSaveData{}));
    if (settingsText != expectedText) {
      findings.push_back("The settings loaded are not those of settings.txt or its backup: " +
                         detail::FirstDifference(settingsText, expectedText));
    }
  }
  detail::CheckSavingAgain(storage, clock, loaded, settings, findings);
  return findings;
}

inline Findings CheckFolder(CheckEnvironment& environment, std::string_view input) {
  return CheckFolder(environment, SplitFolder(input));
}

}  // namespace redoubt::fuzzing
