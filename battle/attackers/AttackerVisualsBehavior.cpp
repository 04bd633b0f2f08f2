/*
 * Turns an attacker kind's data into a shape, a colour and a shadow. Initialize picks the body's
 * shape from the attack variant and its colour from the defence variant, then switches the shadow
 * on or off. Update moves that shadow, going by the shadowSprite that Initialize stored. Body,
 * shadow and sun may each be null; the part that needs the missing one is skipped.
 */
#include "battle/attackers/AttackerVisualsBehavior.h"

#include "battle/attackers/AbsorbDamageBehaviorData.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/DodgeDefenseBehaviorData.h"
#include "battle/attackers/ExplodingDefenseBehaviorData.h"
#include "battle/attackers/ReflectDamageBehaviorData.h"
#include "battle/attackers/ShieldDefenseBehaviorData.h"
#include "battle/attackers/ShootAttackBehaviorData.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/attackers/SpawnEggAttackBehaviorData.h"
#include "battle/attackers/SuicideAttackBehaviorData.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

namespace {

// A null behaviour matches no variant, because dynamic_cast of null gives null, so a kind without
// one falls through to the default look.
template <class T, class U>
bool Is(const U* behavior) {
  return dynamic_cast<const T*>(behavior) != nullptr;
}

ShapeKind ShapeFor(const AttackerData& data) {
  const AttackBehaviorData* attack = data.AttackBehavior();
  if (Is<ShootAttackBehaviorData>(attack)) return ShapeKind::Triangle;
  if (Is<SpawnEggAttackBehaviorData>(attack)) return ShapeKind::Hexagon;
  if (Is<SuicideAttackBehaviorData>(attack)) return ShapeKind::Star;
  return ShapeKind::Diamond;
}

Color ColorFor(const AttackerData& data) {
  const DefenseBehaviorData* defense = data.DefenseBehavior();
  if (Is<DodgeDefenseBehaviorData>(defense)) return {0.3f, 0.9f, 0.9f, 1.0f};
  if (Is<AbsorbDamageBehaviorData>(defense)) return {0.65f, 0.45f, 0.25f, 1.0f};
  if (Is<ShieldDefenseBehaviorData>(defense)) return {0.35f, 0.5f, 1.0f, 1.0f};
  if (Is<ReflectDamageBehaviorData>(defense)) return {0.85f, 0.85f, 0.95f, 1.0f};
  if (Is<ExplodingDefenseBehaviorData>(defense)) return {1.0f, 0.4f, 0.1f, 1.0f};
  return {0.45f, 0.85f, 0.3f, 1.0f};
}

}  // namespace

void AttackerVisualsBehavior::Initialize(const AttackerData& attackerData) {
  shadowSprite = attackerData.shadowSprite;
  imageLibraryView = attackerData.imageLibrary;
  if (body) {
    body->shape = ShapeFor(attackerData);
    // A boss with the default green {0.45, 0.85, 0.3} ends up at about {0.32, 0.60, 0.21}.
    Color color = ColorFor(attackerData);
    // Bosses are darker as well as larger (their kind's scale), so they stand out in a crowd.
    if (attackerData.Type() == AttackerType::Boss) color = {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1.0f};
    body->color = color;
  }
  // Set both ways, so an object initialised again with another kind gets its shadow back.
  if (shadow) shadow->SetEnabled(!shadowSprite.name.empty());
}

void AttackerVisualsBehavior::Update(float) {
  if (shadowSprite.name.empty() || !shadow || !sun) return;
  const Vector3 position = Object().Position();
  // The offset has the length flightHeight however far the sun is. With the sun at (0, 0) and the
  // attacker at (3, 4), the direction is (0.6, 0.8) and the shadow lies at (3.12, 4.16).
  const Vector2 away = DirectionBetween(sun->Position().XY(), position.XY()) * flightHeight;
  shadow->Object().SetPosition({position.x + away.x, position.y + away.y, position.z});
}

}  // namespace redoubt
