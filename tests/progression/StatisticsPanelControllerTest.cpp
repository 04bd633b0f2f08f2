/*
 * Opens a statistics panel over hand-made groups and compares the whole rich text it writes. Each
 * statistic points at a counter and carries a type that decides how the number is printed. Opening
 * the panel walks the groups in order, writes a heading and a line for each non-zero statistic,
 * and raises a window event that the fixture records. The tests change the counters between
 * openings to see the text rebuilt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"
#include "progression/statistics/StatisticsPanelController.h"

namespace redoubt {
namespace {

// Uses the counter's name as the label, so each printed line starts with that name. Only the
// address of the counter is kept, so the counter must outlive the statistic's use.
void Describe(StatisticsData& statistic, VariableBase& value, StatType type) {
  statistic.label = value.Name();
  statistic.stat = &value;
  statistic.statType = type;
}

class StatisticsPanelControllerTest : public ::testing::Test {
 protected:
  StatisticsPanelControllerTest() {
    Describe(wavesStat, waves, StatType::Integer);
    Describe(accuracyStat, accuracy, StatType::Float);
    Describe(damageStat, damage, StatType::Integer);
    Describe(timeStat, timePlayed, StatType::Duration);
    Describe(halfStat, half, StatType::Integer);
    Describe(idleStat, idleCount, StatType::Integer);
    combat.label = "Combat";
    combat.statistics = {&wavesStat, &accuracyStat, &damageStat, &timeStat, &halfStat};
    idle.label = "Idle";
    idle.statistics = {&idleStat};
    // Same heading as the first group: hiding it must not take the first group's heading away.
    combatAgain.label = "Combat";
    combatAgain.statistics = {&idleStat};
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    panelObject = &scene.CreateObject("Statistics Panel");
    Text& description = scene.CreateObject("Description", panelObject).AddComponent<Text>();
    panel = &panelObject->AddComponent<StatisticsPanelController>(StatisticsPanelController::Definition{
        .description = &description, .statisticsGroups = {&combat, &idle, &combatAgain}});
    // Keeps the object sent as the first parameter of each window event, so a test can check both
    // which panel opened and how often.
    EventManager::StartListening(Event::OnUiWindowOpened, EventListener::FromCallable([this](const EventParam& p) {
                                   opened.push_back(p.Get<SceneObject*>(0));
                                 }));
  }

  Scene scene;
  IntVariable waves{"Waves Completed"};
  FloatVariable accuracy{"Accuracy"};
  DoubleVariable damage{"Damage Done To Attackers"};
  DoubleVariable timePlayed{"Time Played Total"};
  DoubleVariable half{"Halves"};
  IntVariable idleCount{"Idle Count"};
  StatisticsData wavesStat, accuracyStat, damageStat, timeStat, halfStat, idleStat;
  StatisticsGroupData combat, idle, combatAgain;
  SceneObject* panelObject = nullptr;
  StatisticsPanelController* panel = nullptr;
  std::vector<SceneObject*> opened;
};

TEST_F(StatisticsPanelControllerTest, ListsNonZeroStatisticsByTypeUnderTheirGroupHeadings) {
  waves.RuntimeValue = 12;
  accuracy.RuntimeValue = 2.5f;
  damage.RuntimeValue = 1234.5;
  timePlayed.RuntimeValue = 3909.7;
  half.RuntimeValue = 2.5;
  panel->OpenPanel();

  // 1234.5 is shortened to 1.23K. 3909.7 seconds are 3600 + 5 * 60 + 9.7, printed as 01h 05m 09s
  // with the fraction dropped, and 2.5 as an integer gives 2, not 3. The idle counter is still 0,
  // so the two groups that hold it add nothing.
  const std::string expected =
      "<align=\"center\"><size=110%><b>Combat</b></size></align>\n"
      "Waves Completed: <color=yellow>12</color>\n"
      "Accuracy: <color=yellow>2.5</color>\n"
      "Damage Done To Attackers: <color=yellow>1.23K</color>\n"
      "Time Played Total: <color=yellow>01h 05m 09s</color>\n"
      "Halves: <color=yellow>2</color>\n";
  EXPECT_EQ(panel->description->GetText(), expected);
  EXPECT_EQ(opened, (std::vector<SceneObject*>{panelObject}));
}

TEST_F(StatisticsPanelControllerTest, ZeroValuesAreLeftOutAndEmptyGroupsLoseTheirHeading) {
  waves.RuntimeValue = 3;
  panel->OpenPanel();
  EXPECT_EQ(panel->description->GetText(),
            "<align=\"center\"><size=110%><b>Combat</b></size></align>\nWaves Completed: <color=yellow>3</color>\n");

  waves.RuntimeValue = 0;
  idleCount.RuntimeValue = 1;
  panel->OpenPanel();  // the text is rebuilt, not appended to
  // The first group is all zero now and vanishes with its heading. The idle counter is listed in
  // both remaining groups and is printed under each.
  EXPECT_EQ(panel->description->GetText(),
            "<align=\"center\"><size=110%><b>Idle</b></size></align>\nIdle Count: <color=yellow>1</color>\n"
            "<align=\"center\"><size=110%><b>Combat</b></size></align>\nIdle Count: <color=yellow>1</color>\n");

  idleCount.RuntimeValue = 0;
  panel->OpenPanel();
  EXPECT_EQ(panel->description->GetText(), "");
  // The window event is raised at every opening, also at the last one, which left the text empty.
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
}  // namespace redoubt
