/*
 * Copies the times of the listed skills into the save record on OnSaveGame and back into the skill
 * assets on OnLoadGame. Both handlers take the SaveData record from the event's slot 0 and walk
 * the same lists, matching records to skills by asset name. OnCreated binds the handlers, which
 * then hear events between OnEnabled and OnDisabled. Loaded values are screened one by one, so a
 * bad field costs only itself.
 */
#include "battle/weapons/skills/SkillManager.h"

#include <cmath>
#include <optional>
#include <string>

#include "battle/weapons/skills/SkillData.h"
#include "battle/weapons/skills/SkillListData.h"
#include "core/DateTimeText.h"
#include "core/EventParam.h"
#include "platform/Log.h"
#include "records/SaveData.h"
#include "records/SaveSection.h"

namespace redoubt {

namespace {

// Null lists and null entries are passed over; a skill that stands in two lists is visited twice.
template <class Visit>
void ForEachSkill(const std::vector<SkillListData*>& lists, Visit&& visit) {
  for (SkillListData* list : lists) {
    if (!list) continue;
    for (SkillData* skill : list->skills) {
      if (skill) visit(*skill);
    }
  }
}

// A saved number of seconds left; one that no time can be (negative, not a number) is none.
float SecondsLeft(const SkillSaveData& entry, float value, const char* member) {
  // NaN needs its own test because it compares false with 0. No upper limit is applied here.
  if (std::isnan(value) || value < 0.0f) {
    Log::Warning("Skill " + entry.name + ": " + member + " " + std::to_string(value) +
                 " is no time left; loaded as 0.");
    return 0.0f;
  }
  return value;
}

// A start that cannot be read counts as never: the skill then comes back ready rather than
// running or cooling down for a time nobody can tell.
DateTime StartOf(const SkillSaveData& entry, const std::optional<std::string>& text, const char* member) {
  // A missing text is silent, while a text that fails to parse is reported; both give the epoch.
  if (!text) return SkillData::Epoch();
  if (std::optional<DateTime> parsed = ParseDateTimeText(*text)) return *parsed;
  Log::Warning("Skill " + entry.name + ": " + member + " \"" + *text + "\" cannot be read; loaded as never.");
  return SkillData::Epoch();
}

}  // namespace

void SkillManager::OnCreated() {
  subscriptions.Listen<&SkillManager::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&SkillManager::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void SkillManager::OnEnabled() { subscriptions.StartListening(); }

void SkillManager::OnDisabled() { subscriptions.StopListening(); }

void SkillManager::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Skills not saved: OnSaveGame carried no save record.");
    return;
  }
  std::vector<SkillSaveData>& saved = OpenSaveSection(saveData->skills);
  ForEachSkill(skillList, [&saved](SkillData& skill) {
    SaveSectionEntry(saved, skill.Name(), [&skill](SkillSaveData& entry) {
      entry.remainingDuration = skill.remainingDuration;
      entry.remainingCooldown = skill.remainingCooldown;
      entry.durationStarted = FormatDateTimeText(skill.durationStarted);
      entry.cooldownStarted = FormatDateTimeText(skill.cooldownStarted);
    });
  });
}

void SkillManager::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Skills not loaded: OnLoadGame carried no save record.");
    return;
  }
  // Without a skills section the skills keep the times they hold.
  if (!saveData->skills) return;
  for (const SkillSaveData& entry : *saveData->skills) {
    // The walk does not stop at a match, and a record whose name fits no skill changes nothing.
    // skillState is left as it is.
    ForEachSkill(skillList, [&entry](SkillData& skill) {
      if (skill.Name() != entry.name) return;
      skill.remainingDuration = SecondsLeft(entry, entry.remainingDuration, "remainingDuration");
      skill.remainingCooldown = SecondsLeft(entry, entry.remainingCooldown, "remainingCooldown");
      skill.durationStarted = StartOf(entry, entry.durationStarted, "durationStarted");
      skill.cooldownStarted = StartOf(entry, entry.cooldownStarted, "cooldownStarted");
    });
  }
}

}  // namespace redoubt
