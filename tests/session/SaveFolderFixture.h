#pragma once
// The save system on an in-memory data folder, with the bus, a clock at a known time, game
// version 1.2.9 and the floating messages it shows; everything goes back to the defaults after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"

namespace redoubt::testing {

class SaveFolderFixture : public ::testing::Test {
 protected:
  SaveFolderFixture() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    EventManager::StartListening(Event::OnFloatingMessageDispatched, EventListener::FromCallable([this](const EventParam& p) {
                                   messages.push_back(p.Get<std::string>(0));
                                 }));
    SaveSystem::UseStorage(&storage);
    SaveSystem::UseClock(&clock);
    SaveSystem::SetGameVersion("1.2.9");
  }
  ~SaveFolderFixture() override {
    SaveSystem::UseStorage(nullptr);
    SaveSystem::UseClock(nullptr);
    SaveSystem::SetGameVersion(REDOUBT_VERSION);
  }

  static std::string Text(const SaveData& save) { return SaveJsonWriter::Write(save); }
  // The "saveDataDamaged_" copies in the folder.
  std::vector<std::string> DamagedCopies() const {
    std::vector<std::string> names;
    for (const auto& name : storage.Names()) {
      if (name.starts_with("saveDataDamaged_")) names.push_back(name);
    }
    return names;
  }

  Scene scene;
  FaultyStorage storage;
  FakeClock clock{DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60)};
  std::vector<std::string> messages;
  LogCapture log;
};

}  // namespace redoubt::testing
