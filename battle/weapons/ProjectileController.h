#pragma once
// A shot: flies straight along its facing, carries one damage record and delivers it on contact.
// The same shot serves both sides; its layer says which.

#include <functional>
#include <vector>

#include "battle/combat/Damage.h"
#include "battle/combat/Strike.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector.h"

namespace redoubt {

class Animator;
class BulletData;
class FloatVariable;
class SceneObject;
class ShapeRenderer;
class TriggerArea;

// The shot's looks: its picture (a child object), animation, trail and the hit and explosion
// effects, which run for an authored time and then report that they have stopped.
class ProjectileVisualsBehavior : public Component {
 public:
  struct Definition {
    SceneObject* spriteView = nullptr;
    ShapeRenderer* picture = nullptr;  // the shape drawn for the shot's picture
    Animator* animator = nullptr;
    // Shapes drawn for the trail (behind the picture) and for the two effects while they play.
    ShapeRenderer* trail = nullptr;
    ShapeRenderer* hitEffect = nullptr;
    ShapeRenderer* explosionEffect = nullptr;
    float hitEffectSeconds = 0.3f;
    float explosionEffectSeconds = 0.4f;
  };

  ProjectileVisualsBehavior() = default;
  explicit ProjectileVisualsBehavior(const Definition& definition)
      : spriteView(definition.spriteView),
        picture(definition.picture),
        animator(definition.animator),
        trail(definition.trail),
        hitEffect(definition.hitEffect),
        explosionEffect(definition.explosionEffect),
        hitEffectSeconds(definition.hitEffectSeconds),
        explosionEffectSeconds(definition.explosionEffectSeconds) {}

  // Picture, scale and colours of a bullet look.
  void Apply(const BulletData& bulletData);
  void Initialize();
  void PlayHit();
  void PlayExplosion();
  void HideSprite();
  bool HitParticleSystemStopped() const { return hitParticleSystemStopped; }
  void ParticleSystemStartColor(Color color) { hitEffectColor = color; }
  void ExplosionParticleSystemStartColor(Color color) { explosionEffectColor = color; }

  SceneObject* spriteView = nullptr;
  ShapeRenderer* picture = nullptr;
  Animator* animator = nullptr;
  ShapeRenderer* trail = nullptr;
  ShapeRenderer* hitEffect = nullptr;
  ShapeRenderer* explosionEffect = nullptr;
  float hitEffectSeconds = 0.3f;
  float explosionEffectSeconds = 0.4f;
  // The effects as state: seconds left (below 0: not playing) and their start colours.
  float hitEffectRemaining = -1.0f;
  float explosionEffectRemaining = -1.0f;
  Color hitEffectColor;
  Color explosionEffectColor;
  Sprite sprite;
  bool trailShown = true;
  Color trailColor;
  bool hitParticleSystemStopped = false;

 protected:
  void Update(float deltaTime) override;

 private:
  // Shows each effect's shape while it plays, growing and fading as it runs out.
  void ShowEffects();
};

// The "Miss" text over a dodging attacker.
class ProjectileFloatingTextComponent : public Component {
 public:
  struct Definition {
    Sprite messageIconSprite{"Miss Icon"};
  };

  ProjectileFloatingTextComponent() = default;
  explicit ProjectileFloatingTextComponent(const Definition& definition)
      : messageIconSprite(definition.messageIconSprite) {}

  void ShowMiss();

  Sprite messageIconSprite;
  EventParam dispatchedEventParam;

 protected:
  void OnCreated() override;
};

class ProjectileController : public Component {
 public:
  static constexpr float timeToLive = 5.0f;
  static constexpr float explosionRadius = 0.5f;

  struct Definition {
    BulletData* bulletData = nullptr;
    BulletData* slowingBulletData = nullptr;
    BulletData* explodingBulletData = nullptr;
    BulletData* piercingBulletData = nullptr;
    ProjectileVisualsBehavior* projectileVisualsBehavior = nullptr;              // none: the one on the object
    ProjectileFloatingTextComponent* projectileFloatingTextComponent = nullptr;  // none: the one on the object
    FloatVariable* piercingShotDamageFalloff = nullptr;
  };

  ProjectileController() = default;
  explicit ProjectileController(const Definition& definition);

  // Arms a freshly spawned shot: its look by damage type, the record and the speed.
  void SetDamage(const Damage& damageData, float speed, BulletData* bulletData);
  void SetBulletData(BulletData* bulletData);
  float Speed() const { return speed; }
  BulletData* GetBulletData() const { return bulletData; }
  void OnBulletHitFinished();
  // Strikes target (an attacker) with the shot's record: an exploding shot first sets off its
  // blast, a piercing one loses strength after.
  void DoDamage(SceneObject& target, Vector2 impactDirection);

  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);

  // Set by the shooter: called with the shot just before it is despawned (always set), and when
  // a delivered hit reports its target destroyed.
  std::function<void(SceneObject&)> onDestroyDelegate;
  std::function<void()> onTargetDestroyedDelegate;

  float speed = 2.0f;
  Damage damageData;
  float remainingTimeToLive = timeToLive;
  bool targetHit = false;
  bool gamePaused = false;
  BulletData* bulletData = nullptr;
  BulletData* slowingBulletData = nullptr;
  BulletData* explodingBulletData = nullptr;
  BulletData* piercingBulletData = nullptr;
  ProjectileVisualsBehavior* projectileVisualsBehavior = nullptr;
  ProjectileFloatingTextComponent* projectileFloatingTextComponent = nullptr;
  float damageFalloff = 0.0f;
  FloatVariable* piercingShotDamageFalloff = nullptr;
  bool hitAnimationFinished = false;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;
  void OnTriggerContact(SceneObject& other) override;

 private:
  void PlayHitVisuals();
  // Right before a blow lands: an exploding shot plays its blast and goes on as a regular one.
  void PrepareBlow(Vector2 impactDirection);
  // After a blow landed: a piercing shot weakens, and a destroyed target is reported.
  void AfterBlow(StrikeResult result);
  void Explode(Vector2 impactDirection);
  void Despawn();

  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  std::vector<TriggerArea*> explosionResults;
  int enemyLayer = -1;
  int clipEndHandler = 0;
};

}  // namespace redoubt
