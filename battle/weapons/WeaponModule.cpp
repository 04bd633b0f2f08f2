#include "battle/weapons/WeaponModule.h"

#include <memory>

#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "core/FloatVariable.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/Animator.h"
#include "platform/CircleArea.h"
#include "platform/PhysicsLayers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

namespace {

const ContentReader::EnumNames<int> kLayers = {{"Default", PhysicsLayers::Default},
                                {"Friendly", PhysicsLayers::Friendly},
                                {"Enemy", PhysicsLayers::Enemy}};

// A shot flies in "Idle"; "Bullet Hit" plays once on impact and its end lets the shot go.
std::shared_ptr<const AnimatorDefinition> ShotAnimation() {
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->defaultState = "Idle";
  definition->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true}, {.name = "Bullet Hit", .clipLength = 0.2f}};
  return definition;
}

}  // namespace

void WeaponModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<BulletData>("BulletData", [](BulletData& bullet, ContentReader& reader) {
    bullet.sprite = Sprite{reader.GetString("sprite", "")};
    bullet.scale = reader.GetFloat("scale", 1.0f);
    bullet.color = reader.GetColor("color", Color::White());
    bullet.splashColor = reader.GetColor("splashColor", Color::White());
    bullet.displayTrail = reader.GetBool("displayTrail", true);
    bullet.layer = reader.GetEnum("layer", kLayers, PhysicsLayers::Default);
  });
}

void WeaponModule::RegisterTemplates(ModuleBuild& build) const {
  // Looked up, not required: templates are registered before any stage, and a content set that
  // lacks them is refused by the stage that needs them, with the file it comes from.
  ProjectileController::Definition shot;
  shot.bulletData = build.content.Find<BulletData>("turretBullet");
  shot.slowingBulletData = build.content.Find<BulletData>("slowingBullet");
  shot.piercingBulletData = build.content.Find<BulletData>("piercingBullet");
  shot.explodingBulletData = build.content.Find<BulletData>("explodingBullet");
  shot.piercingShotDamageFalloff = build.content.Find<FloatVariable>("piercingShotDamageFalloff");
  auto animation = ShotAnimation();
  build.templates.Register("Projectile", [shot, animation](SceneObject& object) {
    object.SetTag("Projectile");
    object.AddComponent<CircleArea>(0.08f);
    SceneObject& view = object.GetScene().CreateObject("Sprite", &object);
    // The trail first, so the shot's head is drawn over it; it streams behind the shot's facing.
    auto& trail = view.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{0.4f, 0.05f}, Color::White(), 39);
    trail.offset = {-0.2f, 0.0f};
    auto& picture = view.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.16f, 0.16f}, Color::White(), 40);
    auto& hit = object.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{0.45f, 0.45f}, Color::White(), 41);
    hit.thickness = 0.06f;
    auto& blast = object.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{1.0f, 1.0f}, Color::White(), 35);
    auto& animator = object.AddComponent<Animator>(animation);
    object.AddComponent<ProjectileVisualsBehavior>(ProjectileVisualsBehavior::Definition{
        .spriteView = &view, .picture = &picture, .animator = &animator, .trail = &trail, .hitEffect = &hit,
        .explosionEffect = &blast});
    object.AddComponent<ProjectileFloatingTextComponent>();
    object.AddComponent<ProjectileController>(shot);
  });
}

void WeaponModule::Build(SceneStage stage, ModuleBuild& build) const {
  // Enough shots to start with that steady play takes from the pool and never builds.
  if (stage != SceneStage::Managers) return;
  if (const SceneObject* shot = build.templates.Find("Projectile")) SimplePool::Preload(const_cast<SceneObject&>(*shot), 64);
}

}  // namespace redoubt
