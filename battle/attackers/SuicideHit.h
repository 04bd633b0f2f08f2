#pragma once
// The contact hit every attack variant makes on the shield or the Redoubt: the attacker gives its
// life for one hit and is removed, and its death may count towards the wave.

#include "battle/combat/Damage.h"

namespace redoubt {

class SceneObject;

// When the kill is announced (OnAttackerKilled) relative to the attacker's removal.
enum class KillAnnouncement { BeforeRemoval, AfterRemoval, Never };

// Strikes the target (its shield first, then its damageable). A shield that takes the whole hit
// removes the attacker (announced first unless Never); a shield that does not take it leaves the
// attacker going on. The Redoubt always takes the hit and the attacker is removed, announced
// unless the hit destroyed the Redoubt.
void SuicideHit(SceneObject& attacker, SceneObject& target, const Damage& damageData, KillAnnouncement announcement);

// Whether the target has a trigger area and it overlaps the attacker's now.
bool IsTouchingTarget(SceneObject& attacker, SceneObject& target);

// Announces the attacker as killed (OnAttackerKilled with its object).
void AnnounceKilled(SceneObject& attacker);
// Removes the attacker through its controller (splat, then back to the pool).
void RemoveAttacker(SceneObject& attacker);

// A template named by content, for spawning from its pool.
SceneObject& Spawnable(const SceneObject& templateObject);

}  // namespace redoubt
