#pragma once
// An attacker on the battlefield: moves and attacks through its own behaviour copies, takes hits,
// dies with loot, experience and statistics, and is removed leaving a splat decal.

#include <memory>
#include <string_view>
#include <vector>

#include "battle/attackers/AttackBehaviorData.h"
#include "battle/attackers/DefenseBehaviorData.h"
#include "battle/combat/IDamageable.h"
#include "battle/attackers/MovementBehaviorData.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "core/interfaces/IDespawnable.h"
#include "platform/Component.h"

namespace redoubt {

class AttackerAnimationBehavior;
class AttackerAudioBehavior;
class AttackerData;
class AttackerDropBehavior;
class AttackerFloatingTextBehavior;
class AttackerHealthBehavior;
class AttackerVisualsBehavior;
class BoolVariable;
class FloatVariable;
class SceneObject;

class AttackerController : public Component, public IDamageable, public IDespawnable {
 public:
  static constexpr std::string_view reflectDamageString = "Reflect";
  static constexpr std::string_view slowedDamageString = "Slowed";
  static constexpr std::string_view frozenDamageString = "Frozen";
  static constexpr std::string_view immuneDamageString = "Immune";

  // Parts left empty are the ones of that kind on the controller's own object.
  struct Definition {
    FloatVariable* freezingDuration = nullptr;
    const SceneObject* nameTextTemplate = nullptr;
    const SceneObject* splatDecalTemplate = nullptr;
    SceneObject* nameTextParent = nullptr;  // the layer of labels over the field
    BoolVariable* doubleExperience = nullptr;
    AttackerAnimationBehavior* attackerAnimationBehavior = nullptr;
    AttackerHealthBehavior* attackerHealthBehavior = nullptr;
    AttackerAudioBehavior* attackerAudioBehavior = nullptr;
    AttackerVisualsBehavior* attackerVisualsBehavior = nullptr;
    AttackerDropBehavior* attackerDropBehavior = nullptr;
    AttackerFloatingTextBehavior* attackerFloatingTextBehavior = nullptr;
  };

  AttackerController() = default;
  explicit AttackerController(const Definition& definition);

  // Starts a life: called right after the attacker is taken from the pool.
  void Initialize(AttackerData* attackerData, int health, int damage, float speed, SceneObject* target);
  // True when the attacker is dead after the hit, or already was.
  bool TakeDamage(SceneObject* attacker, Damage receivedDamage, Vector2 impactDirection) override;
  // Splat decal, then DespawnWithoutSplat.
  void Despawn();
  void DespawnWithoutSplat() override;
  void PlaceSplatDecal();
  void AwardExperience();
  // The death sequence, heard from the health part when health reaches 0.
  void AttackerKilled();
  // Raises OnAttackerKilled with this attacker.
  void AnnounceKilled();

  AttackerData* GetAttackerData() const { return attackerData; }
  int Health() const;
  bool IsDead() const { return isDead; }

  // The health left as a fraction of this life's start, 0 to 1.
  float HealthFraction() const;

  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);

  SceneObject* target = nullptr;
  // A boss carries a label over it: its name and, under the name, a bar of its health left.
  static constexpr const char* bossHealthBarName = "Health Bar";
  static constexpr const char* bossHealthFillName = "Fill";
  static constexpr float bossHealthBarWidth = 200.0f;  // in the label's own units
  SceneObject* bossName = nullptr;
  SceneObject* nameTextParent = nullptr;
  Vector3 bossNameOffset{0.0f, 0.75f, 0.0f};
  int maxHealth = 0;  // this life's health at its start
  Damage damageData;
  bool isDead = false;
  float speed = 1.0f;
  Vector3 impactForce{};
  float slowingDurationRemaining = 0.0f;
  bool slowed = false;
  float slowingPower = 100.0f;
  float freezingDurationRemaining = 0.0f;
  bool frozen = false;
  bool gamePaused = false;
  FloatVariable* freezingDuration = nullptr;
  const SceneObject* nameTextTemplate = nullptr;
  const SceneObject* splatDecalTemplate = nullptr;
  AttackerData* attackerData = nullptr;
  AttackerAnimationBehavior* attackerAnimationBehavior = nullptr;
  AttackerHealthBehavior* attackerHealthBehavior = nullptr;
  AttackerAudioBehavior* attackerAudioBehavior = nullptr;
  AttackerVisualsBehavior* attackerVisualsBehavior = nullptr;
  AttackerDropBehavior* attackerDropBehavior = nullptr;
  AttackerFloatingTextBehavior* attackerFloatingTextBehavior = nullptr;
  BoolVariable* doubleExperience = nullptr;
  std::unique_ptr<AttackBehaviorData> attackBehavior;
  std::unique_ptr<DefenseBehaviorData> defenseBehavior;
  std::unique_ptr<MovementBehaviorData> movementBehavior;
  // Copies of other variants from earlier lives, kept for the next kind that uses them.
  std::vector<std::unique_ptr<AttackBehaviorData>> keptAttackBehaviors;
  std::vector<std::unique_ptr<DefenseBehaviorData>> keptDefenseBehaviors;
  std::vector<std::unique_ptr<MovementBehaviorData>> keptMovementBehaviors;

  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;
  void OnTriggerContact(SceneObject& other) override;

 private:
  TimedRoutine Slowing();
  TimedRoutine Freezing();
  void MakeBehaviorCopies();
  void ReturnBossName();
  void ShowBossHealth();

  EventParam damageDoneParam;
  EventParam attackersKilledParam;
  EventParam bossesKilledParam;
  EventParam attackerKilledParam;
  EventParam experienceParam;
};

}  // namespace redoubt
