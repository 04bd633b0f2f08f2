/*
 * Registers readers that turn authored content into attacker kinds, behaviours and sounds,
 * registers builders for the scene objects attackers need, and fills their pools. The steps depend
 * on each other: RegisterContent pairs type names with readers, RegisterTemplates looks up shared
 * variables in the content, and Build preloads templates found by name. The attacker's builder
 * reads the shared links object when it runs, so it sees what Build has stored there by then.
 * Content fields, templates, animator states and triggers are tied together by strings, which have
 * to match on both sides.
 */
#include "battle/attackers/AttackerModule.h"

#include <memory>

#include "battle/attackers/AbsorbDamageBehaviorData.h"
#include "battle/attackers/AlienEggController.h"
#include "battle/attackers/AttackerAnimationBehavior.h"
#include "battle/attackers/AttackerAudioBehavior.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerDropBehavior.h"
#include "battle/attackers/AttackerFloatingTextBehavior.h"
#include "battle/attackers/AttackerHealthBehavior.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/AttackerVisualsBehavior.h"
#include "battle/attackers/ChargingMovementBehaviorData.h"
#include "battle/attackers/DecalController.h"
#include "battle/attackers/DodgeDefenseBehaviorData.h"
#include "battle/attackers/DodgeMovementBehaviorData.h"
#include "battle/attackers/ExplodingDefenseBehaviorData.h"
#include "battle/attackers/ExplosionController.h"
#include "battle/attackers/ReflectDamageBehaviorData.h"
#include "battle/attackers/ShieldDefenseBehaviorData.h"
#include "battle/attackers/ShootAttackBehaviorData.h"
#include "battle/attackers/SimpleDefenseBehaviorData.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/combat/SoundData.h"
#include "battle/attackers/SpawnEggAttackBehaviorData.h"
#include "battle/attackers/StrafeMovementBehaviorData.h"
#include "battle/attackers/SuicideAttackBehaviorData.h"
#include "battle/combat/BulletData.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/Animator.h"
#include "platform/CameraView.h"
#include "platform/CircleArea.h"
#include "platform/PhysicsLayers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// These tables hold the spellings that content uses for each enum value. Changing a string here
// means changing every content entry that uses it.
const ContentReader::EnumNames<AttackerType> kAttackerTypes = {{"Regular", AttackerType::Regular},
                                                               {"Boss", AttackerType::Boss}};
const ContentReader::EnumNames<AttackType> kAttackTypes = {{"Melee", AttackType::Melee},
                                                           {"Ranged", AttackType::Ranged}};
const ContentReader::EnumNames<GameAudioType> kAudioTypes = {{"Sound", GameAudioType::Sound},
                                                             {"Music", GameAudioType::Music}};

// The numeric fallbacks equal the member initialisers in AttackerData, so a kind that leaves a
// field out starts from the same numbers as one created in code. Change both places together.
void ReadAttackerData(AttackerData& data, ContentReader& reader) {
  data.attackerName = reader.GetString("attackerName");
  data.type = reader.GetEnum("type", kAttackerTypes, AttackerType::Regular);
  data.health = reader.GetInt("health", 1);
  data.damage = reader.GetInt("damage", 1);
  data.speed = reader.GetFloat("speed", 1.0f);
  data.scale = reader.GetFloat("scale", 1.0f);
  data.moneyDrop = reader.GetDouble("moneyDrop", 1.0);
  data.researchResourceDrop = reader.GetInt("researchResourceDrop", 1);
  data.experiencePerKill = reader.GetInt("experiencePerKill", 1);
  data.splatDecalSprite = Sprite{reader.GetString("splatDecalSprite", "")};
  data.shadowSprite = Sprite{reader.GetString("shadowSprite", "")};
  data.imageLibrary = Sprite{reader.GetString("imageLibrary", "")};
  data.damageTakenModifier = reader.GetOptionalRef<IntVariable>("damageTakenModifier");
  // This modifier and the four after it may stay null, because the getters of AttackerData count a
  // null modifier as zero.
  data.moneyDroppedModifier = reader.GetOptionalRef<IntVariable>("moneyDroppedModifier");
  data.researchResourcesDroppedModifier = reader.GetOptionalRef<IntVariable>("researchResourcesDroppedModifier");
  data.globalExperienceAwardedModifier = reader.GetOptionalRef<DoubleVariable>("globalExperienceAwardedModifier");
  data.globalMoneyDroppedModifier = reader.GetOptionalRef<DoubleVariable>("globalMoneyDroppedModifier");
  data.experienceModifier = reader.GetOptionalRef<FloatVariable>("experienceModifier");
  data.attackBehavior = reader.GetOptionalRef<AttackBehaviorData>("attackBehavior");
  // Defence and movement are read as plain references, while the attack above is optional, so a
  // kind may be authored without an attack.
  data.defenseBehavior = reader.GetRef<DefenseBehaviorData>("defenseBehavior");
  data.movementBehavior = reader.GetRef<MovementBehaviorData>("movementBehavior");
  data.minWave = reader.GetInt("minWave", 1);
  data.maxWave = reader.GetInt("maxWave", 1);
  // Loot is optional too: an empty list makes CalculateAndDropLoot do nothing, and it skips null
  // entries.
  data.lootItemList = reader.GetOptionalRefList<ItemData>("lootItemList");
  data.timesKilled = reader.GetOptionalRef<DoubleVariable>("timesKilled");
}

// How long the attacker's clips last; the die clip's end removes the attacker.
std::shared_ptr<const AnimatorDefinition> AttackerAnimation() {
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->defaultState = "Idle";
  // Walk uses Movement Speed as its playback speed, so the legs keep pace with the attacker. Take
  // Hit lasts 0.2 seconds and always leads on to Walk, even when it began in Idle. Die names no
  // next state and does not loop, so it ends after 0.5 seconds, and that end is what the handler
  // in RegisterTemplates waits for.
  definition->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true},
                        {.name = "Walk", .clipLength = 1.0f, .loop = true, .speedParameter = "Movement Speed"},
                        {.name = "Take Hit", .clipLength = 0.2f, .nextState = "Walk"},
                        {.name = "Die", .clipLength = 0.5f}};
  // One parameter does two jobs: a value above the threshold moves Idle to Walk, and the same
  // value then sets the pace of the Walk clip.
  definition->parameters = {{.name = "Movement Speed", .type = AnimatorParameterType::Float}};
  // Only a living attacker flinches: the take-hit trigger of the killing hit must not pull the
  // attacker out of its die clip.
  definition->transitions = {{.from = "", .to = "Die", .trigger = "Die"},
                             {.from = "Idle",
                              .to = "Walk",
                              .conditions = {{.parameter = "Movement Speed", .mode = AnimatorConditionMode::Greater}}},
                             {.from = "Walk", .to = "Take Hit", .trigger = "Take Hit"},
                             {.from = "Idle", .to = "Take Hit", .trigger = "Take Hit"}};
  return definition;
}

std::shared_ptr<const AnimatorDefinition> ShieldAnimation() {
  auto definition = std::make_shared<AnimatorDefinition>();
  // Blocked falls back to Idle by itself after 0.25 seconds, so whoever fires Trigger Shield has
  // nothing to reset.
  definition->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true},
                        {.name = "Blocked", .clipLength = 0.25f, .nextState = "Idle"}};
  definition->transitions = {{.from = "", .to = "Blocked", .trigger = "Trigger Shield"}};
  return definition;
}

// Registers each concrete behaviour under the type name that content uses. AttackerData refers to
// them only through the three base types, so a new variant needs a registration here but no change
// in ReadAttackerData. The objects read are the authored originals; an attacker works on its own
// copies of them.
void ReadBehaviors(ContentRegistry& registry) {
  registry.Register<ShootAttackBehaviorData>(
      "ShootAttackBehaviorData", [](ShootAttackBehaviorData& shoot, ContentReader& reader) {
        shoot.attackType = reader.GetEnum("attackType", kAttackTypes, AttackType::Ranged);
        shoot.bulletData = reader.GetOptionalRef<BulletData>("bulletData");
        reader.GetTemplate("bulletTemplate", shoot.bulletTemplate);
        // The speed is read without a fallback, unlike attackType, which becomes Ranged when left
        // out.
        shoot.projectileSpeed = reader.GetFloat("projectileSpeed");
      });
  registry.Register<SpawnEggAttackBehaviorData>(
      "SpawnEggAttackBehaviorData", [](SpawnEggAttackBehaviorData& egg, ContentReader& reader) {
        egg.attackType = reader.GetEnum("attackType", kAttackTypes, AttackType::Ranged);
        reader.GetTemplate("eggTemplate", egg.eggTemplate);
      });
  // This kind and the next three have no reader: content can choose them by name but sets no
  // fields on them here.
  registry.Register<SuicideAttackBehaviorData>("SuicideAttackBehaviorData");
  registry.Register<SimpleDefenseBehaviorData>("SimpleDefenseBehaviorData");
  registry.Register<DodgeDefenseBehaviorData>("DodgeDefenseBehaviorData");
  registry.Register<AbsorbDamageBehaviorData>("AbsorbDamageBehaviorData");
  registry.Register<ShieldDefenseBehaviorData>("ShieldDefenseBehaviorData",
                                               [](ShieldDefenseBehaviorData& shield, ContentReader& reader) {
                                                 reader.GetTemplate("shieldTemplate", shield.shieldTemplate);
                                                 shield.shieldCharges = reader.GetInt("shieldCharges", 5);
                                               });
  registry.Register<ReflectDamageBehaviorData>("ReflectDamageBehaviorData",
                                               [](ReflectDamageBehaviorData& reflect, ContentReader& reader) {
                                                 reader.GetTemplate("bulletTemplate", reflect.bulletTemplate);
                                               });
  registry.Register<ExplodingDefenseBehaviorData>(
      "ExplodingDefenseBehaviorData", [](ExplodingDefenseBehaviorData& exploding, ContentReader& reader) {
        reader.GetTemplate("explosionTemplate", exploding.explosionTemplate);
        // The fallbacks make a complete explosion, 25 damage within a radius of 1.5, so content
        // need only name the template.
        exploding.explosionDamage = reader.GetInt("explosionDamage", 25);
        exploding.explosionRadius = reader.GetFloat("explosionRadius", 1.5f);
      });
  registry.Register<SimpleMovementBehaviorData>("SimpleMovementBehaviorData");
  registry.Register<DodgeMovementBehaviorData>("DodgeMovementBehaviorData");
  registry.Register<ChargingMovementBehaviorData>(
      "ChargingMovementBehaviorData", [](ChargingMovementBehaviorData& charging, ContentReader& reader) {
        // All four numbers have fallbacks, so a charging kind can be authored without any of them
        // and tuned one at a time.
        charging.chargeProbability = reader.GetFloat("chargeProbability", 0.2f);
        charging.chargeSpeed = reader.GetFloat("chargeSpeed", 3.0f);
        charging.chargeDuration = reader.GetFloat("chargeDuration", 2.0f);
        charging.checkFrequency = reader.GetFloat("checkFrequency", 1.0f);
      });
  registry.Register<StrafeMovementBehaviorData>("StrafeMovementBehaviorData",
                                                [](StrafeMovementBehaviorData& strafe, ContentReader& reader) {
                                                  strafe.radius = reader.GetFloat("radius", 5.0f);
                                                  strafe.closingSpeed = reader.GetFloat("closingSpeed", 0.25f);
                                                });
}

}  // namespace

void AttackerModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<AttackerData>("AttackerData", ReadAttackerData);
  // The kinds are read as a list of references in authored order, the order the spawner sees. The
  // asset paths fall back to an empty list, since play does not need them.
  registry.Register<AttackerListData>("AttackerListData", [](AttackerListData& list, ContentReader& reader) {
    list.assetPaths = reader.GetStringList("assetPaths", {});
    list.attackerData = reader.GetRefList<AttackerData>("attackerData");
  });
  ReadBehaviors(registry);
  registry.Register<SoundData>("SoundData", [](SoundData& sound, ContentReader& reader) {
    sound.loop = reader.GetBool("loop", false);
    sound.volume = reader.GetFloat("volume", 1.0f);
    sound.spatialBlend = reader.GetFloat("spatialBlend", 1.0f);
    sound.type = reader.GetEnum("type", kAudioTypes, GameAudioType::Sound);
    // The clip is the one field of a sound without a fallback; the rest default to a single play
    // at full volume.
    sound.clip = reader.GetString("clip");
    sound.audioMixerGroup = reader.GetString("audioMixerGroup", "");
  });
}

// The order of registration matters: the attacker's builder captures the splat decal and boss
// label templates, and the egg's builder captures the attacker template, so each must be
// registered before the one that uses it.
void AttackerModule::RegisterTemplates(ModuleBuild& build) const {
  ModuleLinks& links = build.links;
  // These are shared objects looked up by content name. The builders keep the pointers rather than
  // the values, so a later change to a variable is seen by objects built earlier.
  auto* freezingDuration = build.content.Find<FloatVariable>("freezingDuration");
  auto* doubleExperience = build.content.Find<BoolVariable>("doubleExperience");
  auto* currentWave = build.content.Find<IntVariable>("currentWave");
  auto* hitSound = build.content.Find<SoundData>("attackerHitSound");

  // The last number given to a ShapeRenderer is its drawing order. The splat has 1, the lowest
  // here, so eggs at 8, shadows at 9 and bodies at 10 are drawn over it.
  SceneObject* splatDecal = build.templates.Register("Splat Decal", [](SceneObject& decal) {
    decal.SetTag("Decal");
    decal.AddComponent<DecalController>();
    SceneObject& picture = decal.GetScene().CreateObject("Picture", &decal);
    picture.AddComponent<Image>();
    // A faint grey-brown stain on the ground: no attacker is drawn this dim or in this hue, so a
    // splat is never taken for one walking in.
    picture.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.8f, 0.8f}, Color{0.5f, 0.42f, 0.3f, 0.2f}, 1);
  });
  // Readable at the zoom that frames the whole spawn ring (about 14 pixels on a 540 x 960
  // window), with its health bar under the name, both drawn over every attacker.
  SceneObject* bossNameLabel = build.templates.Register("Boss Name", [](SceneObject& label) {
    Text& text = label.AddComponent<Text>("");
    text.SetFontSize(56.0f);
    text.SetAlignment(TextAlignment::Center);
    // Bar and fill take their names from the controller's constants, so the label and the code
    // that looks for its parts cannot drift apart.
    SceneObject& bar = label.GetScene().CreateObject(AttackerController::bossHealthBarName, &label);
    const float width = AttackerController::bossHealthBarWidth;
    // The dark backing is 208 by 22 and the fill 200 by 14, which leaves a border of 4 units on
    // every side.
    bar.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{width + 8.0f, 22.0f}, Color{0.0f, 0.0f, 0.0f, 0.75f}, 30)
        .offset = {0.0f, -42.0f};
    // The fill is a child of the bar but repeats its offset of -42, because that offset belongs to
    // the bar's renderer and does not move the bar object. Its order of 31 puts it just above the
    // backing.
    SceneObject& fill = label.GetScene().CreateObject(AttackerController::bossHealthFillName, &bar);
    fill.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{width, 14.0f}, Color{0.9f, 0.2f, 0.25f, 1.0f}, 31)
        .offset = {0.0f, -42.0f};
  });
  // The definition is const and shared by all attackers; each one gets its own Animator to hold
  // its current state.
  auto attackerAnimation = AttackerAnimation();
  // Locals are captured by value, so the builder does not depend on this call's stack. The links
  // are captured by reference, so sun and worldLabels are read when an attacker is built, and the
  // links object must outlive the builder.
  SceneObject* attacker = build.templates.Register("Attacker", [=, &links](SceneObject& object) {
    object.SetTag("Attacker");
    object.SetLayer(PhysicsLayers::Enemy);
    // The radius of 0.3 is half the body's size of 0.6, which keeps the contact area in line with
    // the drawn shape before any scaling.
    object.AddComponent<CircleArea>(0.3f);
    SceneObject& shadowObject = object.GetScene().CreateObject("Shadow", &object);
    auto& shadow = shadowObject.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.5f, 0.5f},
                                                            Color{0.0f, 0.0f, 0.0f, 0.35f}, 9);
    auto& body = object.AddComponent<ShapeRenderer>(ShapeKind::Diamond, Vector2{0.6f, 0.6f}, Color::White(), 10);
    auto& animator = object.AddComponent<Animator>(attackerAnimation);
    auto& animation =
        object.AddComponent<AttackerAnimationBehavior>(AttackerAnimationBehavior::Definition{.animator = &animator});
    auto& health = object.AddComponent<AttackerHealthBehavior>();
    auto& audio = object.AddComponent<AttackerAudioBehavior>(AttackerAudioBehavior::Definition{.soundData = hitSound});
    auto& visuals = object.AddComponent<AttackerVisualsBehavior>(
        AttackerVisualsBehavior::Definition{.body = &body, .shadow = &shadow, .sun = links.sun});
    auto& drop = object.AddComponent<AttackerDropBehavior>();
    auto& texts = object.AddComponent<AttackerFloatingTextBehavior>();
    // The controller is added last because its definition takes the addresses of the six behaviour
    // parts created above. Passing them explicitly also spares it from searching its own object
    // for them.
    auto& controller =
        object.AddComponent<AttackerController>(AttackerController::Definition{.freezingDuration = freezingDuration,
                                                                               .nameTextTemplate = bossNameLabel,
                                                                               .splatDecalTemplate = splatDecal,
                                                                               .nameTextParent = links.worldLabels,
                                                                               .doubleExperience = doubleExperience,
                                                                               .attackerAnimationBehavior = &animation,
                                                                               .attackerHealthBehavior = &health,
                                                                               .attackerAudioBehavior = &audio,
                                                                               .attackerVisualsBehavior = &visuals,
                                                                               .attackerDropBehavior = &drop,
                                                                               .attackerFloatingTextBehavior = &texts});
    // This ends the death sequence: the body stays until the Die clip has played out, then Despawn
    // leaves the splat and removes the attacker. The string must equal the state name in
    // AttackerAnimation, or the handler would not run and the dead attacker would stay. The
    // handler refers to the controller of the object being built, so each attacker removes only
    // itself.
    animator.AddClipEndHandler("Die", [&controller](const std::string&) { controller.Despawn(); });
  });
  build.templates.Register("Alien Egg", [=](SceneObject& egg) {
    egg.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.35f, 0.35f}, Color{0.95f, 0.9f, 0.7f, 1.0f}, 8);
    // The egg gets the wave as a shared variable, not a number, so the wave can be read at the
    // moment it is needed. The attacker template is the same one that ordinary attackers come
    // from.
    egg.AddComponent<AlienEggController>(
        AlienEggController::Definition{.attackerTemplate = attacker, .currentWave = currentWave});
  });
  build.templates.Register("Explosion", [](SceneObject& explosion) {
    // The size of 3 is twice the fallback explosionRadius of 1.5, so the two should be changed
    // together.
    explosion.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{3.0f, 3.0f}, Color{1.0f, 0.55f, 0.1f, 0.45f}, 30);
    explosion.AddComponent<ExplosionController>();
  });
  auto shieldAnimation = ShieldAnimation();
  build.templates.Register("Attacker Shield", [=](SceneObject& shield) {
    // The ring is 0.9 wide around a body of 0.6 and has order 11, one above the body, so it
    // surrounds the attacker and is drawn over its edge.
    auto& ring =
        shield.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{0.9f, 0.9f}, Color{0.4f, 0.7f, 1.0f, 0.8f}, 11);
    ring.thickness = 0.08f;
    shield.AddComponent<Animator>(shieldAnimation);
  });
}

void AttackerModule::Build(SceneStage stage, ModuleBuild& build) const {
  // Preloading moves the cost of building objects out of the fight. The counts follow how many are
  // on the field at once: 48 attackers but only 4 labels, since only bosses carry one. A template
  // that is not found is skipped, and the cast is needed because Find returns a pointer to const
  // while Preload takes a plain reference.
  if (stage == SceneStage::Managers) {
    // Enough of each to start with that steady play takes from the pools and never builds.
    if (const SceneObject* t = build.templates.Find("Attacker")) SimplePool::Preload(const_cast<SceneObject&>(*t), 48);
    if (const SceneObject* t = build.templates.Find("Splat Decal")) SimplePool::Preload(const_cast<SceneObject&>(*t), 24);
    if (const SceneObject* t = build.templates.Find("Boss Name")) SimplePool::Preload(const_cast<SceneObject&>(*t), 4);
    if (const SceneObject* t = build.templates.Find("Alien Egg")) SimplePool::Preload(const_cast<SceneObject&>(*t), 8);
    if (const SceneObject* t = build.templates.Find("Explosion")) SimplePool::Preload(const_cast<SceneObject&>(*t), 8);
    if (const SceneObject* t = build.templates.Find("Attacker Shield")) SimplePool::Preload(const_cast<SceneObject&>(*t), 8);
  }
  // The label layer is made in this one stage; the Managers stage also leaves here once its pools
  // are filled.
  if (stage != SceneStage::Collaborators) return;
  build.links.worldLabels = &build.CreateObject("Attacker Labels");
  // Labels are laid out in large units, such as a font size of 56 and a bar 200 wide. Scaling
  // their common parent brings all of them down to world size at once, so the label template needs
  // no scale of its own.
  build.links.worldLabels->SetLocalScale({kWorldTextScale, kWorldTextScale, 1.0f});
}

}  // namespace redoubt
