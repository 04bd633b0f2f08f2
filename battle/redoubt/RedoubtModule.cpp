/*
 * Assembles the Redoubt in the scene: its body, turrets, shield and bars on the battlefield, then
 * the status line, experience bar and level-up panel of the interface. Build is called with a
 * stage and runs the matching part: collision rules for Collaborators, the battlefield for
 * Managers and the interface for Interface. Assets are looked up by name and handed to components
 * through Definition structs, together with pointers to objects and components created earlier, so
 * the order of creation matters. BuildBattlefield leaves the finished Redoubt in build.links, and
 * the level interface fetches its level behavior from there, so Managers has to come before
 * Interface.
 */
#include "battle/redoubt/RedoubtModule.h"

#include <memory>
#include <vector>

#include "battle/combat/SoundData.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "battle/redoubt/RedoubtLevelBehavior.h"
#include "battle/redoubt/RedoubtAnimationBehavior.h"
#include "battle/redoubt/RedoubtAudioBehavior.h"
#include "battle/redoubt/RedoubtSaveGameBehavior.h"
#include "battle/redoubt/RedoubtVisualsBehavior.h"
#include "battle/redoubt/RedoubtController.h"
#include "battle/redoubt/RedoubtHealthBarController.h"
#include "battle/redoubt/RedoubtStatusTextController.h"
#include "battle/redoubt/RedoubtRangeVisualsBehavior.h"
#include "battle/redoubt/RedoubtShieldUnlockBehavior.h"
#include "battle/redoubt/LevelUpPanelController.h"
#include "battle/redoubt/LevelingController.h"
#include "battle/redoubt/ExperienceSliderController.h"
#include "battle/redoubt/RedoubtShieldAnimationBehavior.h"
#include "battle/redoubt/RedoubtShieldController.h"
#include "battle/redoubt/RedoubtShieldBarController.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/RotatingTurretController.h"
#include "battle/weapons/StationaryTurretController.h"
#include "battle/weapons/TurretUnlockBehavior.h"
#include "battle/weapons/TurretVisualsController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/ExperienceToReachNextLevel.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/LevelUpMaxHealthIncrease.h"
#include "core/LevelUpMoneyReward.h"
#include "core/interfaces/IWindows.h"
#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/Animator.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"
#include "session/SettingData.h"

namespace redoubt {

namespace {

// Standing, a short flinch on every hit, and the fall, which holds until the run is reset.
std::shared_ptr<const AnimatorDefinition> RedoubtAnimation() {
  auto d = std::make_shared<AnimatorDefinition>();
  d->defaultState = "Idle";
  // The flinch goes back to Idle through its nextState once its clip ends; Destruct names no next
  // state, which is what keeps the Redoubt down.
  d->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true},
               {.name = "Take Hit", .clipLength = 0.2f, .nextState = "Idle"},
               {.name = "Destruct", .clipLength = 1.5f}};
  // The fall wins over a flinch set by the same hit; a flinch never interrupts the fall.
  d->transitions = {{.from = "", .to = "Destruct", .trigger = "Destruct"},
                    {.from = "Idle", .to = "Take Hit", .trigger = "Take Hit"}};
  return d;
}

// The state names "Take Hit" and "Shield Recharging" are compared as text by the clip-end handler
// in BuildShield, so a rename has to be made in both places. Both states fall back to Idle after
// their clip.
std::shared_ptr<const AnimatorDefinition> ShieldAnimation() {
  auto d = std::make_shared<AnimatorDefinition>();
  d->defaultState = "Idle";
  d->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true},
               {.name = "Take Hit", .clipLength = 0.25f, .nextState = "Idle"},
               {.name = "Shield Recharging", .clipLength = 0.5f, .nextState = "Idle"}};
  d->transitions = {{.from = "", .to = "Shield Recharging", .trigger = "Start Shield Recharging"},
                    {.from = "Idle", .to = "Take Hit", .trigger = "Take Hit"}};
  return d;
}

// Has no transitions, so no trigger leads to the shooting state. BuildBattlefield makes one
// definition, and the single barrel and both twin barrels share it, each with an Animator of its
// own.
std::shared_ptr<const AnimatorDefinition> BarrelAnimation() {
  auto d = std::make_shared<AnimatorDefinition>();
  d->defaultState = "Idle";
  d->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true},
               {.name = "Turret Barrel Shoot", .clipLength = 0.15f, .nextState = "Idle"}};
  return d;
}

// Returns the new renderer so that callers can set its thickness, offset or pattern, or pass it on
// to a controller. The orders used here run from -10 for the sun through 5 for the range ring, 10
// and 11 for the body and 20 to 23 for the turrets, up to 30 to 32 for the shield and the bars.
ShapeRenderer& Shape(SceneObject& object, ShapeKind kind, Vector2 size, Color color, int order) {
  return object.AddComponent<ShapeRenderer>(kind, size, color, order);
}

// Points at components that live on scene objects; it only carries them back to BuildBattlefield
// for the Redoubt's controller and the unlock behavior.
struct Turrets {
  SingleBarrelTurretController* single = nullptr;
  DoubleBarrelTurretController* twin = nullptr;
};

// Builds both main turrets as children of the Redoubt with the same rotating settings. The single
// one starts active and the twin one inactive. Each turret is laid out along its own positive x
// axis, so turning the turret object aims barrel and muzzle together.
Turrets MountTurrets(ModuleBuild& build, SceneObject& redoubt, const RotatingTurretController::Definition& rotating,
                     const std::shared_ptr<const AnimatorDefinition>& barrelAnimation) {
  Scene& scene = build.scene;
  Turrets turrets;

  SceneObject& single = scene.CreateObject("Single Barrel Turret", &redoubt);
  Shape(single, ShapeKind::Circle, {0.7f, 0.7f}, {0.45f, 0.5f, 0.55f, 1.0f}, 20);
  SceneObject& barrel = scene.CreateObject("Barrel", &single);
  // A box 0.6 long centred at 0.35 ends at 0.65, so the muzzle at 0.7 lies just past the tip.
  barrel.SetLocalPosition({0.35f, 0.0f, 0.0f});
  auto& barrelShape = Shape(barrel, ShapeKind::Box, {0.6f, 0.16f}, {0.35f, 0.38f, 0.42f, 1.0f}, 21);
  // A second renderer on the same barrel object, one order above the first, so the damage mark
  // moves with the barrel. The reference is kept because the visuals controller needs this
  // renderer and not the plain one.
  auto& barrelDamage = Shape(barrel, ShapeKind::Box, {0.3f, 0.1f}, {0.2f, 0.12f, 0.1f, 1.0f}, 22);
  (void)barrelShape;
  auto& barrelAnimator = barrel.AddComponent<Animator>(barrelAnimation);
  // The muzzle hangs on the turret, not on the barrel, so it turns with the turret but does not
  // follow a movement of the barrel object itself.
  SceneObject& muzzle = scene.CreateObject("Muzzle", &single);
  muzzle.SetLocalPosition({0.7f, 0.0f, 0.0f});
  auto& headDamage = Shape(single, ShapeKind::Circle, {0.35f, 0.35f}, {0.2f, 0.12f, 0.1f, 1.0f}, 23);
  turrets.single = &single.AddComponent<SingleBarrelTurretController>(
      SingleBarrelTurretController::Definition{rotating, &muzzle, &barrelAnimator});
  single.AddComponent<TurretVisualsController>(
      TurretVisualsController::Definition{.headDamageSprite = &headDamage, .barrelDamageSprites = {&barrelDamage}});

  // The double-barrel turret waits, inactive, for the feature that brings it in.
  SceneObject& twin = scene.CreateObject("Double Barrel Turret", &redoubt);
  // Switched off before its parts are added, so the turret is at no point active with only some of
  // them in place.
  twin.SetActive(false);
  Shape(twin, ShapeKind::Hexagon, {0.8f, 0.8f}, {0.45f, 0.5f, 0.55f, 1.0f}, 20);
  auto& twinHeadDamage = Shape(twin, ShapeKind::Circle, {0.35f, 0.35f}, {0.2f, 0.12f, 0.1f, 1.0f}, 23);
  // The two empty lists are filled by the loop below, one animator and one muzzle per barrel. Both
  // are pushed in the same pass, so equal indexes belong to the same barrel: 0 is the one at y =
  // 0.15, 1 the one at y = -0.15.
  DoubleBarrelTurretController::Definition twinDefinition{rotating, {}, {}};
  TurretVisualsController::Definition twinLooks;
  twinLooks.headDamageSprite = &twinHeadDamage;
  for (float side : {0.15f, -0.15f}) {
    SceneObject& twinBarrel = scene.CreateObject("Barrel", &twin);
    twinBarrel.SetLocalPosition({0.35f, side, 0.0f});
    Shape(twinBarrel, ShapeKind::Box, {0.6f, 0.12f}, {0.35f, 0.38f, 0.42f, 1.0f}, 21);
    twinLooks.barrelDamageSprites.push_back(&Shape(twinBarrel, ShapeKind::Box, {0.3f, 0.08f}, {0.2f, 0.12f, 0.1f, 1.0f}, 22));
    twinDefinition.barrelAnimator.push_back(&twinBarrel.AddComponent<Animator>(barrelAnimation));
    SceneObject& twinMuzzle = scene.CreateObject("Muzzle", &twin);
    twinMuzzle.SetLocalPosition({0.7f, side, 0.0f});
    twinDefinition.bulletOrigin.push_back(&twinMuzzle);
  }
  // Added only after the loop, when the definitions hold both barrels.
  turrets.twin = &twin.AddComponent<DoubleBarrelTurretController>(twinDefinition);
  twin.AddComponent<TurretVisualsController>(twinLooks);
  return turrets;
}

// Two fixed guns on the Redoubt's flanks, facing away from each other along the x axis; they
// wait, inactive, for their feature.
std::vector<SceneObject*> MountStationaryTurrets(ModuleBuild& build, SceneObject& redoubt,
                                                 const StationaryTurretController::Definition& tuning) {
  Scene& scene = build.scene;
  std::vector<SceneObject*> mounted;
  struct Side {
    const char* name;
    float x;
    float facing;
  };
  // Turning the left gun by 180 degrees lets both sides use the same child offsets. The muzzle at
  // local x = 0.45 ends up at 0.95 + 0.45 = 1.4 on the right and at -0.95 - 0.45 = -1.4 on the
  // left.
  const Side sides[] = {{"Right Stationary Turret", 0.95f, 0.0f}, {"Left Stationary Turret", -0.95f, 180.0f}};
  for (const Side& side : sides) {
    SceneObject& turret = scene.CreateObject(side.name, &redoubt);
    turret.SetActive(false);
    turret.SetLocalPosition({side.x, 0.0f, 0.0f});
    turret.SetLocalRotation(side.facing);
    Shape(turret, ShapeKind::Box, {0.36f, 0.36f}, {0.4f, 0.44f, 0.5f, 1.0f}, 20);
    SceneObject& barrel = scene.CreateObject("Barrel", &turret);
    barrel.SetLocalPosition({0.25f, 0.0f, 0.0f});
    Shape(barrel, ShapeKind::Box, {0.34f, 0.1f}, {0.32f, 0.35f, 0.4f, 1.0f}, 21);
    SceneObject& muzzle = scene.CreateObject("Muzzle", &turret);
    muzzle.SetLocalPosition({0.45f, 0.0f, 0.0f});
    // Each gun gets its own copy of the tuning, because the muzzle differs while the rest is
    // shared.
    StationaryTurretController::Definition definition = tuning;
    definition.bulletOrigin = &muzzle;
    turret.AddComponent<StationaryTurretController>(definition);
    // The objects are returned rather than the controllers, since TurretUnlockBehavior is given
    // whole objects for these guns.
    mounted.push_back(&turret);
  }
  return mounted;
}

// Builds the shield as a child of the Redoubt. The charge variable comes from the caller, which
// gives the same one to the save behavior; the maximum and the recharge settings are looked up
// here, after BuildBattlefield has made its own check.
RedoubtShieldController& BuildShield(ModuleBuild& build, SceneObject& redoubt, IntVariable* charge) {
  Scene& scene = build.scene;
  SceneObject& shield = scene.CreateObject("Shield", &redoubt);
  shield.SetLayer(PhysicsLayers::Friendly);
  // A radius of 1.4 matches the ring below, which is 2.8 across, so the shield meets things where
  // it is drawn.
  shield.AddComponent<CircleArea>(1.4f);
  SceneObject& sprite = scene.CreateObject("Shield Sprite", &shield);
  auto& ring = Shape(sprite, ShapeKind::Ring, {2.8f, 2.8f}, {0.4f, 0.8f, 1.0f, 0.6f}, 30);
  ring.thickness = 0.08f;
  SceneObject& impact = scene.CreateObject("Shield Impact", &shield);
  // The object sits at the shield's centre and only its shape is moved out by 1.3, just inside the
  // rim. Rotating the object therefore carries the mark round the shield.
  Shape(impact, ShapeKind::Triangle, {0.4f, 0.4f}, {0.7f, 0.95f, 1.0f, 0.9f}, 31).offset = {1.3f, 0.0f};
  impact.SetActive(false);
  SceneObject& bar = scene.CreateObject("Shield Charge Bar", &shield);
  // The bar covers y from -1.5 to -1.4 and the health bar, at -1.2 and 0.15 high, from -1.275 to
  // -1.125, so the two do not touch. They share the same width.
  bar.SetLocalPosition({0.0f, -1.45f, 0.0f});
  auto& barShape = Shape(bar, ShapeKind::Box, {1.71f, 0.1f}, {0.4f, 0.8f, 1.0f, 1.0f}, 32);
  // Segmented, so it is told from the solid health bar under it by its look as well as its colour.
  barShape.pattern = ShapePattern::Segmented;
  // The bar and the shield controller below take this same variable, so both work from one
  // maximum.
  IntVariable* maximum = build.Require<IntVariable>("redoubtMaxShieldCapacity");
  bar.AddComponent<RedoubtShieldBarController>(
      RedoubtShieldBarController::Definition{.shieldChargeSprite = &barShape, .maxShieldCharge = maximum});

  // The animator comes first because the animation behavior takes its address, and the controller
  // in turn takes the behavior's.
  auto& animator = shield.AddComponent<Animator>(ShieldAnimation());
  auto& animation = shield.AddComponent<RedoubtShieldAnimationBehavior>(RedoubtShieldAnimationBehavior::Definition{&animator});
  RedoubtShieldController::Definition definition;
  definition.redoubtShieldAnimationBehavior = &animation;
  definition.shieldSprite = &sprite;
  definition.shieldImpactSprite = &impact;
  definition.shieldChargeBar = &bar;
  definition.shieldCapacity = charge;
  definition.maxShieldCapacity = maximum;
  definition.shieldRechargeRate = build.Require<FloatVariable>("redoubtShieldRechargeRate");
  definition.shieldRechargeDelay = build.Require<FloatVariable>("redoubtShieldRechargeDelay");
  auto& controller = shield.AddComponent<RedoubtShieldController>(definition);
  // The end of a clip is what tells the controller that a hit or the start of recharging has
  // played out. The handler holds a reference to the controller, which sits on the same object as
  // the animator. The end of any other state is ignored.
  animator.AddClipEndHandler([&controller](const std::string& state) {
    if (state == "Take Hit") controller.FinishHitAnimation();
    if (state == "Shield Recharging") controller.FinishShieldRechargingAnimation();
  });
  return controller;
}

// Works in two halves: first the assets are looked up and the definitions filled, then, past the
// check, the objects are created and joined up. Keep new lookups in the first half, so that a
// failed one stops the build before an object exists.
void BuildBattlefield(ModuleBuild& build) {
  Scene& scene = build.scene;
  // These variables are the shared state of the battlefield: the same pointers go to the health,
  // level, save, turret and shield parts, which see each other's changes through them.
  IntVariable* health = build.Require<IntVariable>("redoubtHealth");
  IntVariable* shieldCharge = build.Require<IntVariable>("redoubtShieldCapacity");
  IntVariable* level = build.Require<IntVariable>("redoubtLevel");
  auto* experience = build.Require<DoubleVariable>("redoubtExperience");
  auto* attackRange = build.Require<FloatVariable>("turretAttackRange");
  auto* targetingRange = build.Require<FloatVariable>("turretTargetingRange");

  TurretController::Definition turret;
  turret.bulletData = build.Require<BulletData>("turretBullet");
  // The results are not used here; asking for these assets makes their absence count in the check
  // before anything is created.
  for (const char* look : {"slowingBullet", "piercingBullet", "explodingBullet"}) build.Require<BulletData>(look);
  build.Require<FloatVariable>("piercingShotDamageFalloff");
  // The library hands out a const pointer while the definition wants a mutable one. This lookup
  // does not go through Require, which is why the check below tests the template separately.
  turret.bulletTemplate = const_cast<SceneObject*>(build.templates.Find("Projectile"));
  turret.damage = build.Require<IntVariable>("turretDamage");
  turret.prestigeDamage = build.Require<UpgradeData>("turretPrestigeDamageUpgrade");
  turret.prestigeAttackSpeed = build.Require<UpgradeData>("turretPrestigeAttackSpeedUpgrade");
  turret.attackSpeed = build.Require<FloatVariable>("turretAttackSpeed");
  turret.attackRange = attackRange;
  turret.targetingRange = targetingRange;
  turret.projectileSpeed = build.Require<FloatVariable>("turretProjectileSpeed");
  turret.criticalHitChanceUnlock = build.Require<FeatureUnlockData>("criticalHitsFeature");
  turret.criticalHitChance = build.Require<FloatVariable>("turretCriticalHitChance");
  turret.criticalHitDamage = build.Require<FloatVariable>("turretCriticalHitDamage");
  turret.slowingHitChanceUnlock = build.Require<FeatureUnlockData>("slowingShotsFeature");
  turret.slowingHitChance = build.Require<FloatVariable>("turretSlowingHitChance");
  turret.slowingHitPower = build.Require<FloatVariable>("turretSlowingHitPower");
  turret.piercingShotChanceUnlock = build.Require<FeatureUnlockData>("piercingShotsFeature");
  turret.piercingShotChance = build.Require<FloatVariable>("turretPiercingShotChance");
  turret.piercingShotPower = build.Require<FloatVariable>("turretPiercingShotPower");
  turret.explodingShotChanceUnlock = build.Require<FeatureUnlockData>("explodingShotsFeature");
  turret.explodingShotChance = build.Require<FloatVariable>("turretExplodingShotChance");
  turret.explodingShotPower = build.Require<FloatVariable>("turretExplodingShotPower");
  turret.shotSoundData = build.content.Find<SoundData>("turretShotSound");
  // Takes over the turret settings as they stand at this point, so a field set on `turret` further
  // down would not reach the turrets.
  RotatingTurretController::Definition rotating{turret, build.Require<FloatVariable>("turretRotationSpeed")};
  rotating.overloadSkillAttackSpeedup = build.content.Find<FloatVariable>("overloadSkillAttackSpeedup");
  // The flank guns hit as the main turret does, with the same extras, on a cadence of their own.
  StationaryTurretController::Definition stationary{turret, nullptr};
  // Replaces the attack speed in the flank guns' own settings only; the rotating turrets keep
  // turretAttackSpeed.
  stationary.turret.attackSpeed = build.Require<FloatVariable>("stationaryTurretAttackSpeed");
  // Filled in two steps: the features here, ahead of the check, and the turret objects once they
  // have been mounted.
  TurretUnlockBehavior::Definition mounting;
  mounting.doubleBarrelTurretFeature = build.Require<FeatureUnlockData>("doubleBarrelTurretFeature");
  mounting.stationaryTurretsFeature = build.Require<FeatureUnlockData>("stationaryTurretsFeature");

  RedoubtHealthBehavior::Definition healthDefinition;
  healthDefinition.health = health;
  healthDefinition.maxHealth = build.Require<IntVariable>("redoubtMaxHealth");
  healthDefinition.maxHealthFromLevelups = build.Require<IntVariable>("redoubtMaxHealthFromLevelups");
  healthDefinition.maxHealthFromUpgrades = build.Require<IntVariable>("redoubtMaxHealthFromUpgrades");
  healthDefinition.autoRepair = build.Require<FloatVariable>("redoubtAutoRepair");
  healthDefinition.clock = &build.clock;
  RedoubtLevelBehavior::Definition levelDefinition;
  levelDefinition.redoubtLevel = level;
  levelDefinition.maxRedoubtLevelAllTime = build.Require<IntVariable>("maxRedoubtLevelAllTime");
  // The link between the two behaviors: the level behavior writes its bonus into this variable and
  // the health behavior adds it to the maximum. Giving them different variables would leave
  // level-ups without effect on health.
  levelDefinition.redoubtMaxHealthFromLevelups = healthDefinition.maxHealthFromLevelups;
  levelDefinition.redoubtExperience = experience;
  levelDefinition.redoubtExperienceToReachNextLevel = build.Require<DoubleVariable>("redoubtExperienceToReachNextLevel");
  levelDefinition.doubleResources = build.Require<BoolVariable>("doubleResources");
  levelDefinition.money = build.Require<CurrencyData>("Money");
  levelDefinition.experienceToReachNextLevel = build.Require<ExperienceToReachNextLevel>("experienceToReachNextLevel");
  levelDefinition.levelUpMoneyReward = build.Require<LevelUpMoneyReward>("levelUpMoneyReward");
  levelDefinition.levelUpMaxHealthIncrease = build.Require<LevelUpMaxHealthIncrease>("levelUpMaxHealthIncrease");
  // May be none; the level behavior tests it before reporting.
  levelDefinition.analytics = build.links.analytics;
  IntVariable* defense = build.Require<IntVariable>("redoubtDefense");
  auto* shieldFeature = build.Require<FeatureUnlockData>("redoubtShieldFeature");
  // Target Acquisition research lets the turret look beyond its reach; the circle shows how far.
  auto* targetingFeature = build.Require<FeatureUnlockData>("targetingRangeFeature");
  auto* settings = build.Require<SettingData>("settings");
  // Nothing has been created up to here, so returning leaves the scene as it was.
  // build.links.redoubt is not set either, and without it BuildLevelInterface finds no level
  // behavior and returns as well.
  if (!build.Ok() || !turret.bulletTemplate) return;

  SceneObject& redoubt = scene.CreateObject("Redoubt");
  redoubt.SetLayer(PhysicsLayers::Friendly);
  // A radius of 0.8 fits the hexagon, which is 1.6 across.
  redoubt.AddComponent<CircleArea>(0.8f);
  Shape(redoubt, ShapeKind::Hexagon, {1.6f, 1.6f}, {0.55f, 0.6f, 0.65f, 1.0f}, 10);
  SceneObject& overlay = scene.CreateObject("Damage Overlay", &redoubt);
  auto& overlayShape = Shape(overlay, ShapeKind::Star, {1.2f, 1.2f}, {0.25f, 0.15f, 0.1f, 0.8f}, 11);
  SceneObject& healthBar = scene.CreateObject("Health Bar", &redoubt);
  healthBar.SetLocalPosition({0.0f, -1.2f, 0.0f});
  auto& barShape = Shape(healthBar, ShapeKind::Box, {1.71f, 0.15f}, Color::White(), 32);
  // For a range of 7.5 the scale described below is 7.5 / 5 x 0.9765625 = 1.46484375, which makes
  // the ring 10.24 x 1.46484375 = 15 across, a radius of 7.5.
  SceneObject& range = scene.CreateObject("Range Circle", &redoubt);
  // The ring's size fits the circle factor: scale range / 5 x 0.9765625 gives a radius of range.
  auto& ring = Shape(range, ShapeKind::Ring, {10.24f, 10.24f}, Color::White(), 5);
  ring.thickness = 0.05f;

  // Parts are added in the order in which they need each other: the animator before the animation
  // behavior, and the health behavior before the save behavior, which takes it along with the
  // saved variables.
  auto& animator = redoubt.AddComponent<Animator>(RedoubtAnimation());
  auto& healthPart = redoubt.AddComponent<RedoubtHealthBehavior>(healthDefinition);
  auto& levelPart = redoubt.AddComponent<RedoubtLevelBehavior>(levelDefinition);
  auto& animationPart = redoubt.AddComponent<RedoubtAnimationBehavior>(RedoubtAnimationBehavior::Definition{&animator});
  auto& audioPart =
      redoubt.AddComponent<RedoubtAudioBehavior>(RedoubtAudioBehavior::Definition{build.content.Find<SoundData>("redoubtHitSound")});
  auto& savePart = redoubt.AddComponent<RedoubtSaveGameBehavior>(
      RedoubtSaveGameBehavior::Definition{health, shieldCharge, level, experience, &healthPart});
  auto& visualsPart = redoubt.AddComponent<RedoubtVisualsBehavior>(
      RedoubtVisualsBehavior::Definition{.damageTextOrigin = &redoubt, .baseDamageSprite = &overlayShape});

  // All main barrels take the one barrel animation made here. The turret pointers are used twice
  // below, as objects for the unlock behavior and as controllers for the Redoubt's controller.
  const Turrets turrets = MountTurrets(build, redoubt, rotating, BarrelAnimation());
  mounting.singleBarrelTurret = &turrets.single->Object();
  mounting.doubleBarrelTurret = &turrets.twin->Object();
  mounting.stationaryTurrets = MountStationaryTurrets(build, redoubt, stationary);
  redoubt.AddComponent<TurretUnlockBehavior>(mounting);

  // The controller is added after the parts it directs, because its definition needs the address
  // of each of them.
  RedoubtController::Definition controller;
  controller.redoubtHealthBehavior = &healthPart;
  controller.redoubtAnimationBehavior = &animationPart;
  controller.redoubtAudioBehavior = &audioPart;
  controller.redoubtSaveGameBehavior = &savePart;
  controller.redoubtLevelBehavior = &levelPart;
  controller.redoubtVisualsBehavior = &visualsPart;
  controller.singleBarrelTurretController = turrets.single;
  controller.doubleBarrelTurretController = turrets.twin;
  controller.redoubtDefense = defense;
  redoubt.AddComponent<RedoubtController>(controller);

  // Receives the same attack and targeting range variables as the turrets, so the circle and the
  // guns work from one set of values.
  RedoubtRangeVisualsBehavior::Definition rangeDefinition;
  rangeDefinition.turretRangeObject = &range;
  rangeDefinition.rangeCircle = &ring;
  rangeDefinition.turretAttackRange = attackRange;
  rangeDefinition.turretTargetingRange = targetingRange;
  rangeDefinition.turretTargetingRangeFeatureUnlockData = targetingFeature;
  rangeDefinition.settings = settings;
  redoubt.AddComponent<RedoubtRangeVisualsBehavior>(rangeDefinition);
  healthBar.AddComponent<RedoubtHealthBarController>(RedoubtHealthBarController::Definition{.healthBarSprite = &barShape});

  // Comes back as the controller; its object is what the unlock behavior and the links below need.
  RedoubtShieldController& shield = BuildShield(build, redoubt, shieldCharge);
  redoubt.AddComponent<RedoubtShieldUnlockBehavior>(RedoubtShieldUnlockBehavior::Definition{&shield.Object(), shieldFeature});

  SceneObject& sun = scene.CreateObject("Sun");
  // A world position: the sun has no parent, so it does not move with the Redoubt. Its order of
  // -10 is the lowest used here.
  sun.SetPosition({-8.0f, 12.0f, 0.0f});
  Shape(sun, ShapeKind::Star, {1.0f, 1.0f}, {1.0f, 0.9f, 0.4f, 1.0f}, -10);

  // Set last, when the battlefield is complete, so later stages do not find a partly built
  // Redoubt.
  build.links.redoubt = &redoubt;
  build.links.shield = &shield.Object();
  build.links.sun = &sun;
}

// Looks its variables up by name again and does not use the links, so it does not depend on the
// Redoubt object itself.
void BuildStatusLine(ModuleBuild& build) {
  RedoubtStatusTextController::Definition status;
  status.redoubtAutoRepair = build.Require<FloatVariable>("redoubtAutoRepair");
  status.redoubtShieldUnlock = build.Require<FeatureUnlockData>("redoubtShieldFeature");
  status.redoubtShieldCharge = build.Require<IntVariable>("redoubtShieldCapacity");
  status.redoubtShieldMaxCharge = build.Require<IntVariable>("redoubtMaxShieldCapacity");
  if (!build.Ok()) return;
  SceneObject& line = build.CreateObject("Redoubt Status");
  // The text has to exist before the controller is added, since it is passed in through the
  // definition.
  status.redoubtStatusText = &line.AddComponent<Text>();
  line.AddComponent<RedoubtStatusTextController>(status);
}

// Hands the label back through a pointer, so a caller can pass the address of a definition's field
// and have it filled directly. Such a call has to come before the component is added from that
// definition.
Button& AddButton(ModuleBuild& build, SceneObject& parent, const char* name, Text** label) {
  SceneObject& object = build.CreateObject(name, parent);
  auto& button = object.AddComponent<Button>();
  *label = &build.CreateObject("Label", object).AddComponent<Text>();
  return button;
}

// The experience bar with the level, the level-up button and the level-up panel's window.
void BuildLevelInterface(ModuleBuild& build) {
  auto* level = build.Require<IntVariable>("redoubtLevel");
  auto* experience = build.Require<DoubleVariable>("redoubtExperience");
  auto* requirement = build.Require<DoubleVariable>("redoubtExperienceToReachNextLevel");
  auto* doubleResources = build.Require<BoolVariable>("doubleResources");
  auto* experienceFormula = build.Require<ExperienceToReachNextLevel>("experienceToReachNextLevel");
  auto* rewardFormula = build.Require<LevelUpMoneyReward>("levelUpMoneyReward");
  auto* healthFormula = build.Require<LevelUpMaxHealthIncrease>("levelUpMaxHealthIncrease");
  // The interface acts on the battlefield's own level behavior, so without a Redoubt there is
  // nothing for the button to raise and the build stops below.
  RedoubtLevelBehavior* levelBehavior =
      build.links.redoubt ? build.links.redoubt->GetComponent<RedoubtLevelBehavior>() : nullptr;
  if (!build.Ok() || !levelBehavior) return;

  SceneObject& bar = build.CreateObject("Experience Bar");
  ExperienceSliderController::Definition slider;
  slider.redoubtLevel = level;
  slider.redoubtExperience = experience;
  slider.redoubtExperienceToReachNextLevel = requirement;
  slider.levelText = &build.CreateObject("Level Text", bar).AddComponent<Text>();
  // The slider runs from 0 to 1, so it is to be set to the share of the requirement reached and
  // not to raw experience.
  slider.experienceSlider = &build.CreateObject("Experience Slider", bar).AddComponent<Slider>(0.0f, 1.0f);
  bar.AddComponent<ExperienceSliderController>(slider);

  // The panel's root stays active; its first child is the window the panel manager shows.
  SceneObject& root = build.CreateObject("Level Up Panel");
  SceneObject& window = build.CreateObject("Level Up Window", root);
  window.SetActive(false);
  window.AddComponent<LayoutGroup>(LayoutDirection::Vertical, 16.0f);
  LevelUpPanelController::Definition panel;
  panel.titleText = &build.CreateObject("Title", window).AddComponent<Text>();
  SceneObject& levels = build.CreateObject("Levels", window);
  levels.AddComponent<LayoutGroup>(LayoutDirection::Horizontal, 8.0f);
  // Numbers and bars are created in turn in one horizontal row: Level 1, Bar 1, Level 2, Bar 2 and
  // so on. Bars have a count of their own, and the test on k stops adding them once it is reached.
  // Names count from 1, the arrays from 0.
  for (int k = 0; k < LevelUpPanelController::numberOfLevelNumbers; ++k) {
    SceneObject& slot = build.CreateObject("Level " + std::to_string(k + 1), levels);
    panel.experienceBarText[k] = &build.CreateObject("Number", slot).AddComponent<Text>();
    if (k < LevelUpPanelController::numberOfProgressBars) {
      panel.experienceBarSliders[k] =
          &build.CreateObject("Bar " + std::to_string(k + 1), levels).AddComponent<Slider>(0.0f, 1.0f);
    }
  }
  panel.currentPositionIndicator = &build.CreateObject("Current Position", levels);
  panel.currentPositionIndicator->AddComponent<Image>(Sprite{"Current Position"});
  panel.descriptionText = &build.CreateObject("Description", window).AddComponent<Text>();
  panel.featureUnlockBlock = &build.CreateObject("Feature Unlock", window);
  build.CreateObject("Text", *panel.featureUnlockBlock).AddComponent<Text>();
  // Hidden to begin with, so the block takes no part in the panel until it is switched on.
  panel.featureUnlockBlock->SetActive(false);
  Text* collectLabel = nullptr;
  // This label keeps a fixed text, so it stays in a local variable; the label of the second button
  // goes into the panel's definition, as the panel controller gets to change it.
  Button& collect = AddButton(build, window, "Collect Button", &collectLabel);
  collectLabel->SetText("Collect");
  // Each button says what it takes; the second is shown only while more than one level waits.
  build.CreateObject("Caption", collect.Object()).AddComponent<Text>("this level only");
  Button& collectAll = AddButton(build, window, "Level Up All Button", &panel.levelUpAllButtonText);
  build.CreateObject("Caption", collectAll.Object()).AddComponent<Text>("every level earned at once");
  panel.levelUpAllButton = &collectAll.Object();
  panel.redoubtLevel = level;
  panel.redoubtExperience = experience;
  panel.doubleResources = doubleResources;
  // Despite its name, this field receives the window object and not a controller.
  panel.panelController = &window;
  panel.windows = build.links.windows;
  // Every feature in the content is passed on, with no filter here.
  for (const FeatureUnlockData* feature : build.content.All<FeatureUnlockData>()) panel.unlockableFeatures.push_back(feature);
  panel.experienceToReachNextLevel = experienceFormula;
  panel.levelUpMoneyReward = rewardFormula;
  panel.levelUpMaxHealthIncrease = healthFormula;
  // Placed on the root and not on the window, so hiding the window does not switch the controller
  // off.
  auto& panelController = root.AddComponent<LevelUpPanelController>(panel);
  // The handlers hold a reference to the controller, which sits on the root above both buttons.
  collect.onClick.AddListener([&panelController] { panelController.CollectReward(); });
  collectAll.onClick.AddListener([&panelController] { panelController.CollectRewardForAllEarnedLevels(); });
  build.links.rewardButtons.levelUpCollect = &collect;
  build.links.rewardButtons.levelUpCollectAll = &collectAll;
  // The window manager is optional; without one the window is left as built, inactive.
  if (build.links.windows) build.links.windows->MakeWindow(window, false, false);

  SceneObject& leveling = build.CreateObject("Leveling");
  LevelingController::Definition button;
  // Fills the label field of the definition, so it has to run before the controller is added. The
  // leveling part comes after the panel because it needs the panel controller's address.
  Button& levelUp = AddButton(build, leveling, "Level Up Button", &button.levelUpButtonText);
  button.levelUpButton = &levelUp.Object();
  button.levelUpPanelController = &panelController;
  button.redoubtLevelBehavior = levelBehavior;
  auto& controller = leveling.AddComponent<LevelingController>(button);
  // Goes to the leveling controller and not straight to the level behavior; that controller is
  // given both the behavior and the panel.
  levelUp.onClick.AddListener([&controller] { controller.LevelUp(); });
  build.links.rewardButtons.levelUp = &levelUp;
}

}  // namespace

// Nothing is registered here; the builders only look assets up by name.
void RedoubtModule::RegisterContent(ContentRegistry&) const {}

// Each call handles one stage, and Spine needs nothing from here.
void RedoubtModule::Build(SceneStage stage, ModuleBuild& build) const {
  switch (stage) {
    case SceneStage::Collaborators: {
      // Loot lies on a layer of its own that meets nothing; the Redoubt never meets its own
      // shield, and crowding attackers never make pairs.
      Physics2D& physics = build.scene.Physics();
      physics.SetLayerName(dropLayer, "Drop");
      for (int layer = 0; layer < PhysicsLayers::Count; ++layer) physics.SetLayerCollision(dropLayer, layer, false);
      // The Redoubt and its shield are both put on the Friendly layer, so this one switch keeps
      // them apart. It also applies to anything else placed on that layer.
      physics.SetLayerCollision(PhysicsLayers::Friendly, PhysicsLayers::Friendly, false);
      physics.SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy, false);
      break;
    }
    case SceneStage::Managers: BuildBattlefield(build); break;
    case SceneStage::Interface:
      BuildStatusLine(build);
      BuildLevelInterface(build);
      break;
    case SceneStage::Spine: break;
  }
}

}  // namespace redoubt
