#pragma once
// One bomb: armed when it is taken from the pool, it falls, bursts, strikes every attacker
// shape inside its explosion radius once at the middle of the burst, and goes back to the pool
// at the end of its four seconds. Every bomb is announced as a unit once, when its object is
// made, so the Redoubt clears it away at a reset.

#include <functional>
#include <vector>

#include "battle/combat/Damage.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class BombAnimationBehavior;
class BombExplosionEffect;
class EventParam;
class SceneObject;
class TriggerArea;

class BombController : public Component {
 public:
  static constexpr float timeToLive = 4.0f;

  struct Definition {
    BombAnimationBehavior* bombAnimationBehavior = nullptr;  // none: the one on the object
    BombExplosionEffect* particleSystem = nullptr;           // none: the one on the object
    Color freezingBombColor{0.35f, 0.8f, 1.0f, 1.0f};
  };

  BombController() = default;
  explicit BombController(const Definition& definition)
      : bombAnimationBehavior(definition.bombAnimationBehavior),
        particleSystem(definition.particleSystem),
        freezingBombColor(definition.freezingBombColor) {}

  // Arms the bomb after it was taken from the pool: its record, its reach (the burst's
  // lifetime follows the reach from the bomb's next use) and the burst's colour.
  void SetDamage(const Damage& damage, float radius);
  // Strikes every attacker shape inside the explosion radius with a copy of the record.
  void Explode();
  // Seconds the burst lasts: its duration and its start lifetime.
  float GetParticleSystemDuration() const;
  void ParticleSystemStartColor(Color color);

  float explosionRadius = 1.5f;
  float remainingTimeToLive = timeToLive;
  Damage damageData;
  bool playOnce = true;      // the burst has not been started yet
  bool doDamageOnce = true;  // the damage has not been dealt yet
  bool gamePaused = false;
  float explosionDurationPerExplosionRadius = 0.23333333f;
  BombAnimationBehavior* bombAnimationBehavior = nullptr;
  BombExplosionEffect* particleSystem = nullptr;
  Color freezingBombColor{0.35f, 0.8f, 1.0f, 1.0f};
  // Called with the bomb just before its life's end puts it back in the pool.
  std::function<void(SceneObject&)> onDestroyDelegate;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void Initialize();
  void OnGamePaused(const EventParam& eventParam);
  void OnGameResumed(const EventParam& eventParam);

  EventSubscriptions subscriptions;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  std::vector<TriggerArea*> overlapResults;
};

}  // namespace redoubt
