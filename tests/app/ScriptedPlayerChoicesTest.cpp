// The program's own player choosing what to do: which loot item it taps next, which research it
// starts, and which number lands in which column of its report.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchData.h"

namespace redoubt {
namespace {

// Every place the pointer went down, frame by frame.
class TapRecorder : public Component {
 public:
  explicit TapRecorder(const Input& input) : input(input) {}
  std::vector<Vector2> taps;

 protected:
  // A frame in which the pointer is not newly down adds nothing, so the length of taps is the
  // number of taps and its order is theirs in time.
  void Update(float) override {
    if (input.pointerWentDown) taps.push_back(input.pointerWorldPosition);
  }

 private:
  const Input& input;
};

// Cuts at every comma, with no quoting. An empty field in the middle is kept, so "a,,b" gives
// three, but nothing follows a trailing comma: "a,b," gives two and an empty line none.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

class ScriptedPlayerChoices : public ::testing::Test {
 protected:
  ScriptedPlayerChoices() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    recorder = &scene.CreateObject("Loot Pickup").AddComponent<TapRecorder>(input);
    // The currencies point at the fixture's own variables, so a test sets a balance by writing
    // resourcesHeld or moneyHeld.
    resources.value = &resourcesHeld;
    money.value = &moneyHeld;
    queued = EventListener::FromCallable([this](const EventParam& p) {
      if (auto* item = p.GetAsset<ResearchData>(0)) started.push_back(item->Name());
    });
    EventManager::StartListening(Event::OnResearchQueued, queued);
  }
  // The callback holds the fixture's address, so it is taken off while the members it writes to
  // still exist.
  ~ScriptedPlayerChoices() override { EventManager::StopListening(Event::OnResearchQueued, queued); }

  // The definition takes the research items present at this call; one added later is not in it, so
  // AddResearch comes first.
  ScriptedPlayer& AddPlayer() {
    ScriptedPlayer::Definition definition;
    definition.input = &input;
    definition.currentWave = &wave;
    definition.redoubtHealth = &health;
    definition.money = &money;
    definition.redoubtLevel = &level;
    definition.moneyCollected = &moneyCollected;
    for (auto& item : research) definition.research.push_back(item.get());
    return scene.CreateObject("Scripted Player").AddComponent<ScriptedPlayer>(definition);
  }

  // Each item sits behind its own pointer, so the reference returned and the addresses AddPlayer
  // hands out stay valid when the list grows. They end when research is cleared.
  ResearchData& AddResearch(const std::string& name, int baseCost, bool running) {
    auto& item = *research.emplace_back(std::make_unique<ResearchData>(name));
    item.label = name;
    item.currency = &resources;
    item.baseCost = baseCost;
    item.researchInProgress = running;
    if (running) item.numResearchQueued = 1;
    return item;
  }

  // Tag and position are set before the event goes out, so a listener that reads them at once
  // finds the item complete.
  void DropLoot(Vector3 at) {
    SceneObject& item = scene.CreateObject("Money Loot");
    item.SetTag("Drop");
    item.SetPosition(at);
    EventManager::TriggerEvent(Event::OnLootDropped, EventParam(EventValue{&item}));
  }

  Scene scene;
  Input input;
  TapRecorder* recorder = nullptr;
  DoubleVariable resourcesHeld{"researchResourceAmount"};
  CurrencyData resources{"Research Resource"};
  DoubleVariable moneyHeld{"moneyAmount"};
  DoubleVariable moneyCollected{"Money Collected"};
  CurrencyData money{"Money"};
  IntVariable wave{"currentWave"};
  IntVariable health{"redoubtHealth"};
  IntVariable level{"redoubtLevel"};
  std::vector<std::unique_ptr<ResearchData>> research;
  EventListener queued;
  std::vector<std::string> started;
};

// Three items nobody picks up: a tap goes down every other frame (the finger lifts in between)
// and each goes to the next item round, so none holds up the others.
TEST_F(ScriptedPlayerChoices, TapsGoRoundTheItemsOnTheField) {
  AddPlayer();
  DropLoot({1.0f, 0.0f, 0.0f});
  DropLoot({2.0f, 0.0f, 0.0f});
  DropLoot({3.0f, 0.0f, 0.0f});
  // A tap every other frame makes six in twelve frames, two full rounds of three items. The x
  // coordinate alone tells which item was hit.
  for (int i = 0; i < 12; ++i) scene.RunFrame(1.0f / 60.0f);
  std::vector<float> tapped;
  for (const Vector2& at : recorder->taps) tapped.push_back(at.x);
  EXPECT_EQ(tapped, (std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f, 2.0f, 3.0f}));
}

TEST_F(ScriptedPlayerChoices, StartsTheCheapestResearchThatIsNotRunningAlready) {
  struct Case {
    const char* what;
    bool cheapRunning;
    bool dearRunning;
    double held;
    std::vector<std::string> started;
  };
  // Holding 20 pays for either cost, 3 or 8, so there only the running state decides; it would pay
  // for both, yet one call starts just one. Holding 7 pays for the cheap item, which is running,
  // but not for the dear one, so nothing starts.
  for (const Case& c : {Case{"both idle", false, false, 20.0, {"cheap"}},
                        Case{"the cheap one running", true, false, 20.0, {"dear"}},
                        Case{"both running", true, true, 20.0, {}},
                        Case{"the dear one unaffordable", true, false, 7.0, {}}}) {
    SCOPED_TRACE(c.what);
    research.clear();
    started.clear();
    AddResearch("cheap", 3, c.cheapRunning);
    AddResearch("dear", 8, c.dearRunning);
    resourcesHeld.RuntimeValue = c.held;
    ScriptedPlayer& player = AddPlayer();
    // No frame runs between the call and the check of the list, so the queued event has to arrive
    // within StartResearch itself.
    EXPECT_EQ(player.StartResearch(), !c.started.empty());
    EXPECT_EQ(started, c.started);
    // The player's definition holds plain pointers to the items, so it is destroyed before the
    // next case clears them.
    scene.Destroy(player.Object());
    scene.RunFrame(1.0f / 60.0f);
  }
}

TEST_F(ScriptedPlayerChoices, EachReportColumnHoldsTheValueItsHeaderNames) {
  // The values all differ, so two swapped columns cannot pass unnoticed.
  wave.RuntimeValue = 17;
  health.RuntimeValue = 640;
  moneyHeld.RuntimeValue = 12345.0;
  moneyCollected.RuntimeValue = 67890.0;
  level.RuntimeValue = 9;
  ScriptedPlayer& player = AddPlayer();
  const std::vector<std::string> header = Split(ScriptedPlayer::reportHeader);
  const std::vector<std::string> row = Split(player.ReportRow(120.0));
  // The loop below indexes the row by the header's positions, so unequal lengths must end the test
  // here.
  ASSERT_EQ(row.size(), header.size());
  std::map<std::string, std::string> column;
  for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = row[i];
  // Looking up a name the header lacks gives an empty string, which fails the comparison.
  EXPECT_EQ(column["time"], "120");
  EXPECT_EQ(column["wave"], "17");
  EXPECT_EQ(column["money"], "12345");
  EXPECT_EQ(column["redoubtHealth"], "640");
  EXPECT_EQ(column["redoubtLevel"], "9");
  EXPECT_EQ(column["kills"], "0");
  EXPECT_EQ(column["moneyCollected"], "67890");
}

}  // namespace
}  // namespace redoubt
