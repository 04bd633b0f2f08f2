#pragma once
// A save loaded into the game's own scene, as a start of the game on that file loads it, then a
// few seconds of play and the quit save. Whatever numbers a save holds, the game must start,
// play on (a stall shows as a timeout of the fuzz target), never show a number as "NaN" or
// "inf", and write a quit save that reads back without an error.
//
// Header only: the test suite replays the kept inputs with it in the ordinary build.

#include <string>
#include <string_view>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/NumberFormatter.h"
#include "fuzz/SaveFileChecks.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "session/SaveJsonReader.h"
#include "session/SaveSystem.h"

namespace redoubt::fuzzing {

// Three seconds at the headless frame time.
inline constexpr int kGameSceneFrames = 180;
inline constexpr float kGameSceneFrameTime = 1.0f / 60.0f;

namespace detail {

// The engine state a game leaves behind, put back before and after each input.
inline void ResetEngineState() {
  Random::Shared().Seed(1);
  Input::Current() = Input{};
  NumberFormatter::ForceScientific = false;
}

// Whether a text holds "NaN", "nan", "inf" or "Infinity" as a word of its own, the forms a
// number that is not finite takes when printed ("Infantry" is a word, not a number).
inline bool ShowsNoNumber(std::string_view text) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (std::size_t i = 0; i < text.size();) {
    if (!letter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && letter(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    if (word == "NaN" || word == "nan" || word == "inf" || word == "Infinity") return true;
    i = end;
  }
  return false;
}

inline void CheckShownTexts(const SceneObject& object, Findings& findings) {
  if (!object.ActiveInHierarchy()) return;
  if (const Text* text = object.GetComponent<Text>()) {
    const std::string& shown = text->PlainText();
    if (ShowsNoNumber(shown)) findings.push_back("\"" + object.Name() + "\" shows " + Shown(shown));
  }
  for (const SceneObject* child : object.Children()) CheckShownTexts(*child, findings);
}

}  // namespace detail

inline Findings CheckGameScene(std::string_view save) {
  Findings findings;
  detail::ResetEngineState();
  {
    LogCapture quiet;
    FaultyStorage storage;
    storage.SetFile(SaveSystem::saveDataPath, std::string(save));
    FakeClock clock(detail::CheckTime());
    GameContent content;
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    if (!loaded.Ok()) return {"The game content cannot be used: " + loaded.Message()};
    GameScene game;  // the scene's components point into it, so it outlives the scene
    {
      Scene scene;
      const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage, true});
      if (!built.Ok()) return {"The game's scene cannot be built: " + built.Message()};
      for (int frame = 0; frame < kGameSceneFrames; ++frame) {
        clock.Advance(Duration(static_cast<double>(kGameSceneFrameTime)));
        scene.RunFrame(kGameSceneFrameTime);
      }
      if (game.UiRoot()) detail::CheckShownTexts(*game.UiRoot(), findings);
      scene.NotifyApplicationQuit();
    }
    const auto quitSave = storage.File(SaveSystem::saveDataPath);
    if (!quitSave) {
      findings.push_back("The quit save wrote no " + SaveSystem::saveDataPath + ".");
    } else {
      std::vector<std::string> errors;
      if (!SaveJsonReader::ReadSaveData(*quitSave, errors)) {
        findings.push_back("The quit save reads as no record.");
      }
      for (const std::string& error : errors) findings.push_back("The quit save reads with an error: " + error);
    }
  }
  detail::ResetEngineState();
  return findings;
}

}  // namespace redoubt::fuzzing
