/*
 * Gathers what the modules contribute to the authored content: the constructor has each one
 * register its asset kinds, and Load then reads the folder against the file list from Files and
 * links the loaded sounds to the settings.
 */
#include "app/GameContent.h"

#include "app/GameModules.h"
#include "battle/combat/SoundData.h"
#include "session/SettingData.h"

namespace redoubt {

std::filesystem::path DefaultContentFolder() { return REDOUBT_CONTENT_DIR; }

const std::vector<std::string>& GameContent::Files() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> all;
    for (const GameModule* module : GameModules()) {
      for (std::string& file : module->ContentFiles()) all.push_back(std::move(file));
    }
    return all;
  }();
  return files;
}

GameContent::GameContent() {
  for (const GameModule* module : GameModules()) module->RegisterContent(registry);
}

ContentLoadResult GameContent::Load(const std::filesystem::path& folder) {
  ContentLoadResult result = store.LoadFolder(folder, Files());
  // Every sound asks the live settings whether sound is on.
  if (result.Ok()) {
    auto* settings = store.Find<SettingData>("settings");
    for (SoundData* sound : store.All<SoundData>()) sound->settingData = settings;
  }
  return result;
}

}  // namespace redoubt
