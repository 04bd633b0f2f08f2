/*
 * Takes one skill from press through active time and cooldown back to ready. The state and
 * remaining times live in SkillData; this component keeps only what its label needs. Activate
 * starts the skill, Update counts the times down by frame time and moves to the next state when
 * one runs out, and Initialize works the state out again from the clock. Listening begins when the
 * component is enabled, on subscriptions made in OnCreated.
 */
#include "battle/weapons/skills/SkillButtonController.h"

#include <string_view>

#include "battle/weapons/skills/SkillData.h"
#include "core/EventManager.h"
#include "core/StatOperation.h"
#include "core/TimeFormatter.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

constexpr std::string_view kCountdownSize = "\n<size=75%>";

}  // namespace

SkillButtonController::SkillButtonController(const Definition& definition)
    : skillButton(definition.skillButton),
      skillProgressBar(definition.skillProgressBar),
      skillButtonText(definition.skillButtonText),
      skillData(definition.skillData),
      activeColor(definition.activeColor),
      coolingDownColor(definition.coolingDownColor),
      clock(definition.clock) {}

void SkillButtonController::OnCreated() {
  if (!clock) Log::Error("Skill button " + Object().Name() + " has no clock; its skill cannot start.");
  subscriptions.Listen<&SkillButtonController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&SkillButtonController::OnOfflineProgressLoaded>(Event::OnOfflineProgressLoaded,
                                                                        onOfflineProgressLoadedListener, this);
  // Both events lead to Initialize. Running it twice is harmless, since it derives what is left
  // from the start times and does not subtract from it again.
  subscriptions.Listen<&SkillButtonController::OnOfflineProgressLoaded>(Event::OnLoadGameFinished,
                                                                        onLoadGameFinishedListener, this);
  if (skillData) {
    // Built once and sent again on every activation.
    usedStat = EventParam(std::vector<EventValue>{skillData->SkillName() + " Used", 1.0, StatOperation::Add});
    label.reserve(skillData->SkillName().size() + kCountdownSize.size() + 16);
  }
}

void SkillButtonController::OnEnabled() { subscriptions.StartListening(); }

void SkillButtonController::OnDisabled() { subscriptions.StopListening(); }

void SkillButtonController::Activate() {
  // Activate fills the cooldown along with the duration, so this also refuses a press while the
  // skill is active.
  if (!skillData || !clock || SkillIsActiveOrOnCooldown()) return;
  skillData->Activate(clock->Now());
  if (skillButton) skillButton->SetInteractable(false);
  EventManager::TriggerEvent(Event::OnStatChanged, usedStat);
}

void SkillButtonController::Initialize() {
  if (!skillData) return;
  ShowName();
  if (clock) skillData->Initialize(clock->Now());
  // Read after the skill's Initialize, which may have just moved it to another state.
  if (skillButton) skillButton->SetInteractable(skillData->skillState == SkillState::Inactive);
}

bool SkillButtonController::SkillIsActiveOrOnCooldown() const {
  return skillData && (skillData->remainingCooldown > 0.0f || skillData->remainingDuration > 0.0f);
}

void SkillButtonController::Update(float deltaTime) {
  if (!skillData) return;
  switch (skillData->skillState) {
    case SkillState::Inactive:
      if (skillProgressBar) skillProgressBar->SetFillAmount(0.0f);
      break;
    case SkillState::Active:
      // Zero is acted on one frame after it is reached: with 0.01 s left and a 0.02 s frame, this
      // frame shows 0 and the next starts the cooldown.
      if (!(skillData->remainingDuration > 0.0f)) {
        if (clock) skillData->Deactivate(clock->Now());
        break;
      }
      skillData->remainingDuration -= deltaTime;
      if (skillData->remainingDuration < 0.0f) skillData->remainingDuration = 0.0f;
      ShowCountdown(skillData->remainingDuration, skillData->DurationSeconds(), activeColor);
      break;
    case SkillState::OnCooldown:
      if (!(skillData->remainingCooldown > 0.0f)) {
        ShowName();
        if (skillButton) skillButton->SetInteractable(true);
        skillData->Reset();
        break;
      }
      // Held at 0 like the active time: the last frame shows an empty bar and no time, never a
      // negative one.
      skillData->remainingCooldown -= deltaTime;
      if (skillData->remainingCooldown < 0.0f) skillData->remainingCooldown = 0.0f;
      ShowCountdown(skillData->remainingCooldown, skillData->CooldownSeconds(), coolingDownColor);
      break;
  }
}

void SkillButtonController::OnGameReset(const EventParam&) {
  if (skillButton) skillButton->SetInteractable(true);
  if (skillData) {
    ShowName();
    // Deactivate comes first because it starts a cooldown, which Reset then clears; the other way
    // round the skill would stay on cooldown.
    if (clock) skillData->Deactivate(clock->Now());
    skillData->Reset();
  }
  Object().SetActive(false);
}

void SkillButtonController::OnOfflineProgressLoaded(const EventParam&) { Initialize(); }

void SkillButtonController::ShowName() {
  // No countdown shows -1, so the next one always replaces the name, even if it starts at the
  // second shown last.
  shownSeconds = -1;
  if (skillButtonText && skillData) skillButtonText->AssignText(skillData->SkillName());
}

void SkillButtonController::ShowCountdown(float remaining, float length, Color color) {
  if (skillProgressBar) {
    skillProgressBar->SetColor(color);
    // A skill of no length has nothing to show.
    skillProgressBar->SetFillAmount(length > 0.0f ? remaining / length : 0.0f);
  }
  // 4.9 and 4.1 both give 4, so the text stays until the time drops below 4, while the bar above
  // moves on every call.
  const long seconds = static_cast<long>(remaining);
  if (seconds == shownSeconds || !skillButtonText) return;
  shownSeconds = seconds;
  label.assign(skillData->SkillName());
  label.append(kCountdownSize);
  label.append(TimeFormatter::FormatTime(seconds));
  skillButtonText->AssignText(label);
}

}  // namespace redoubt
