// What a run tells the shell: a run that could not write a file it was asked to ends with exit
// code 1 and one line naming the file; a run that did what it was asked ends with 0 and no error;
// a span of game time the command line refuses names the limit it broke.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ReadFile.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

TEST(SecondsOnTheCommandLine, ASpanBeyondTheLimitNamesTheLimitHoweverLargeItIs) {
  struct Case {
    const char* seconds;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {"1000000", nullptr},
      {"0", nullptr},
      {"1000000.5", "--seconds allows at most 1000000 seconds"},
      // Beyond any double: still a span above the limit, not a negative one.
      {"1e400", "--seconds allows at most 1000000 seconds (about 11.6 days of game time), not \"1e400\""},
      {"1E+309", "--seconds allows at most 1000000 seconds"},
      {"179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       "--seconds allows at most 1000000 seconds"},
      {"-1e400", "--seconds needs a number of seconds of 0 or more"},
      {"-1", "--seconds needs a number of seconds of 0 or more"},
      {"soon", "--seconds needs a number of seconds of 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const ParseResult parsed = ParseCommandLine({"--headless", "--seconds", c.seconds});
    if (!c.error) {
      EXPECT_TRUE(parsed.Ok()) << parsed.error;
      continue;
    }
    EXPECT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

// The real game, headless, in a data folder of its own.
class RunExitCode : public ::testing::Test {
 protected:
  RunExitCode() : folder(scratch.Path()) {
    // The program claims (and makes) its data folder before a run starts.
    fs::create_directories(folder / "data");
    options.headless = true;
    options.seed = 5;
    options.dataDirectory = (folder / "data").string();
  }

  static std::vector<std::string> Errors(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const LogLine& line : log.Lines()) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }

  redoubt::testing::ScratchFolder scratch;
  fs::path folder;
  Options options;
  FakeClock clock;
};

TEST_F(RunExitCode, ARunOfNoSecondsStartsTheGameAndEndsWithoutAnErrorOrASave) {
  options.seconds = 0.0;
  LogCapture log;
  EXPECT_EQ(RunHeadless(options, clock), 0);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  EXPECT_TRUE(log.Contains("Headless run finished after 0 frames."));
  EXPECT_FALSE(fs::exists(folder / "data" / "saveData.txt")) << "nothing was loaded, so nothing is saved";
}

TEST_F(RunExitCode, AReportThatCannotBeWrittenEndsTheRunWithOneLineNamingItAndExitCodeOne) {
  // A folder that is not there, and a disk that is full (every flush fails).
  const std::string reports[] = {(folder / "no such folder" / "run.csv").string(), "/dev/full"};
  for (const std::string& report : reports) {
    SCOPED_TRACE(report);
    if (report == "/dev/full" && !fs::exists(report)) continue;
    options.seconds = 2.0;
    options.reportPath = report;
    LogCapture log;
    EXPECT_EQ(RunHeadless(options, clock), 1);
    int naming = 0;
    for (const LogLine& line : log.Lines()) naming += line.text.find(report) != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1);
    EXPECT_TRUE(log.Contains("The report " + report + " cannot be written"));
    EXPECT_TRUE(fs::exists(folder / "data" / "saveData.txt")) << "the run itself went on to its quit save";
  }
}

TEST_F(RunExitCode, AReportThatIsWrittenEndsTheRunWithExitCodeZero) {
  options.seconds = 61.0;
  options.reportPath = (folder / "run.csv").string();
  LogCapture log;
  EXPECT_EQ(RunHeadless(options, clock), 0);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  const std::string report = redoubt::testing::ReadFile(folder / "run.csv");
  // The header and the row of the first game minute.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
}

TEST_F(RunExitCode, AScreenshotRunOfNoSecondsWritesThePictureWithoutAnError) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  options.headless = false;
  options.seconds = 0.0;
  options.screenshotPath = (folder / "shot.png").string();
  LogCapture log;
  const int code = RunScreenshot(options, clock);
  if (code == 1 && !fs::exists(*options.screenshotPath) && log.Contains("window")) {
    GTEST_SKIP() << "no window can open here";
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(*options.screenshotPath));
}

}  // namespace
}  // namespace redoubt
