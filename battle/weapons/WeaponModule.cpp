#include "battle/weapons/WeaponModule.h"

#include "battle/weapons/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/PhysicsLayers.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

const ContentReader::EnumNames<int> kLayers = {{"Default", PhysicsLayers::Default},
                                {"Friendly", PhysicsLayers::Friendly},
                                {"Enemy", PhysicsLayers::Enemy}};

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
  build.templates.Register("Projectile", [](SceneObject& object) {
    object.SetTag("Projectile");
    object.AddComponent<ProjectileController>();
  });
  // Stand-ins until the units land: empty objects, so that the shop's content names real
  // templates and a misspelt name is already a content error. Each unit's own recipe replaces
  // its stand-in here.
  for (const char* unit : {"Drone", "Bomber", "Tank", "Harvester"}) build.templates.Register(unit, [](SceneObject&) {});
}

void WeaponModule::Build(SceneStage, ModuleBuild&) const {}

}  // namespace redoubt
