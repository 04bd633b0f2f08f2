/*
 * Assembles a Redoubt from its real components and supplies the hits, the frames and the event
 * capture that drive and observe it. Tests create the scene and an Event Manager first, adjust
 * RedoubtValues, then build a RedoubtRig, whose components keep pointers to those values. Hit
 * makes the damage handed to the controller, RunSeconds lets animation and repair advance, and
 * Recorder keeps what was announced. The scene and the values must therefore stay alive as long as
 * the rig is used.
 */
#pragma once
// Small battlefields for the Redoubt, shield, shot and turret tests: the bus, the shared values
// the components read (owned here, as content owns them in the game), and recorders of what
// the components announce.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "battle/redoubt/RedoubtLevelBehavior.h"
#include "battle/redoubt/RedoubtAnimationBehavior.h"
#include "battle/redoubt/RedoubtVisualsBehavior.h"
#include "battle/redoubt/RedoubtController.h"
#include "battle/redoubt/RedoubtShieldController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Animator.h"
#include "platform/Scene.h"

namespace redoubt::testing {

// Gives a shared value its initial value, as loading its content would.
template <class V, class T>
void Start(V& variable, T value) {
  // Both are set, so a later write to RuntimeValue alone leaves the starting value to return to: a
  // level started at 1 and raised to 7 goes back to 1 on reset.
  variable.InitialValue = variable.RuntimeValue = value;
}

// Every payload raised for one event, copied.
class Recorder {
 public:
  explicit Recorder(Event event) : event(event) {
    // The callback captures this, so a recorder must stay where it was built; a copy would not
    // receive the payloads.
    listener = EventListener::FromCallable([this](const EventParam& p) { payloads.push_back(p); });
    EventManager::StartListening(event, listener);
  }
  // Without this the bus would keep a callback into a destroyed recorder.
  ~Recorder() { EventManager::StopListening(event, listener); }
  std::size_t Count() const { return payloads.size(); }
  // Calling this before anything was recorded is undefined, so check Count first.
  const EventParam& Last() const { return payloads.back(); }

  std::vector<EventParam> payloads;

 private:
  Event event;
  EventListener listener;
};

// The Redoubt's shared values with a new game's numbers.
struct RedoubtValues {
  RedoubtValues() {
    Start(health, 100);
    Start(maxHealth, 100);
    Start(fromLevels, 0);
    Start(fromUpgrades, 0);
    Start(autoRepair, 0.0f);
    Start(defense, 0);
    Start(level, 1);
    Start(shield, 0);
  }
  IntVariable health{"redoubtHealth"};
  // This is the base only. The effective maximum adds the two bonuses below, for example 100 + 0 +
  // 20 = 120.
  IntVariable maxHealth{"redoubtMaxHealth"};
  IntVariable fromLevels{"redoubtMaxHealthFromLevelups"};
  IntVariable fromUpgrades{"redoubtMaxHealthFromUpgrades"};
  FloatVariable autoRepair{"redoubtAutoRepair"};
  IntVariable defense{"redoubtDefense"};
  IntVariable level{"redoubtLevel"};
  DoubleVariable experience{"redoubtExperience"};
  IntVariable shield{"redoubtShieldCapacity"};
};

// The Redoubt object with its parts, as the module builds it, without turrets.
struct RedoubtRig {
  explicit RedoubtRig(Scene& scene, RedoubtValues& values, const Clock* clock = nullptr) {
    object = &scene.CreateObject("Redoubt");
    auto definition = std::make_shared<AnimatorDefinition>();
    definition->defaultState = "Idle";
    // Take Hit falls back to Idle after 0.2 seconds. Destruct names no next state, so the Redoubt
    // does not return to Idle by the clip ending alone. Tests that wait for the reset depend on
    // its one-second length.
    definition->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true},
                          {.name = "Take Hit", .clipLength = 0.2f, .nextState = "Idle"},
                          {.name = "Destruct", .clipLength = 1.0f}};
    definition->transitions = {{.from = "", .to = "Destruct", .trigger = "Destruct"},
                               {.from = "Idle", .to = "Take Hit", .trigger = "Take Hit"}};
    animator = &object->AddComponent<Animator>(definition);
    // The clock is null unless a test passes one; the tests of repair while away do, to fix the
    // current time.
    health = &object->AddComponent<RedoubtHealthBehavior>(RedoubtHealthBehavior::Definition{
        &values.health, &values.maxHealth, &values.fromLevels, &values.fromUpgrades, &values.autoRepair, 1.0f, clock});
    // No requirement variable or formula is given, so this rig suits hits and resets, not
    // level-ups.
    level = &object->AddComponent<RedoubtLevelBehavior>(
        RedoubtLevelBehavior::Definition{&values.level, &values.experience, nullptr, nullptr});
    animation = &object->AddComponent<RedoubtAnimationBehavior>(RedoubtAnimationBehavior::Definition{animator});
    visuals = &object->AddComponent<RedoubtVisualsBehavior>(RedoubtVisualsBehavior::Definition{});
    // The controller comes last because its definition needs pointers to the parts added above.
    RedoubtController::Definition parts;
    parts.redoubtHealthBehavior = health;
    parts.redoubtAnimationBehavior = animation;
    parts.redoubtLevelBehavior = level;
    parts.redoubtVisualsBehavior = visuals;
    parts.redoubtDefense = &values.defense;
    controller = &object->AddComponent<RedoubtController>(parts);
  }

  // These pointers own nothing; the object and its components are created through the scene.
  SceneObject* object = nullptr;
  Animator* animator = nullptr;
  RedoubtHealthBehavior* health = nullptr;
  RedoubtLevelBehavior* level = nullptr;
  RedoubtAnimationBehavior* animation = nullptr;
  RedoubtVisualsBehavior* visuals = nullptr;
  RedoubtController* controller = nullptr;
};

inline Damage Hit(double amount, DamageType type = DamageType::Regular) {
  Damage damage;
  damage.damage = amount;
  damage.damageType = type;
  return damage;
}

inline void RunSeconds(Scene& scene, double seconds, float frame = 1.0f / 60.0f) {
  // Adding 0.5 rounds to the nearest whole frame. One second divided by the float 1/60 is slightly
  // under 60, and plain truncation would run only 59 frames.
  const int frames = static_cast<int>(seconds / frame + 0.5);
  for (int i = 0; i < frames; ++i) scene.RunFrame(frame);
}

}  // namespace redoubt::testing
