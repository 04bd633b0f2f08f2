/*
 * Checks how command-line words become run options, and how headless runs act on those options.
 * The parsing tests pass argument lists to ParseCommandLine and examine the returned ParseResult:
 * an accepted line is judged by its options, a refused one by a fragment of its error text. The
 * runner tests start real games on a fake clock, one through HeadlessGame with parsed options and
 * the others through RunHeadless with Options filled in by hand. They judge a run by its exit
 * code, log or stderr text and the save file, each using a scratch folder for its data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AutoplayStrategy.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptedPlayer.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

// One refused command line. The error is only a fragment that must occur somewhere in the real
// message, so a row can pin the part that matters, such as the quoted bad value, without repeating
// the whole sentence.
struct BadCase {
  std::vector<std::string> arguments;
  std::string error;
};

TEST(CommandLine, RejectsBadFlagsWithAMessageNamingThem) {
  // Rows add valid companions such as --seconds 5 so that just the flag under test can cause the
  // refusal. The values sit close to the rules: 4294967296 is 2^32, one more than a 32-bit
  // unsigned seed can hold, 1000000.5 is half a second over the limit, and 31/02/2027 has the
  // right layout but names a day that does not exist.
  const std::vector<BadCase> cases = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--headless"}, "--headless needs --seconds N"},
      {{"--headless", "--seconds"}, "missing value after --seconds"},
      {{"--headless", "--seconds", "ten"}, "--seconds needs a number of seconds of 0 or more, not \"ten\""},
      {{"--headless", "--seconds", "-1"}, "not \"-1\""},
      {{"--headless", "--seconds", "nan"}, "not \"nan\""},
      {{"--headless", "--seconds", "5", "--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--headless", "--seconds", "5", "--seed", "-3"}, "--seed needs a whole number"},
      {{"--headless", "--seconds", "5", "--data-dir", ""}, "--data-dir needs a folder"},
      {{"--font-dir", ""}, "--font-dir needs a folder"},
      {{"--seconds", "5"}, "--seconds is only for --headless and --screenshot runs"},
      // Beyond the limit the frame count would overflow, or the run would never end.
      {{"--headless", "--seconds", "1e300"}, "--seconds allows at most 1000000 seconds"},
      {{"--headless", "--seconds", "1e18"}, "not \"1e18\""},
      {{"--headless", "--seconds", "1e15"}, "--seconds allows at most 1000000 seconds"},
      {{"--headless", "--seconds", "1000000.5"}, "--seconds allows at most 1000000 seconds"},
      {{"--headless", "--seconds", "5", "--start-time", "2027-01-01"}, "--start-time needs a date and time"},
      {{"--headless", "--seconds", "5", "--start-time", "31/02/2027 12:00:00+00:00"}, "--start-time needs"},
      {{"--screenshot", "a.png", "--seconds", "5", "--start-time", "01/01/2027 12:00:00+00:00"},
       "--start-time is only for --headless runs"},
  };
  for (const BadCase& c : cases) {
    // The parser reports failure through the result, so one loop can walk the whole table and a
    // failing row does not stop the rows after it.
    const ParseResult result = ParseCommandLine(c.arguments);
    EXPECT_FALSE(result.Ok()) << c.error;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

TEST(CommandLine, ReadsAHeadlessRun) {
  // 4294967295 is 2^32 - 1, the largest seed accepted, and partner to the refused 4294967296
  // above. The half in 130.5 shows that fractions of a second survive parsing.
  const ParseResult result =
      ParseCommandLine({"--headless", "--seconds", "130.5", "--seed", "4294967295", "--data-dir", "/tmp/save"});
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_TRUE(result.options.headless);
  EXPECT_DOUBLE_EQ(result.options.seconds, 130.5);
  EXPECT_EQ(result.options.seed, 4294967295u);
  EXPECT_EQ(result.options.dataDirectory, "/tmp/save");
  EXPECT_EQ(ParseCommandLine({"--font-dir", "/opt/fonts"}).options.fontDirectory, "/opt/fonts");
  EXPECT_TRUE(ParseCommandLine({"--version"}).options.showVersion);
  // The limit itself is allowed: 1000000 passes here while 1000000.5 is refused above.
  EXPECT_TRUE(ParseCommandLine({"--headless", "--seconds", "1000000"}).Ok());
  const ParseResult started =
      ParseCommandLine({"--headless", "--seconds", "5", "--start-time", "01/01/2027 12:00:00+01:00"});
  ASSERT_TRUE(started.Ok()) << started.error;
  // Dereferencing an empty optional is undefined behaviour, so the test must stop here if no start
  // time was stored.
  ASSERT_TRUE(started.options.startTime.has_value());
  // The offset is given in minutes, so +01:00 becomes 60 and noon local time is 11:00 UTC.
  // Ignoring the offset would give a different moment.
  EXPECT_EQ(*started.options.startTime, DateTime::FromLocal({2027, 1, 1, 12, 0, 0, 0}, 60));
  EXPECT_NE(UsageText().find("at most 1000000"), std::string::npos) << "--help states the limit";
}

// A scripted run ends with its script, so --seconds is its own choice there, while a plain
// screenshot still needs it.
TEST(CommandLine, ReadsAScriptedWindowRunAndItsCompanions) {
  const ParseResult alone = ParseCommandLine({"--input", "play.txt"});
  ASSERT_TRUE(alone.Ok()) << alone.error;
  EXPECT_EQ(alone.options.inputScriptPath, "play.txt");
  // Zero is a valid number of seconds, so the value alone could not tell "not given" from
  // "--seconds 0"; this flag keeps the two apart.
  EXPECT_FALSE(alone.options.secondsGiven);

  const ParseResult all =
      ParseCommandLine({"--input", "play.txt", "--seconds", "30", "--autoplay", "--screenshot", "end.png"});
  ASSERT_TRUE(all.Ok()) << all.error;
  EXPECT_TRUE(all.options.secondsGiven);
  EXPECT_DOUBLE_EQ(all.options.seconds, 30.0);
  EXPECT_EQ(all.options.screenshotPath, "end.png");

  // The last two rows are flags accepted above beside --input. Alone they fail: a screenshot has
  // no script to end its run, and --autoplay has no run of a kind it may join.
  const std::vector<BadCase> cases = {
      {{"--input"}, "missing value after --input"},
      {{"--input", ""}, "--input needs a file"},
      {{"--input", "play.txt", "--headless", "--seconds", "5"}, "--input drives the window game; leave out --headless"},
      {{"--screenshot", "end.png"}, "--screenshot needs --seconds N"},
      {{"--autoplay"}, "--autoplay is only for --headless and --screenshot runs (and --input scripts)"},
  };
  for (const BadCase& c : cases) {
    const ParseResult result = ParseCommandLine(c.arguments);
    EXPECT_FALSE(result.Ok()) << c.error;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
  EXPECT_NE(UsageText().find("--input FILE"), std::string::npos);
}

// The player's own window run can be recorded; a strategy's name may follow --autoplay.
TEST(CommandLine, ReadsARecordingAndTheScriptedPlayersStrategy) {
  const ParseResult recorded = ParseCommandLine({"--record", "bug.txt", "--seed", "9"});
  ASSERT_TRUE(recorded.Ok()) << recorded.error;
  EXPECT_EQ(recorded.options.recordPath, "bug.txt");

  // An accepted command line and the strategy name it must yield, including the default when no
  // name is given.
  struct Strategy {
    std::vector<std::string> arguments;
    std::string strategy;
  };
  // The name after --autoplay is optional, so the parser must decide whether the next word belongs
  // to it. In "--autoplay --seconds 5" the next word is another option, so the strategy stays
  // "cheapest" and --seconds still gets its 5.
  for (const Strategy& c : std::vector<Strategy>{
           {{"--headless", "--seconds", "5", "--autoplay"}, "cheapest"},
           {{"--headless", "--seconds", "5", "--autoplay", "cheapest"}, "cheapest"},
           {{"--headless", "--autoplay", "--seconds", "5"}, "cheapest"},
           {{"--headless", "--seconds", "5", "--autoplay", "cheapest", "--seed", "2"}, "cheapest"},
           {{"--headless", "--seconds", "5", "--autoplay", "value"}, "value"},
           {{"--headless", "--autoplay", "saver", "--seconds", "5"}, "saver"},
       }) {
    const ParseResult result = ParseCommandLine(c.arguments);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_TRUE(result.options.autoplay);
    EXPECT_EQ(result.options.autoplayStrategy, c.strategy);
  }

  const std::vector<BadCase> cases = {
      {{"--record"}, "missing value after --record"},
      {{"--record", ""}, "--record needs a file"},
      {{"--record", "bug.txt", "--headless", "--seconds", "5"}, "--record records the window game a player plays"},
      {{"--record", "bug.txt", "--input", "play.txt"}, "leave out --headless, --screenshot and --input"},
      {{"--record", "bug.txt", "--screenshot", "a.png", "--seconds", "1"}, "--record records the window game"},
      {{"--headless", "--seconds", "5", "--autoplay", "richest"},
       "--autoplay knows the strategies cheapest, value, saver, not \"richest\""},
  };
  for (const BadCase& c : cases) {
    const ParseResult result = ParseCommandLine(c.arguments);
    EXPECT_FALSE(result.Ok()) << c.error;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
  EXPECT_NE(UsageText().find("--record FILE"), std::string::npos);
  EXPECT_NE(UsageText().find("--autoplay [NAME]"), std::string::npos);
}

// The name on the command line is the strategy the scripted player of the run plays by.
TEST(HeadlessRunner, TheScriptedPlayerPlaysByTheStrategyTheCommandLineNames) {
  // Declared first, so it is destroyed last, after the games and folders of the loop are gone.
  const testing::EngineStateReset engineState;
  for (const char* name : {"cheapest", "value", "saver"}) {
    SCOPED_TRACE(name);
    // Built anew on each pass, so a save left by one strategy's game is not loaded by the next.
    const testing::ScratchFolder scratch;
    ParseResult parsed =
        ParseCommandLine({"--headless", "--seconds", "1", "--seed", "1", "--autoplay", name, "--data-dir", scratch.String()});
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const FakeClock clock;
    // Must exist before Start, since the strategy message checked below is logged by then. It also
    // outlives the game, which is declared after it.
    LogCapture log;
    HeadlessGame game(parsed.options, clock);
    ASSERT_TRUE(game.Start());
    ASSERT_NE(game.Player(), nullptr);
    // Wrapping the expected name in a string_view makes this compare characters, not the addresses
    // of two strings.
    EXPECT_EQ(game.Player()->Strategy().Name(), std::string_view(name));
    EXPECT_TRUE(log.Contains(std::string("Scripted player spends by the strategy ") + name + "."));
  }
}

// Runs built without the command line (tests, tools) meet the same limit.
TEST(HeadlessRunner, RefusesASpanOfGameTimeBeyondTheLimitBeforeStarting) {
  const testing::EngineStateReset engineState;
  const testing::ScratchFolder scratch;
  // A subfolder the test itself never creates, handed to the run as its data folder.
  const std::string folder = (scratch / "data").string();
  const FakeClock clock;
  // NaN needs its own case because each ordered comparison with it is false: a check written only
  // as "below 0 or above the limit" would let it through.
  for (const double seconds : {1e18, 1e300, -1.0, std::nan("")}) {
    Options options;
    options.headless = true;
    options.seconds = seconds;
    options.dataDirectory = folder;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunHeadless(options, clock), 2) << seconds;
    // Fetching the text also ends the capture, so it has to happen once per pass before the next
    // pass starts a new one.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("a headless run plays from 0 to 1000000 seconds"),
              std::string::npos);
    // A run that had started and quit would have saved here, so the missing file shows the refusal
    // came first.
    EXPECT_FALSE(std::filesystem::exists(folder + "/saveData.txt"));
  }
}

// An empty data folder starts a new game, which the quit saves.
TEST(HeadlessRunner, RunsANewGameOnAnEmptyFolderAndEndsCleanly) {
  const testing::EngineStateReset engineState;
  const testing::ScratchFolder scratch;
  Options options;
  options.headless = true;
  options.seconds = 2.0;
  options.seed = 1;
  options.dataDirectory = scratch.String();
  const FakeClock clock;
  // Capturing has to begin before RunHeadless, which plays the whole game, start to quit, within
  // one call.
  LogCapture log;
  EXPECT_EQ(RunHeadless(options, clock), 0);
  EXPECT_TRUE(log.Contains("Raising OnNewGameStarted."));
  // Together with the line above, this proves the new-game path was taken and not a load that
  // happened to succeed.
  EXPECT_FALSE(log.Contains("Loading the saved game."));
  EXPECT_TRUE(std::filesystem::exists(scratch / "saveData.txt"));
}

}  // namespace
}  // namespace redoubt
