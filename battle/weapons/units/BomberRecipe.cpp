/*
 * Reads the bomber's tuning from content and builds the templates of the bomber and its bomb.
 * RegisterBomberContent tells the registry how to fill a BomberData; RegisterBomberRecipe looks
 * one up by name and spreads its values over the component definitions, so the content must be in
 * place by then. Each definition is prepared once with what all copies share, and the template
 * functions add the pointers that belong to the object being built. The bomb comes first, because
 * the bomber's bay needs a pointer to its template.
 */
#include <memory>

#include "battle/combat/SoundData.h"
#include "battle/weapons/units/BombAnimationBehavior.h"
#include "battle/weapons/units/BombController.h"
#include "battle/weapons/units/BombExplosionEffect.h"
#include "battle/weapons/units/BomberController.h"
#include "battle/weapons/units/BomberData.h"
#include "battle/weapons/units/BomberMovementController.h"
#include "battle/weapons/units/BombingController.h"
#include "battle/weapons/units/UnitRecipes.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {

namespace {

// Drawn above the ground and the shots; the shadows lie over the attackers, under the bombs.
constexpr int kShadowOrder = 12;
// The ring of a blast is drawn at this order plus one, 35, so disc and ring both stay under the
// bombs at 43.
constexpr int kBlastOrder = 34;
constexpr int kBombOrder = 43;
// The trim takes the next order, 47, so fuselage and nose lie over the wings.
constexpr int kBomberOrder = 46;

const Color kBomberColor{0.86f, 0.64f, 0.32f, 1.0f};
const Color kBomberTrim{0.55f, 0.38f, 0.18f, 1.0f};
const Color kShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
const Color kBombColor{0.5f, 0.5f, 0.55f, 1.0f};

// A bomb hangs under the bomber until "Bomb Fall", lies on the ground after it, and is gone
// from "Bomb Hide" on.
std::shared_ptr<const AnimatorDefinition> BombAnimation(float fallSeconds) {
  // The fall runs for fallSeconds and passes to "Bomb Landed" by itself through nextState; only
  // the start of the fall and the hiding wait for a trigger.
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->defaultState = "Bomb Held";
  definition->states = {{.name = "Bomb Held", .clipLength = 1.0f, .loop = true},
                        {.name = "Bomb Fall", .clipLength = fallSeconds, .nextState = "Bomb Landed"},
                        {.name = "Bomb Landed", .clipLength = 1.0f, .loop = true},
                        {.name = "Bomb Hidden", .clipLength = 1.0f}};
  // The trigger "Bomb Hide" and the state "Bomb Hidden" differ in name; code that fires the
  // trigger must use the first.
  definition->transitions = {{.to = "Bomb Fall", .trigger = "Bomb Fall"}, {.to = "Bomb Hidden", .trigger = "Bomb Hide"}};
  return definition;
}

// The bomber seen from above, facing +x: a long fuselage, broad wings, a tail and a nose, about
// a unit and a third from wing tip to wing tip.
void WingedShape(SceneObject& object, Color body, Color trim, int order) {
  // Facing +x, the wings are the box that is short in x and 1.34 long in y. The fuselage reaches
  // from -0.49 to 0.49, and the nose, centred at 0.52, overlaps its front end so that no gap
  // shows.
  object.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{0.26f, 1.34f}, body, order).offset = {0.03f, 0.0f};
  object.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{0.14f, 0.54f}, body, order).offset = {-0.42f, 0.0f};
  object.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{0.98f, 0.2f}, trim, order + 1);
  object.AddComponent<ShapeRenderer>(ShapeKind::Triangle, Vector2{0.26f, 0.26f}, trim, order + 1).offset = {0.52f, 0.0f};
}

}  // namespace

void RegisterBomberContent(ContentRegistry& registry) {
  registry.Register<BomberData>("BomberData", [](BomberData& bomber, ContentReader& reader) {
    // What is read with GetOptionalRef may stay null, and the bomb bay copes with that: no
    // prestigeDamage means no damage upgrade in the record, and no unlock means that its roll
    // fails.
    bomber.movementSpeed = reader.GetRef<FloatVariable>("movementSpeed");
    bomber.damage = reader.GetRef<IntVariable>("damage");
    bomber.prestigeDamage = reader.GetOptionalRef<UpgradeData>("prestigeDamage");
    bomber.attackSpeed = reader.GetRef<FloatVariable>("attackSpeed");
    bomber.explosionRadius = reader.GetRef<FloatVariable>("explosionRadius");
    bomber.criticalHitChanceUnlock = reader.GetOptionalRef<FeatureUnlockData>("criticalHitChanceUnlock");
    bomber.criticalHitChance = reader.GetOptionalRef<FloatVariable>("criticalHitChance");
    bomber.criticalHitDamage = reader.GetOptionalRef<FloatVariable>("criticalHitDamage");
    bomber.freezingBombChanceUnlock = reader.GetOptionalRef<FeatureUnlockData>("freezingBombChanceUnlock");
    bomber.freezingBombChance = reader.GetOptionalRef<FloatVariable>("freezingBombChance");
    bomber.freezingBombPower = reader.GetOptionalRef<FloatVariable>("freezingBombPower");
    bomber.laserShotSoundData = reader.GetRef<SoundData>("laserShotSoundData");
    // From here on the field's own value is passed as the fallback, so the defaults in
    // BomberData's declaration hold for keys the content leaves out.
    bomber.freezingBombColor = reader.GetColor("freezingBombColor", bomber.freezingBombColor);
    bomber.explosionDuration = reader.GetFloat("explosionDuration", bomber.explosionDuration);
    bomber.fallSeconds = reader.GetFloat("fallSeconds", bomber.fallSeconds);
    bomber.flightHeight = reader.GetFloat("flightHeight", bomber.flightHeight);
    if (bomber.explosionDuration < 0.0f) reader.Fail("explosionDuration", "must not be negative");
    // Written as a negation so that a NaN is refused along with zero and negative values; the
    // number becomes the length of the fall clip. An explosionDuration of 0 is allowed.
    if (!(bomber.fallSeconds > 0.0f)) reader.Fail("fallSeconds", "must be above 0");
  });
}

void RegisterBomberRecipe(ModuleBuild& build) {
  // Looked up, not required: a content set without the bomber still builds empty-handed bombers.
  const BomberData* tuning = build.content.Find<BomberData>("bomber");
  // Lives only until this function returns, and data may refer to it. The template functions below
  // therefore capture copies of single values, never data itself.
  const BomberData defaults;
  const BomberData& data = tuning ? *tuning : defaults;
  // One animation definition serves all bombs; the shared pointer captured by the bomb's template
  // function keeps it alive.
  auto animation = BombAnimation(data.fallSeconds);
  const BombExplosionEffect::Definition burst{.duration = data.explosionDuration};
  const BombController::Definition bomb{.freezingBombColor = data.freezingBombColor};
  const float flightHeight = data.flightHeight;

  SceneObject* bombTemplate = build.templates.Register("Bomb", [burst, bomb, flightHeight, animation](SceneObject& object) {
    // The renderers and the animator are added first, because the effect and the looks further
    // down take pointers to them.
    auto& shadow = object.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.1f, 0.1f}, kShadowColor, kShadowOrder);
    auto& blast = object.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{3.0f, 3.0f}, Color::White(), kBlastOrder);
    auto& edge = object.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{3.0f, 3.0f}, Color::White(), kBlastOrder + 1);
    edge.thickness = 0.1f;
    auto& picture = object.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.3f, 0.3f}, kBombColor, kBombOrder);
    auto& animator = object.AddComponent<Animator>(animation);
    // The captured definition is const and shared by all bombs, so each bomb fills in a copy with
    // pointers to its own disc and ring.
    BombExplosionEffect::Definition effectDefinition = burst;
    effectDefinition.picture = &blast;
    effectDefinition.edge = &edge;
    auto& effect = object.AddComponent<BombExplosionEffect>(effectDefinition);
    auto& looks = object.AddComponent<BombAnimationBehavior>(BombAnimationBehavior::Definition{
        .animator = &animator, .picture = &picture, .shadow = &shadow, .fallHeight = flightHeight});
    // Again a copy for this bomb alone. BombController comes last, as it needs both the looks and
    // the effect.
    BombController::Definition bombDefinition = bomb;
    bombDefinition.bombAnimationBehavior = &looks;
    bombDefinition.particleSystem = &effect;
    object.AddComponent<BombController>(bombDefinition);
  });

  // Passes the variable rather than its number: the flight reads RuntimeValue every frame, so a
  // changed speed also reaches bombers already in the air.
  const BomberMovementController::Definition flight{.movementSpeed = data.movementSpeed};
  // bulletOrigin is missing here because the bay is a separate object in each bomber; the template
  // function sets it.
  const BombingController::Definition bombing{
      .bulletTemplate = bombTemplate,
      .laserShotSoundData = data.laserShotSoundData,
      .damage = data.damage,
      .prestigeDamage = data.prestigeDamage,
      .attackSpeed = data.attackSpeed,
      .explosionRadius = data.explosionRadius,
      .criticalHitChanceUnlock = data.criticalHitChanceUnlock,
      .criticalHitChance = data.criticalHitChance,
      .criticalHitDamage = data.criticalHitDamage,
      .freezingBombChanceUnlock = data.freezingBombChanceUnlock,
      .freezingBombChance = data.freezingBombChance,
      .freezingBombPower = data.freezingBombPower};
  build.templates.Register("Bomber", [flight, bombing, flightHeight](SceneObject& object) {
    Scene& scene = object.GetScene();
    // Shadow, body and bay are children of the bomber, so they travel with it, while the body can
    // turn without turning the flight.
    SceneObject& shadow = scene.CreateObject("Shadow", &object);
    // Body and trim get the same colour, which makes the shadow a plain silhouette of the same
    // shape as the bomber.
    WingedShape(shadow, kShadowColor, kShadowColor, kShadowOrder);
    SceneObject& body = scene.CreateObject("Body", &object);
    WingedShape(body, kBomberColor, kBomberTrim, kBomberOrder);
    SceneObject& bay = scene.CreateObject("Bomb Bay", &object);
    object.AddComponent<BomberMovementController>(flight);
    BombingController::Definition bayDefinition = bombing;
    bayDefinition.bulletOrigin = &bay;
    object.AddComponent<BombingController>(bayDefinition);
    // The definition leaves out bomberMovementController, which stands for the one on the object,
    // so the flight has to be among this object's components.
    object.AddComponent<BomberController>(
        BomberController::Definition{.baseObject = &body, .shadow = &shadow, .flightHeight = flightHeight});
  });
}

}  // namespace redoubt
