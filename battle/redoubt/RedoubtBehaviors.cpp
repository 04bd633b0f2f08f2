/*
 * Keeps the Redoubt's health, level and experience in runtime variables and announces changes
 * through EventManager. Gained experience is only stored; LevelUp takes the requirement out of it,
 * raises the level, works out the next requirement and then pays the bonuses. These end in the
 * maximum-health event, which the health component answers by announcing its health again, and the
 * damage sprite follows that announcement. Listeners are bound in OnCreated and receive between
 * OnEnabled and OnDisabled.
 */
#include "battle/redoubt/RedoubtBehaviors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/combat/SoundData.h"
#include "core/BoolVariable.h"
#include "core/interfaces/IAnalytics.h"
#include "progression/currency/CurrencyData.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "platform/Animator.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "session/records/SaveData.h"

namespace redoubt {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Takes 64 bits so that a sum can be formed before it is cut: 2,147,483,647 + 1 comes back as
// 2,147,483,647 instead of overflowing.
int ClampToInt(std::int64_t value) { return static_cast<int>(value < kIntMin ? kIntMin : (value > kIntMax ? kIntMax : value)); }

// A missing variable reads as 0, so an optional part simply drops out of a sum.
int Value(const IntVariable* variable) { return variable ? variable->RuntimeValue : 0; }

}  // namespace

// ---- health ----

RedoubtHealthBehavior::RedoubtHealthBehavior(const Definition& definition)
    : health(definition.health),
      maxHealth(definition.maxHealth),
      maxHealthFromLevelups(definition.maxHealthFromLevelups),
      maxHealthFromUpgrades(definition.maxHealthFromUpgrades),
      autoRepair(definition.autoRepair),
      healthRegenerationRate(definition.healthRegenerationRate),
      clock(definition.clock) {}

void RedoubtHealthBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtHealthBehavior::OnOfflineProgressLoaded>(Event::OnOfflineProgressLoaded,
                                                                       onOfflineProgressLoadedListener, this);
  subscriptions.Listen<&RedoubtHealthBehavior::OnRedoubtMaxHealthChanged>(Event::OnRedoubtMaxHealthChanged,
                                                                         onRedoubtMaxHealthChangedListener, this);
}

void RedoubtHealthBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtHealthBehavior::OnDisabled() { subscriptions.StopListening(); }

int RedoubtHealthBehavior::Health() const { return Value(health); }

// The value is stored as given, with no upper limit, so the caller has to keep it within
// MaxHealth(). The destroyed listeners run after the event, and on each call at or below 0, so
// announcing a health of 0 again tells them again.
void RedoubtHealthBehavior::Health(int value) {
  if (health) health->RuntimeValue = value;
  onRedoubtHealthChanged.Set(0, std::int32_t{value});
  onRedoubtHealthChanged.Set(1, std::int32_t{MaxHealth()});
  EventManager::TriggerEvent(Event::OnRedoubtHealthChanged, onRedoubtHealthChanged);
  if (value <= 0) redoubtDestroyedDelegate.Invoke();
}

int RedoubtHealthBehavior::MaxHealth() const {
  // Levels and upgrades each stay inside the int range, their sum need not.
  return ClampToInt(std::int64_t{Value(maxHealth)} + Value(maxHealthFromLevelups) + Value(maxHealthFromUpgrades));
}

// Sets the base part alone; levels and upgrades still come on top. Storing the current health
// again sends the event with the new maximum.
void RedoubtHealthBehavior::MaxHealth(int value) {
  if (maxHealth) maxHealth->RuntimeValue = value;
  Health(Health());
}

float RedoubtHealthBehavior::AutoRepair() const { return autoRepair ? autoRepair->RuntimeValue : 0.0f; }

void RedoubtHealthBehavior::RegenerateHealth(float deltaTime) {
  timeElapsed += deltaTime;
  if (timeElapsed < healthRegenerationRate) return;
  // Time beyond the rate is dropped: with a rate of 1, a single step of 2.5 counts as one tick.
  timeElapsed = 0.0f;
  regeneratedHealth += AutoRepair();
  // Parts of a point are carried over between ticks: a repair of 0.4 gathers 0.4, 0.8, 1.2, so the
  // third tick heals 1 point and about 0.2 stays.
  if (regeneratedHealth < 1.0f) return;
  const int current = Health();
  const int maximum = MaxHealth();
  // The float sum is the rule; the wide sum keeps a huge repair from passing the int range.
  const float whole = std::trunc(regeneratedHealth);
  // The fraction counts here: at 99 of 100 with 1.5 gathered, 100.5 is over the maximum, so health
  // becomes 100 and the remaining half point is dropped. Full health takes this path too, so no
  // repair is stored up for the next hit.
  if (regeneratedHealth + static_cast<float>(current) > static_cast<float>(maximum) ||
      static_cast<double>(current) + whole > static_cast<double>(maximum)) {
    Health(maximum);
    regeneratedHealth = 0.0f;
    return;
  }
  regeneratedHealth -= whole;
  // The check above leaves whole at no more than maximum - current, so this sum cannot pass the
  // maximum.
  Health(current + static_cast<int>(whole));
}

void RedoubtHealthBehavior::ResetHealth() {
  // Cleared first because MaxHealth() reads it: with base 100, level bonus 40 and upgrades 10, the
  // refill goes to 110, not 150.
  if (maxHealthFromLevelups) maxHealthFromLevelups->RuntimeValue = 0;
  Health(MaxHealth());
}

void RedoubtHealthBehavior::OnOfflineProgressLoaded(const EventParam& param) {
  const DateTime* lastPlayed = param.TryGet<DateTime>(0);
  if (!lastPlayed || !clock) return;
  const int current = Health();
  const int maximum = MaxHealth();
  const float repair = AutoRepair();
  // Past this line the missing part is above 0 and the repair rate is positive.
  if (current >= maximum || repair <= 0.0f) return;
  // Rounded to two decimals, so 12.346 becomes 12.35.
  const double seconds = std::nearbyint((clock->Now() - *lastPlayed).count() * 100.0) / 100.0;
  const std::int64_t missing = std::int64_t{maximum} - current;
  // Days away at a high repair rate give more than an int holds; only the missing part counts.
  const double earned = std::trunc(seconds * static_cast<double>(repair));
  std::int64_t repaired = 0;
  // A clock that was set back gives a negative time and repairs nothing. The comparison is made in
  // double, so a number too large for the integer is never cast. For example, 60 seconds at 0.25
  // earn 15 points; with 10 missing, 10 are given.
  if (earned > 0.0) repaired = earned >= static_cast<double>(missing) ? missing : static_cast<std::int64_t>(earned);
  const int c = static_cast<int>(repaired);
  Health(current + c);
  EventManager::TriggerEvent(Event::OnStatChanged,
                             EventParam(std::vector<EventValue>{std::string("Redoubt Condition Repaired"),
                                                                static_cast<double>(c), StatOperation::Add}));
  Log::Info("Auto repaired " + std::to_string(c) + " Redoubt health while offline.");
}

// The health itself does not change; the call exists to send the event with the new maximum.
void RedoubtHealthBehavior::OnRedoubtMaxHealthChanged(const EventParam&) { Health(Health()); }

// ---- level ----

int LevelHealthBonus(const IntInputFormula& increase, int level) {
  std::int64_t sum = 0;
  for (int i = 1; i <= level; ++i) {
    // Each step loses its fraction before it is added, so three steps of 2.7 give 6, not 8.
    const double step = std::trunc(increase.GetResult(i - 1));
    // Clamping does not bound a NaN, and casting one to an integer is undefined, so such a step
    // adds nothing.
    if (std::isnan(step)) continue;
    // One step beyond the int range is held at its end, as the sum is.
    sum += static_cast<std::int64_t>(std::clamp(step, static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
    // Reaching an end of the range settles the result; later steps of the opposite sign are not
    // looked at.
    if (sum >= kIntMax) return static_cast<int>(kIntMax);
    if (sum <= kIntMin) return static_cast<int>(kIntMin);
  }
  return static_cast<int>(sum);
}

RedoubtLevelBehavior::RedoubtLevelBehavior(const Definition& definition)
    : redoubtLevel(definition.redoubtLevel),
      maxRedoubtLevelAllTime(definition.maxRedoubtLevelAllTime),
      redoubtMaxHealthFromLevelups(definition.redoubtMaxHealthFromLevelups),
      redoubtExperience(definition.redoubtExperience),
      redoubtExperienceToReachNextLevel(definition.redoubtExperienceToReachNextLevel),
      doubleResources(definition.doubleResources),
      money(definition.money),
      experienceToReachNextLevel(definition.experienceToReachNextLevel),
      levelUpMoneyReward(definition.levelUpMoneyReward),
      levelUpMaxHealthIncrease(definition.levelUpMaxHealthIncrease),
      analytics(definition.analytics) {}

void RedoubtLevelBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtLevelBehavior::OnRedoubtGainedExperience>(Event::OnRedoubtGainedExperience,
                                                                        onRedoubtGainedExperienceListener, this);
  subscriptions.Listen<&RedoubtLevelBehavior::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                 onLoadGameFinishedListener, this);
}

void RedoubtLevelBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtLevelBehavior::OnDisabled() { subscriptions.StopListening(); }

int RedoubtLevelBehavior::Level() const { return Value(redoubtLevel); }

double RedoubtLevelBehavior::Experience() const { return redoubtExperience ? redoubtExperience->RuntimeValue : 0.0; }

double RedoubtLevelBehavior::Requirement(int level) const {
  return experienceToReachNextLevel ? experienceToReachNextLevel->GetResult(level) : 0.0;
}

// Depends on the current level, so it has to run after each level change. Without a formula the
// variable keeps its old value. It sends no event; the callers do that once the value is in place.
void RedoubtLevelBehavior::ComputeRequirement() {
  if (redoubtExperienceToReachNextLevel && experienceToReachNextLevel) {
    redoubtExperienceToReachNextLevel->RuntimeValue = experienceToReachNextLevel->GetResult(Value(redoubtLevel));
  }
}

void RedoubtLevelBehavior::OnRedoubtGainedExperience(const EventParam& param) {
  const auto* gained = param.TryGet<double>(0);
  if (!gained || !redoubtExperience) return;
  // The total is raised before the event, so a listener that reads it sees the new amount.
  redoubtExperience->RuntimeValue += *gained;
  onRedoubtExperienceChanged.Set(0, *gained);
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, onRedoubtExperienceChanged);
}

// The save section holds the level but not its health bonus, so the bonus is rebuilt here from the
// loaded level.
void RedoubtLevelBehavior::OnLoadGameFinished(const EventParam&) { ApplyEarnedRewards(); }

bool RedoubtLevelBehavior::EnoughExperienceToLevelUp() {
  // At the end of the int range the level cannot rise, and LevelUp refuses there as well.
  if (!redoubtExperience || !redoubtExperienceToReachNextLevel || Level() == kIntMax) return false;
  return redoubtExperience->RuntimeValue >= redoubtExperienceToReachNextLevel->RuntimeValue;
}

int AffordableLevels(const IntInputFormula* experienceToReachNextLevel, int level, double experience) {
  int n = 0;
  if (!experienceToReachNextLevel || !std::isfinite(experience)) return 0;
  // The limit keeps ++level from overflowing.
  while (level < kIntMax) {
    const double requirement = experienceToReachNextLevel->GetResult(level);
    // Written as a negation so that a NaN requirement stops the count too. With 250 experience and
    // requirements of 100, 120 and 140, what is left goes 150, then 30, and the result is 2.
    if (!(requirement > 0.0) || experience < requirement) break;
    experience -= requirement;
    ++n;
    ++level;
  }
  return n;
}

int RedoubtLevelBehavior::EnoughExperienceToLevelUpTimes() {
  // Works from the formula itself, while EnoughExperienceToLevelUp reads the stored requirement;
  // the two agree only while ComputeRequirement has kept that variable up to date.
  levelUpsAvailable = AffordableLevels(experienceToReachNextLevel, Level(), Experience());
  return levelUpsAvailable;
}

// Takes one level without checking that the experience covers it. The caller has to check first,
// or the experience goes below 0.
void RedoubtLevelBehavior::LevelUp() {
  if (!redoubtLevel || Level() == kIntMax) return;
  if (redoubtExperience && redoubtExperienceToReachNextLevel) {
    // The stored requirement still belongs to the old level here, so it must be taken before the
    // level rises and the next one replaces it. The surplus is kept: 130 experience against 100
    // leaves 30.
    redoubtExperience->RuntimeValue -= redoubtExperienceToReachNextLevel->RuntimeValue;
  }
  redoubtLevel->RuntimeValue += 1;
  const int level = Level();
  EventManager::TriggerEvent(Event::OnStatChanged,
                             EventParam(std::vector<EventValue>{std::string("Redoubt Levels Gained"), std::int32_t{1},
                                                                StatOperation::Add}));
  // This record only rises here, and ResetLevelAndExperience leaves it alone, so it outlasts a
  // run.
  if (maxRedoubtLevelAllTime && maxRedoubtLevelAllTime->RuntimeValue < level) maxRedoubtLevelAllTime->RuntimeValue = level;
  // Comes before the level event, so its listeners already find the next requirement in place.
  UpdateExperienceToReachNextLevel();
  ApplyLevelUpBonuses();
  EventManager::TriggerEvent(Event::OnRedoubtLevelChanged, EventParam(EventValue{std::int32_t{level}}));
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  if (analytics) analytics->CustomEvent("Redoubt Level Reached", "level", level);
}

void RedoubtLevelBehavior::ApplyLevelUpBonuses() {
  // The level has already risen, so going from 4 to 5 pays the formula's result for 5, while the
  // last step of the health bonus uses its result for 4.
  double reward = levelUpMoneyReward ? levelUpMoneyReward->GetResult(Level()) : 0.0;
  // Doubled before both uses, so the money paid and the collected statistic show the same amount.
  if (doubleResources && doubleResources->RuntimeValue) reward *= 2.0;
  if (money && money->Value()) {
    money->Value()->RuntimeValue += reward;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(money)}));
  }
  EventManager::TriggerEvent(Event::OnStatChanged, EventParam(std::vector<EventValue>{std::string("Money Collected"),
                                                                                     reward, StatOperation::Add}));
  ApplyEarnedRewards();
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
}

void RedoubtLevelBehavior::ApplyEarnedRewards() {
  if (redoubtMaxHealthFromLevelups && levelUpMaxHealthIncrease) {
    // The bonus is worked out anew from the level and not added to the old one, so calling this
    // twice does not count a level twice.
    redoubtMaxHealthFromLevelups->RuntimeValue = LevelHealthBonus(*levelUpMaxHealthIncrease, Level());
  }
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
}

void RedoubtLevelBehavior::UpdateExperienceToReachNextLevel() {
  ComputeRequirement();
  // Nothing was gained, so the event carries an int32 0, where OnRedoubtGainedExperience sends the
  // gained amount as a double.
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, EventParam(EventValue{std::int32_t{0}}));
}

void RedoubtLevelBehavior::ResetLevelAndExperience() {
  if (redoubtLevel) redoubtLevel->RuntimeValue = redoubtLevel->InitialValue;
  if (redoubtExperience) redoubtExperience->RuntimeValue = redoubtExperience->InitialValue;
  // Needs the level put back first, and both events follow it so that listeners see level,
  // experience and requirement in agreement. The health bonus from levels is not touched here;
  // ResetHealth clears it.
  ComputeRequirement();
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, EventParam(EventValue{std::int32_t{0}}));
  EventManager::TriggerEvent(Event::OnRedoubtLevelChanged, EventParam(EventValue{std::int32_t{Value(redoubtLevel)}}));
}

// ---- animation and sound ----

void RedoubtAnimationBehavior::OnCreated() {
  // The names are hashed once, so changing a parameter name later does not change the id its
  // trigger uses.
  animTakeHitID = Animator::StringToHash(animTakeHitParameter);
  animDestructID = Animator::StringToHash(animDestructParameter);
  if (redoubtAnimator) {
    // The handler holds this, so the component has to be alive whenever the animator reports the
    // end of a clip.
    clipEndHandler = redoubtAnimator->AddClipEndHandler([this](const std::string& state) {
      if (state == animDestructParameter) OnDestructAnimationFinished();
    });
  }
}

void RedoubtAnimationBehavior::RedoubtWasHit() {
  if (redoubtAnimator) redoubtAnimator->SetTrigger(animTakeHitID);
}

void RedoubtAnimationBehavior::RedoubtDestructed() {
  if (redoubtAnimator) redoubtAnimator->SetTrigger(animDestructID);
}

void RedoubtAnimationBehavior::OnDestructAnimationFinished() { EventManager::TriggerEvent(Event::OnResetGame); }

void RedoubtAnimationBehavior::ResetAnimation() {
  if (!redoubtAnimator) return;
  redoubtAnimator->ResetTrigger(animTakeHitID);
  redoubtAnimator->ResetTrigger(animDestructID);
  // Played after both triggers are cleared, since one still set could lead straight out of the
  // idle state again.
  redoubtAnimator->Play("Idle");
}

void RedoubtAudioBehavior::PlayTakeHitSound() {
  if (soundData) soundData->Play();
}

// ---- saving ----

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
  // A reference, so the values land in the caller's record; its other sections stay as they are. A
  // missing variable is saved as 0.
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
  // Invoked once the variables are filled, so the handlers read loaded values. No health or level
  // event is sent from here.
  saveGameLoadedDelegate.Invoke();
}

// ---- damage look ----

int DamageBand(int health, int maxHealth) {
  // A maximum of 0 does not trap in floating point: 0 of 0 gives NaN, which fails both comparisons
  // and returns 2, while positive health over 0 gives infinity and returns 0.
  const float f = static_cast<float>(health) / static_cast<float>(maxHealth);
  const double ratio = static_cast<double>(f);
  // Single precision decides the edge: 66 of 100 becomes about 0.66000003, just above the double
  // 0.66, and returns 0, while 65 returns 1. In the same way 33 of 100 returns 1 and 32 returns 2.
  if (ratio > 0.66) return 0;
  if (ratio > 0.33) return 1;
  return 2;
}

RedoubtVisualsBehavior::RedoubtVisualsBehavior(const Definition& definition)
    : damageTextOrigin(definition.damageTextOrigin),
      baseDamage1(definition.baseDamage1),
      baseDamage2(definition.baseDamage2),
      damageIcon(definition.damageIcon),
      damageColor(definition.damageColor) {
  baseDamageSprite.renderer = definition.baseDamageSprite;
}

void RedoubtVisualsBehavior::OnCreated() {
  // Must be settled before the payload below is made, as the payload takes the origin from it.
  if (!damageTextOrigin) damageTextOrigin = &Object();
  onFloatingTextDispatched = FloatingTextPayload::Make(damageTextOrigin, FloatingTextType::Damage);
  subscriptions.Listen<&RedoubtVisualsBehavior::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                       onRedoubtHealthChangedListener, this);
  // No damage shows until the first health event picks a band.
  baseDamageSprite.Clear();
}

void RedoubtVisualsBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtVisualsBehavior::OnDisabled() { subscriptions.StopListening(); }

// One payload serves all the texts, so its fields are written again before each send. The origin
// comes from OnCreated, which therefore has to run first.
void RedoubtVisualsBehavior::SpawnFloatingText(const Damage& damageData) {
  FloatingTextPayload::Text::Write(onFloatingTextDispatched,
                                   NumberFormatter::FormatBigNumber(damageData.Calculate(), true));
  FloatingTextPayload::Tint::Write(onFloatingTextDispatched, damageColor);
  // Passes the address of this component's own sprite, so the component must outlive any use of
  // that pointer.
  FloatingTextPayload::Icon::Write(onFloatingTextDispatched, &damageIcon);
  FloatingTextPayload::Kind::Write(onFloatingTextDispatched, FloatingTextType::Damage);
  FloatingTextPayload::Delay::Write(onFloatingTextDispatched, 0.1f);
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, onFloatingTextDispatched);
}

void RedoubtVisualsBehavior::OnRedoubtHealthChanged(const EventParam& param) {
  const auto* health = param.TryGet<std::int32_t>(0);
  const auto* maximum = param.TryGet<std::int32_t>(1);
  if (!health || !maximum) return;
  // The sprite is chosen anew from each announcement, so repairs bring the lighter look back just
  // as hits bring the heavier one.
  switch (DamageBand(*health, *maximum)) {
    case 0: baseDamageSprite.Clear(); break;
    case 1: baseDamageSprite.Set(baseDamage1); break;
    default: baseDamageSprite.Set(baseDamage2); break;
  }
}

}  // namespace redoubt
