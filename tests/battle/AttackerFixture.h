/*
 * Sets up the scene that attacker tests share and the means to drive and observe it. The fixture's
 * constructor creates the event manager and the Redoubt, registers the templates and gives kind
 * harmless default behaviours. A test then adjusts kind, calls Spawn, sends hits or runs frames,
 * and reads the outcome from redoubt->hits or from an EventRecorder. A recorder subscribes on
 * construction and unsubscribes on destruction, so it must live within the fixture's lifetime.
 */
#pragma once
// A battlefield with only what an attacker meets: the bus, a Redoubt that records its hits, the
// attackers' templates as the game registers them (and the shot and loot templates they spawn),
// and a recorder of the events an attacker raises.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerModule.h"
#include "battle/attackers/SimpleDefenseBehaviorData.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/attackers/loot/LootModule.h"
#include "battle/redoubt/RedoubtController.h"
#include "battle/weapons/WeaponModule.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentRegistry.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/CircleArea.h"
#include "platform/Clock.h"
#include "platform/PhysicsLayers.h"
#include "platform/Random.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "tests/EngineState.h"

namespace redoubt::testing {

// The Redoubt as an attacker sees it: it keeps every hit and can be told to fall at the next.
class RecordingRedoubt : public RedoubtController {
 public:
  // Replaces the real handling without calling the base, so a hit is only stored here, as it
  // arrived and before Calculate is applied.
  bool TakeDamage(SceneObject* attacker, Damage damageData, Vector2 impactDirection) override {
    (void)attacker;
    (void)impactDirection;
    hits.push_back(damageData);
    return destroyNextHit;
  }
  std::vector<Damage> hits;
  // Stays set once raised: TakeDamage returns it without clearing it, so each later hit reports a
  // fall too until the test resets it.
  bool destroyNextHit = false;
};

struct RecordedEvent {
  std::string name;
  std::string text;  // stat key or floating text
  // Stays 0 for events whose branch below reads no number.
  double number = 0.0;
};

class EventRecorder {
 public:
  explicit EventRecorder(std::initializer_list<Event> events) {
    for (Event event : events) {
      // The callback captures this, so the recorder must stay at its address. Listeners are held
      // by pointer so that they do not move when the vector grows, and the destructor can hand
      // back the same objects.
      listeners.push_back(
          std::make_unique<EventListener>(EventListener::FromCallable([this, event](const EventParam& p) {
            RecordedEvent recorded;
            recorded.name = EventName(event);
            if (event == Event::OnStatChanged) {
              recorded.text = p.Get<std::string>(0);
              recorded.number = p.Get<double>(1);
            } else if (event == Event::OnFloatingTextDispatched) {
              // The text is the second value of this event's payload, unlike the stat key, which
              // is the first.
              recorded.text = p.Get<std::string>(1);
            } else if (event == Event::OnRedoubtGainedExperience) {
              recorded.number = p.Get<double>(0);
            } else if (const auto* object = p.TryGet<SceneObject*>(0)) {
              // TryGet lets an event without an object through: it is still recorded by name, but
              // objects gets no entry. The two lists therefore need not line up by index.
              objects.push_back(*object);
            }
            seen.push_back(recorded);
          })));
      EventManager::StartListening(event, *listeners.back());
      subscribed.push_back(event);
    }
  }
  ~EventRecorder() {
    // Both vectors grow together in the constructor, so index i pairs each event with its own
    // listener.
    for (std::size_t i = 0; i < subscribed.size(); ++i) EventManager::StopListening(subscribed[i], *listeners[i]);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : seen) names.push_back(e.name);
    return names;
  }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : seen) n += e.name == name ? 1 : 0;
    return n;
  }

  std::vector<RecordedEvent> seen;
  std::vector<SceneObject*> objects;  // payload objects of the object-carrying events

 private:
  std::vector<std::unique_ptr<EventListener>> listeners;
  std::vector<Event> subscribed;
};

class AttackerFixture : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  AttackerFixture() {
    Random::Shared().Seed(1234);
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    redoubtObject = &scene.CreateObject("Redoubt");
    redoubtObject->SetLayer(PhysicsLayers::Friendly);
    // Blast reach is measured against this area, so its radius decides which spawn distances in
    // the tests count as near.
    redoubtObject->AddComponent<CircleArea>(0.5f);
    redoubt = &redoubtObject->AddComponent<RecordingRedoubt>();
    links.redoubt = redoubtObject;
    ModuleBuild build(run, nullptr, problems);
    AttackerModule().RegisterTemplates(build);
    WeaponModule().RegisterTemplates(build);
    LootModule().RegisterTemplates(build);
    // Only the attackers' module is built; the weapon and loot modules just register the templates
    // that attackers spawn from.
    AttackerModule().Build(SceneStage::Collaborators, build);
    kind.attackerName = "Grunt";
    kind.health = 100;
    // Plain pointers to fixture members. A test that puts its own behaviour here must keep that
    // object alive for as long as attackers use it.
    kind.defenseBehavior = &simpleDefense;
    kind.movementBehavior = &simpleMovement;
  }

  // The name must be registered, since the result of Find is dereferenced at once. The cast is
  // needed because Find gives a const object and the pool's Spawn is handed a mutable one.
  SceneObject& Template(std::string_view name) { return const_cast<SceneObject&>(*templates.Find(name)); }

  // An attacker of the kind at the position, standing still unless given a speed.
  AttackerController& Spawn(AttackerData& data, Vector3 position, int health, int damage = 10, float speed = 0.0f,
                            const char* name = nullptr) {
    // The object may come back from an earlier life, so name, kind, health, damage, speed and
    // target are all given again on each call. The health passed here is used, not the 100 in
    // kind.
    SceneObject* object = SimplePool::Spawn(Template("Attacker"), position, 0.0f);
    object->SetName(name ? name : data.attackerName);
    auto* controller = object->GetComponent<AttackerController>();
    controller->Initialize(&data, health, damage, speed, redoubtObject);
    return *controller;
  }

  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame. A product that lands just under a whole number, such
    // as 125.9999 for 2.1 seconds, would otherwise lose a frame.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) scene.RunFrame(1.0f / 60.0f);
  }

  int ActiveWithTag(std::string_view tag) const {
    int n = 0;
    // Objects resting in the pool keep their tag, so only active ones are counted.
    for (SceneObject* object : scene.FindAllWithTag(tag)) n += object->ActiveInHierarchy() ? 1 : 0;
    return n;
  }

  static Damage Hit(double amount, DamageType type = DamageType::Regular) {
    Damage damage;
    damage.damage = amount;
    damage.damageType = type;
    return damage;
  }

  // Members are built in this order, and several take earlier ones: content needs registry,
  // templates needs scene, and run needs nearly all of those above it. Moving run up would hand it
  // members not yet built.
  Scene scene;
  ContentRegistry registry;
  ContentStore content{registry};
  TemplateLibrary templates{scene};
  ModuleLinks links;
  FakeClock clock;
  RenderPace renderPace;
  // A shared_ptr<void> still destroys its object as the original type, so one list can hold
  // objects of different types until the fixture ends.
  std::vector<std::shared_ptr<void>> kept;
  ContentLoadResult problems;
  ModuleBuild::Run run{scene, content, templates, links, clock, nullptr, renderPace, kept};
  SceneObject* redoubtObject = nullptr;
  RecordingRedoubt* redoubt = nullptr;
  SimpleDefenseBehaviorData simpleDefense;
  SimpleMovementBehaviorData simpleMovement;
  AttackerData kind;
};

}  // namespace redoubt::testing
