// Every sender of the events named in core/EventPayloads.h against the entry its listeners read by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerFloatingTextBehavior.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "battle/redoubt/RedoubtVisualsBehavior.h"
#include "battle/redoubt/RedoubtShieldController.h"
#include "battle/weapons/ProjectileController.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {
namespace {


// What one dispatched text held, as read through the typed readers. A reader hands back null when
// the box holds another type, so a field still at its default here, such as a delay of -1, marks a
// position that could not be read.
struct Heard {
  bool fits = false;
  std::string text;
  FloatingTextType kind = FloatingTextType::None;
  float delay = -1.0f;
  SceneObject* anchor = nullptr;
};

TEST(FloatingTextPayload, EverySenderBoxesEachPositionAsTheEntrySays) {
  using namespace FloatingTextPayload;
  // The shared generator starts from a fixed seed before the first sender runs, so whatever the
  // senders draw from it is the same in each run.
  Random::Shared().Seed(5);
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  std::vector<Heard> heard;
  EventListener listener = EventListener::FromCallable([&](const EventParam& p) {
    // The values are copied out of the payload because the checks run only after the last sender
    // is done.
    Heard h;
    h.fits = Entry::Fits(p);
    if (const auto* text = Text::Read(p)) h.text = *text;
    if (const auto* kind = Kind::Read(p)) h.kind = *kind;
    if (const auto* delay = Delay::Read(p)) h.delay = *delay;
    if (const auto* anchor = Anchor::Read(p)) h.anchor = *anchor;
    heard.push_back(h);
  });
  EventManager::StartListening(Event::OnFloatingTextDispatched, listener);

  // The order of the calls from here on fixes the indices used in the checks: 0 to 2 come from the
  // attacker, 3 from the projectile, 4 from the Redoubt, 5 from the shield and 6 from the loot.
  SceneObject& attacker = scene.CreateObject("Grunt");
  auto& attackerTexts = attacker.AddComponent<AttackerFloatingTextBehavior>();
  Damage hit;
  hit.damage = 12.0;
  attackerTexts.SpawnFloatingDamageText(12.0, hit);
  attackerTexts.SpawnFloatingStatusText("Immune");
  attackerTexts.SpawnFloatingExperienceText(3.0f);

  SceneObject& shot = scene.CreateObject("Projectile");
  shot.AddComponent<ProjectileFloatingTextComponent>().ShowMiss();

  SceneObject& redoubt = scene.CreateObject("Redoubt");
  redoubt.AddComponent<RedoubtVisualsBehavior>().SpawnFloatingText(hit);
  SceneObject& shieldObject = scene.CreateObject("Shield", &redoubt);
  shieldObject.AddComponent<RedoubtShieldController>().DispatchFloatingMessage(4);

  IntVariable wave{"currentWave"};
  FloatVariable goldRush{"goldRush"};
  BoolVariable doubleResources{"doubleResources"};
  SceneObject& coinIcon = scene.CreateObject("Coin Icon");
  CurrencyData money;
  ItemData item;
  item.value = &money;
  AttackerData kind;
  kind.moneyDrop = 2.0;
  SceneObject& loot = scene.CreateObject("Money Loot");
  auto& pickup = loot.AddComponent<PickupController>(PickupController::Definition{
      .coinIconOnUi = &coinIcon, .currentWave = &wave, .currentGoldRushDropIncrease = &goldRush,
      .doubleResources = &doubleResources});
  // Initialize has to come before PickUp, since it hands the loot the item and the attacker kind
  // that its worth is taken from.
  pickup.Initialize(&item, &kind, {});
  pickup.PickUp();

  // The listener writes to a local by reference, so it is taken off the bus before the first
  // ASSERT, which can leave the test early.
  EventManager::StopListening(Event::OnFloatingTextDispatched, listener);
  ASSERT_EQ(heard.size(), 7u);
  const std::vector<std::string> texts = {"12", "Immune", "3 EXP", "Miss", "12", "4"};
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_TRUE(heard[i].fits) << "sender " << i << ": " << heard[i].text;
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(heard[i].text, texts[i]) << i;
  // The loot's text is checked by its plus sign alone, which is why the list above has six texts
  // for seven events.
  EXPECT_EQ(heard[6].text.substr(0, 1), "+");
  EXPECT_EQ(heard[0].kind, FloatingTextType::Damage);
  EXPECT_EQ(heard[2].kind, FloatingTextType::Experience);
  EXPECT_EQ(heard[5].kind, FloatingTextType::Damage);
  EXPECT_EQ(heard[6].kind, FloatingTextType::Pickup);
  EXPECT_FLOAT_EQ(heard[5].delay, 0.25f);
  EXPECT_EQ(heard[3].anchor, &shot);
  EXPECT_EQ(heard[4].anchor, &redoubt);
  EXPECT_EQ(heard[6].anchor, &loot);
}

// A payload that boxes a position with another type than its entry says, or has one element
// too many or too few, does not fit.
TEST(FloatingTextPayload, APositionBoxedWithAnotherTypeOrAMissingOneDoesNotFit) {
  using namespace FloatingTextPayload;
  // The payload fits as Make builds it; from here one position at a time is changed, so that a
  // failed fit can be traced to that position.
  EventParam payload = Make(nullptr);
  EXPECT_TRUE(Entry::Fits(payload));
  Icon::Write(payload, nullptr);
  EXPECT_TRUE(Entry::Fits(payload));
  // Set takes an index and boxes whatever type it is given, so it can put a wrong type where the
  // typed Write would convert the value to the entry's own.
  payload.Set(Delay::index, 0.1);  // a double where a float belongs
  EXPECT_FALSE(Entry::Fits(payload));
  EXPECT_EQ(Delay::Read(payload), nullptr);
  // With a float back in the delay's place, the empty text below is the one thing left that does
  // not fit.
  Delay::Write(payload, 0.1f);
  payload.Set(Text::index, std::monostate{});  // only the icon may be left empty
  EXPECT_FALSE(Entry::Fits(payload));
  // This copies the list of boxes out of a fresh payload, so shortening it leaves the changes made
  // above out of the picture.
  std::vector<EventValue> oneShort = *Make(nullptr).parameters;
  oneShort.pop_back();
  EXPECT_FALSE(Entry::Fits(EventParam(oneShort)));
  std::vector<EventValue> oneMore = *Make(nullptr).parameters;
  oneMore.push_back(0.0f);
  EXPECT_FALSE(Entry::Fits(EventParam(oneMore)));
  EXPECT_FALSE(Entry::Fits(EventParam()));
}

// The Redoubt's health and the shield's charge, each with its maximum, as their one sender boxes
// them.
TEST(RedoubtValuePayloads, TheHealthAndTheShieldChargeAreBoxedAsTheirEntriesSay) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  std::vector<std::string> heard;
  EventListener health = EventListener::FromCallable([&](const EventParam& p) {
    const auto* value = RedoubtHealthPayload::Health::Read(p);
    const auto* maximum = RedoubtHealthPayload::MaxHealth::Read(p);
    // The fit and both pointers are tested before the values are read, so a bad payload turns into
    // a line of text instead of a null dereference. The loop at the end looks for that text.
    heard.push_back(RedoubtHealthPayload::Entry::Fits(p) && value && maximum
                        ? "health " + std::to_string(*value) + "/" + std::to_string(*maximum)
                        : "health does not fit");
  });
  EventListener charge = EventListener::FromCallable([&](const EventParam& p) {
    const auto* value = ShieldChargePayload::Charge::Read(p);
    const auto* maximum = ShieldChargePayload::MaxCharge::Read(p);
    heard.push_back(ShieldChargePayload::Entry::Fits(p) && value && maximum
                        ? "shield " + std::to_string(*value) + "/" + std::to_string(*maximum)
                        : "shield does not fit");
  });
  EventManager::StartListening(Event::OnRedoubtHealthChanged, health);
  EventManager::StartListening(Event::OnRedoubtShieldChargeChanged, charge);

  IntVariable healthValue{"redoubtHealth"};
  IntVariable maxHealth{"redoubtMaxHealth"};
  // The maximum is set before the health changes because it travels in the same payload; 75 of 120
  // must arrive as "health 75/120".
  maxHealth.RuntimeValue = 120;
  SceneObject& redoubt = scene.CreateObject("Redoubt");
  redoubt.AddComponent<RedoubtHealthBehavior>(
                 RedoubtHealthBehavior::Definition{.health = &healthValue, .maxHealth = &maxHealth})
      .Health(75);
  IntVariable shieldValue{"redoubtShieldCapacity"};
  IntVariable maxShield{"redoubtMaxShieldCapacity"};
  maxShield.RuntimeValue = 30;
  RedoubtShieldController::Definition shield;
  shield.shieldCapacity = &shieldValue;
  shield.maxShieldCapacity = &maxShield;
  // The health was set first and the charge last, so the health line is expected at the front of
  // the list and the shield line at its back.
  scene.CreateObject("Shield", &redoubt).AddComponent<RedoubtShieldController>(shield).Shield(12);

  EventManager::StopListening(Event::OnRedoubtHealthChanged, health);
  EventManager::StopListening(Event::OnRedoubtShieldChargeChanged, charge);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "health 75/120");
  EXPECT_EQ(heard.back(), "shield 12/30");
  // The two checks above pin the first and the last event; this one also covers whatever was sent
  // between them.
  for (const std::string& line : heard) EXPECT_EQ(line.find("does not fit"), std::string::npos) << line;
}

}  // namespace
}  // namespace redoubt
