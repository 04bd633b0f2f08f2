#pragma once
// A player-activated boost with an active time and a cooldown counted from the end of it. Its
// effect is one shared value that the skill sets while it runs and puts back to 1 otherwise.
// The start times are wall-clock instants, so a skill's remaining time is recomputed after the
// game was closed (Initialize); every "now" is handed in by the caller from its Clock.
//
// The recomputation holds both remaining times to what the wall clock and the last known state
// allow: the active time within [0, duration], the cooldown within [0, cooldown], neither ever
// more than it was before (a clock set back gives nothing back), and a clock set forward ends
// them. Instants compare in UTC, so a change of time zone neither gains nor loses time.

#include <string>

#include "battle/weapons/skills/SkillState.h"
#include "core/DataAsset.h"
#include "platform/Clock.h"
#include "platform/Color.h"

namespace redoubt {

class DoubleVariable;
class FeatureUnlockData;
class FloatVariable;

class SkillData : public DataAsset {
 public:
  // 1970-01-01 00:00:00 UTC: the start times of a skill never used.
  static DateTime Epoch();

  const std::string& SkillName() const { return skillName; }
  FloatVariable* Duration() const { return duration; }
  FloatVariable* Cooldown() const { return cooldown; }
  FeatureUnlockData* GetFeatureUnlockData() const { return featureUnlockData; }

  // Recomputes the state and remaining times from the wall clock (see the header).
  virtual void Initialize(DateTime now);
  // Starts the skill: its effect on, the message "<name> activated", OnSkillTriggered.
  virtual void Activate(DateTime now);
  // Ends the active time: the effect off, the cooldown starts, "<name> deactivated".
  virtual void Deactivate(DateTime now);
  // Back to ready: the effect off, both times 0 and both starts at the epoch.
  virtual void Reset();

  // Seconds from now to the end of the active time (respectively the cooldown) as the start
  // times and remaining times stand; negative once it has passed.
  double GetRemainingDuration(DateTime now) const;
  double GetRemainingCooldown(DateTime now) const;

  // The authored length of the active time and of the cooldown in seconds; a missing or
  // non-finite value counts as 0.
  float DurationSeconds() const;
  float CooldownSeconds() const;

  // The effect's shared value, what it holds while the skill runs, and otherwise.
  virtual FloatVariable* EffectValue() const = 0;
  virtual float BoostValue() const = 0;
  virtual float DefaultValue() const = 0;

  // Authored.
  std::string skillName;
  FloatVariable* duration = nullptr;
  FloatVariable* cooldown = nullptr;
  FeatureUnlockData* featureUnlockData = nullptr;
  DoubleVariable* timesUsed = nullptr;
  // The look of the skill's button: its fill bar while running and while cooling down.
  Color activeColor{1.0f, 0.8f, 0.2f, 1.0f};
  Color coolingDownColor{0.45f, 0.55f, 0.7f, 1.0f};

  // Run-time state, saved as the skill's record.
  float remainingDuration = 0.0f;
  float remainingCooldown = 0.0f;
  DateTime durationStarted = Epoch();
  DateTime cooldownStarted = Epoch();
  SkillState skillState = SkillState::Inactive;

 private:
  void SetEffect(bool on);
};

}  // namespace redoubt
