#include "battle/redoubt/RedoubtSaveGameBehavior.h"

#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "session/records/SaveData.h"

namespace redoubt {

namespace {

int Value(const IntVariable* variable) { return variable ? variable->RuntimeValue : 0; }

}  // namespace

void RedoubtSaveGameBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtSaveGameBehavior::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&RedoubtSaveGameBehavior::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void RedoubtSaveGameBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtSaveGameBehavior::OnDisabled() { subscriptions.StopListening(); }

void RedoubtSaveGameBehavior::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("RedoubtSaveGameBehavior: OnSaveGame without a save record; the Redoubt is not saved.");
    return;
  }
  RedoubtSaveData& section = saveData->redoubt;
  section.health = Value(redoubtHealth);
  section.shield = Value(redoubtShield);
  section.level = Value(redoubtLevel);
  section.experience = redoubtExperience ? redoubtExperience->RuntimeValue : 0.0;
}

void RedoubtSaveGameBehavior::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("RedoubtSaveGameBehavior: OnLoadGame without a save record; the Redoubt is not loaded.");
    return;
  }
  const RedoubtSaveData& section = saveData->redoubt;
  if (redoubtHealth) redoubtHealth->RuntimeValue = section.health;
  if (redoubtShield) redoubtShield->RuntimeValue = section.shield;
  if (redoubtLevel) redoubtLevel->RuntimeValue = section.level;
  if (redoubtExperience) redoubtExperience->RuntimeValue = section.experience;
  saveGameLoadedDelegate.Invoke();
}

}  // namespace redoubt
