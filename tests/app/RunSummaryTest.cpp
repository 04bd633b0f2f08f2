/*
 * Checks the CSV of runs that is kept beside a report: how its path is derived, which rows come
 * out of a hand-made series of frames, and what a whole headless run leaves there. The hand-made
 * frames go in through the shared variables of the loaded content store: a test sets their values,
 * calls Observe with the time, and ends the last row with Finish before it compares the file as
 * text.
 */
#include "app/RunSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/HeadlessRunner.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyData.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ReadFile.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

TEST(RunsFile, LiesBesideTheReport) {
  EXPECT_EQ(RunsFileFor("runs/seed1.csv"), fs::path("runs/seed1.runs.csv"));
  EXPECT_EQ(RunsFileFor("report"), fs::path("report.runs.csv"));
  // Only a dot in the file name starts an extension; the one in the folder name is left alone.
  EXPECT_EQ(RunsFileFor("a.b/report"), fs::path("a.b/report.runs.csv"));
}

class RunSummaryTest : public ::testing::Test {
 protected:
  testing::EngineStateReset engineState;

  // A failed load stops the test before its body dereferences what Find returns.
  void SetUp() override { ASSERT_TRUE(content.Load(DefaultContentFolder()).Ok()); }

  IntVariable& Int(const char* name) { return *content.store.Find<IntVariable>(name); }
  DoubleVariable& Double(const char* name) { return *content.store.Find<DoubleVariable>(name); }
  DoubleVariable& Medals() { return *content.store.Find<CurrencyData>("Prestige Medals")->Value(); }

  GameContent content;
  testing::ScratchFolder scratch;
  // Initialised from scratch, so it has to be declared after it.
  const fs::path path = scratch.Path() / "run.runs.csv";
};

// The first row ends at 3.5, where the falls go from 2 to 3: it counts one fall, not the three of
// the loaded game. The second keeps wave 4 although its last frame shows 2, and its money is a
// running total, 160 + 45 = 205.
TEST_F(RunSummaryTest, EachFallEndsARowWithTheHighestWaveOfItsRunAndTheLastRowComesAtTheEnd) {
  struct Frame {
    double seconds;
    int wave;
    int falls;
    double medals;
    double medalsCollected;
    double moneyCollected;
  };
  // A loaded game that fell twice before; its statistic of money starts again after the fall.
  const std::vector<Frame> frames = {
      {1.0, 3, 2, 0.0, 0.0, 10.0},  {2.0, 6, 2, 0.0, 0.0, 110.0}, {3.0, 7, 2, 0.0, 0.0, 160.0},
      // The reset: the falls go up as the wave goes back to the start.
      {3.5, 1, 3, 5.0, 0.0, 160.0}, {4.0, 4, 3, 5.0, 5.0, 20.0},  {5.0, 2, 3, 1.0, 5.0, 45.0},
  };
  {
    RunSummary summary(content.store, path);
    for (const Frame& f : frames) {
      Int("currentWave").RuntimeValue = f.wave;
      Int("prestigedTimes").RuntimeValue = f.falls;
      Medals().RuntimeValue = f.medals;
      Double("Prestige Medals Collected").RuntimeValue = f.medalsCollected;
      Double("Money Collected").RuntimeValue = f.moneyCollected;
      summary.Observe(f.seconds);
    }
    summary.Finish(6.0);
    // A second Finish adds no row and leaves the end at 6.000.
    summary.Finish(7.0);
    EXPECT_FALSE(summary.Failed());
  }
  // Money: 10 + 100 + 50 in the first run (the first frame counts from nothing), then 20 + 25.
  EXPECT_EQ(testing::ReadFile(path),
            std::string(RunSummary::header) +
                "\n"
                "1,0.000,3.500,7,1,5,0,160\n"
                "2,3.500,6.000,4,0,1,5,205\n");
}

TEST_F(RunSummaryTest, AHeadlessRunWithAReportWritesItsRunsBesideIt) {
  LogCapture quiet;
  Options options;
  options.headless = true;
  options.seconds = 30.0;
  options.seed = 1;
  options.autoplay = true;
  options.dataDirectory = (scratch.Path() / "data").string();
  options.reportPath = (scratch.Path() / "report.csv").string();
  FakeClock clock;
  ASSERT_EQ(RunHeadless(options, clock), 0);
  const std::string runs = testing::ReadFile(scratch.Path() / "report.runs.csv");
  // Searching back from position 0 matches only at the start, so the first row must span all 30
  // seconds.
  ASSERT_EQ(runs.rfind(std::string(RunSummary::header) + "\n1,0.000,30.000,", 0), 0u) << runs;
  EXPECT_NE(runs.find(",0,0,0,"), std::string::npos) << "no fall and no medals in the first half minute: " << runs;

  // A folder where the runs file would go: the report itself can be written.
  options.reportPath = (scratch.Path() / "second.csv").string();
  fs::create_directories(scratch.Path() / "second.runs.csv");
  EXPECT_EQ(RunHeadless(options, clock), 1) << "a runs file that cannot be written fails the run";
  EXPECT_FALSE(testing::ReadFile(scratch.Path() / "second.csv").empty());
}

}  // namespace
}  // namespace redoubt
