#pragma once
// The sounds of progress: a level-up, a collected reward (time away, stars of a mission or of
// the day's set, prestige medals) and a mission finished each play their own sound as they
// happen, once a frame however many came together (a level-up of every waiting level is one
// tune). A purchase sounds with its entry's flash (see ListItemAnimationBehavior).

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class MissionData;
class SoundData;

class FeedbackSoundsController : public Component {
 public:
  // Each sound may be absent (it is then not played); missions are watched for finishing.
  struct Definition {
    SoundData* levelUpSound = nullptr;
    SoundData* rewardCollectedSound = nullptr;
    SoundData* missionDoneSound = nullptr;
    std::vector<MissionData*> missions;
  };

  FeedbackSoundsController() = default;
  explicit FeedbackSoundsController(const Definition& definition);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void OnStatChanged(const EventParam& param);
  void OnRewardAwarded(const EventParam& param);
  void OnMissionsReplaced(const EventParam& param);
  void PlayOnce(SoundData* sound, bool& played);
  // Notes which missions are finished now; true when one has finished since the last look
  // (never on the first look after a load or a fall).
  bool SeeFinishedMissions();

  SoundData* levelUpSound = nullptr;
  SoundData* rewardCollectedSound = nullptr;
  SoundData* missionDoneSound = nullptr;
  std::vector<MissionData*> missions;
  std::vector<bool> finished;
  bool missionsKnown = false;
  // Played since the last update: each sound once a frame.
  bool levelUpPlayed = false;
  bool rewardPlayed = false;
  bool missionDonePlayed = false;
  EventSubscriptions subscriptions;
  EventListener onStatChangedListener;
  EventListener onOfflineProgressAwardedListener;
  EventListener onLoadGameFinishedListener;
  EventListener onResetGameListener;
};

}  // namespace redoubt
