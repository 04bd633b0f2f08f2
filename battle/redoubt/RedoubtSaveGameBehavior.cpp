/*
 * Copies four shared variables into the save record's Redoubt section on a save and back out of it
 * on a load. Loading takes two steps: OnLoadGame restores the values and notes whether the health
 * was missing, and OnLoadGameFinished then fills the health if it was. The flag
 * fillHealthWhenLoaded carries that fact from one event to the other. A variable that was not
 * supplied is skipped on loading.
 */
#include "battle/redoubt/RedoubtSaveGameBehavior.h"

#include <climits>

#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "records/SaveData.h"
#include "records/SaveRange.h"

namespace redoubt {

namespace {

// A variable that was not supplied is saved as 0.
int Value(const IntVariable* variable) { return variable ? variable->RuntimeValue : 0; }

}  // namespace

void RedoubtSaveGameBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtSaveGameBehavior::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&RedoubtSaveGameBehavior::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
  subscriptions.Listen<&RedoubtSaveGameBehavior::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                    onLoadGameFinishedListener, this);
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
  // A save cut off before its Redoubt section is still a game to go on with; a health of 0 would
  // make the Redoubt fall on the first frame and end the run it restored.
  fillHealthWhenLoaded = section.healthMissing;
  // The health variable is left untouched in this case; its maximum may still change while other
  // sections load.
  if (section.healthMissing) {
    Log::Warning("The save holds no readable 'redoubt.health'; the Redoubt starts at full health.");
  } else if (redoubtHealth) {
    redoubtHealth->RuntimeValue = section.health;
  }
  if (redoubtShield) redoubtShield->RuntimeValue = section.shield;
  // Below the first level the requirement is no number and the Redoubt never levels again.
  if (redoubtLevel) {
    // The level's initial value is the lower bound, so a lower saved level cannot get below the
    // starting one.
    redoubtLevel->RuntimeValue = HeldInRange(section.level, redoubtLevel->InitialValue, INT_MAX, "redoubt.level");
  }
  if (redoubtExperience) {
    const auto experience = FiniteAtLeast(section.experience, 0.0, "redoubt.experience");
    // When the check yields no usable number, experience starts again from its initial value.
    redoubtExperience->RuntimeValue = experience ? *experience : redoubtExperience->InitialValue;
  }
  // Invoked after the variables are set, so handlers read the restored values; a missing health is
  // still unfilled at this point.
  saveGameLoadedDelegate.Invoke();
}

void RedoubtSaveGameBehavior::OnLoadGameFinished(const EventParam&) {
  if (!fillHealthWhenLoaded) return;
  // Cleared before filling, so another finish event without a new load does not refill a damaged
  // Redoubt.
  fillHealthWhenLoaded = false;
  if (healthBehavior) healthBehavior->Health(healthBehavior->MaxHealth());
}

}  // namespace redoubt
