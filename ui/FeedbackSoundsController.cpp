/*
 * Bus events reach handlers that pass a sound and its flag to PlayOnce, which plays only while the
 * flag is clear; Update clears the flags again. Finished missions are found by comparison: each
 * stat change checks their statuses against the stored finished list. A load or reset makes that
 * list stale, so the next look only records.
 */
#include "ui/FeedbackSoundsController.h"

#include <string>

#include "battle/combat/SoundData.h"
#include "core/EventManager.h"
#include "progression/missions/MissionData.h"

namespace redoubt {

FeedbackSoundsController::FeedbackSoundsController(const Definition& definition)
    : levelUpSound(definition.levelUpSound),
      rewardCollectedSound(definition.rewardCollectedSound),
      missionDoneSound(definition.missionDoneSound),
      missions(definition.missions) {}

void FeedbackSoundsController::OnCreated() {
  subscriptions.Listen<&FeedbackSoundsController::OnStatChanged>(Event::OnStatChanged, onStatChangedListener, this);
  subscriptions.Listen<&FeedbackSoundsController::OnRewardAwarded>(Event::OnOfflineProgressAwarded,
                                                                   onOfflineProgressAwardedListener, this);
  subscriptions.Listen<&FeedbackSoundsController::OnMissionsReplaced>(Event::OnLoadGameFinished,
                                                                      onLoadGameFinishedListener, this);
  subscriptions.Listen<&FeedbackSoundsController::OnMissionsReplaced>(Event::OnResetGame, onResetGameListener, this);
}

void FeedbackSoundsController::OnEnabled() { subscriptions.StartListening(); }

void FeedbackSoundsController::OnDisabled() { subscriptions.StopListening(); }

void FeedbackSoundsController::PlayOnce(SoundData* sound, bool& played) {
  if (played || sound == nullptr) return;
  played = true;
  sound->Play();
}

void FeedbackSoundsController::OnStatChanged(const EventParam& param) {
  const auto* key = param.TryGet<std::string>(0);
  if (key == nullptr) return;
  if (*key == "Redoubt Levels Gained") PlayOnce(levelUpSound, levelUpPlayed);
  if (*key == "Stars Collected" || *key == "Prestige Medals Collected") PlayOnce(rewardCollectedSound, rewardPlayed);
  // Missions move with the figures, and have heard this change before the interface does.
  if (SeeFinishedMissions()) PlayOnce(missionDoneSound, missionDonePlayed);
}

void FeedbackSoundsController::OnRewardAwarded(const EventParam&) { PlayOnce(rewardCollectedSound, rewardPlayed); }

void FeedbackSoundsController::OnMissionsReplaced(const EventParam&) { missionsKnown = false; }

// Missions finished at the first look are stored without a sound, because known is read before
// missionsKnown is set. If mission 0 is finished then and mission 1 finishes later, the later look
// finds only mission 1 changed from false to true and returns true once.
bool FeedbackSoundsController::SeeFinishedMissions() {
  bool newlyFinished = false;
  finished.resize(missions.size(), false);
  for (std::size_t i = 0; i < missions.size(); ++i) {
    const bool now = missions[i] != nullptr && missions[i]->GetMissionStatus() == MissionStatus::Finished;
    if (now && !finished[i]) newlyFinished = true;
    finished[i] = now;
  }
  const bool known = missionsKnown;
  missionsKnown = true;
  return known && newlyFinished;
}

// Recording here means the first stat change after a load or reset already has something to
// compare with; otherwise a mission finished by that very change would pass silently.
void FeedbackSoundsController::Update(float) {
  // What finished while nothing was counted (a load, a new day's set) is taken as it stands.
  if (!missionsKnown) SeeFinishedMissions();
  levelUpPlayed = false;
  rewardPlayed = false;
  missionDonePlayed = false;
}

}  // namespace redoubt
