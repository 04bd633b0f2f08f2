#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameStart.h"
#include "platform/FileStorage.h"
#include "tests/app/ReadFile.h"
#include "tests/ScratchFolder.h"

extern char** environ;

namespace redoubt {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// The program built beside this test program (build/<preset>/redoubt).
fs::path Program() {
  std::error_code code;
  return fs::read_symlink("/proc/self/exe", code).parent_path().parent_path() / "redoubt";
}

class DataFolderLockTest : public ::testing::Test {
 protected:
  DataFolderLockTest() {
    fs::create_directories(root);
  }

  // Starts the real program headless on the folder; its standard error goes to a file.
  // Its standard error goes to root/errorsFile; each game running at once needs a file of its own.
  pid_t Start(double seconds, const std::string& errorsFile = "stderr.txt") {
    std::vector<std::string> arguments = {Program().string(), "--headless", "--seconds", std::to_string(seconds),
                                          "--seed", "3", "--data-dir", folder.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (root / errorsFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
  }

  static int ExitCode(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  testing::ScratchFolder scratch;
  const fs::path root = scratch.Path();
  const fs::path folder = root / "data";
};

TEST_F(DataFolderLockTest, ASecondClaimInTheSameProcessNamesTheFolderAndTheHolder) {
  Options options;
  options.dataDirectory = folder.string();
  DataFolderLock first;
  ASSERT_TRUE(GameStart::ClaimDataFolder(options, first));

  std::stringstream errors;
  std::streambuf* const saved = std::cerr.rdbuf(errors.rdbuf());
  DataFolderLock second;
  const bool claimed = GameStart::ClaimDataFolder(options, second);
  std::cerr.rdbuf(saved);
  EXPECT_FALSE(claimed);
  EXPECT_NE(errors.str().find("the game is already running on the data folder " + folder.string() + " (process " +
                              std::to_string(::getpid()) + ")"),
            std::string::npos)
      << errors.str();
}

// The real program, started on a folder another game holds, refuses to start and writes
// nothing; once the holder lets go it runs and saves.
TEST_F(DataFolderLockTest, TheProgramRefusesAFolderAnotherGameHoldsAndRunsOnceItIsFree) {
  if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built at " << Program();
  DataFolderLock holder;
  ASSERT_EQ(holder.Claim(folder), DataFolderLock::Outcome::Claimed) << holder.Error();

  const pid_t refused = Start(1.0);
  ASSERT_GT(refused, 0);
  EXPECT_EQ(ExitCode(refused), 1);
  EXPECT_NE(ReadFile(root / "stderr.txt").find("already running on the data folder " + folder.string()),
            std::string::npos)
      << ReadFile(root / "stderr.txt");
  EXPECT_FALSE(fs::exists(folder / "saveData.txt"));
  EXPECT_FALSE(fs::exists(folder / "settings.txt"));

  holder.Release();
  const pid_t runs = Start(1.0);
  ASSERT_GT(runs, 0);
  EXPECT_EQ(ExitCode(runs), 0) << ReadFile(root / "stderr.txt");
  EXPECT_TRUE(fs::exists(folder / "saveData.txt"));
}

// Two real games on one folder: the second one refuses, naming the first; and when the first
// is killed, which gives it no chance to unlock anything, the system drops its claim.
TEST_F(DataFolderLockTest, ASecondGameRefusesWhileTheFirstRunsAndAKilledGameLeavesTheFolderFree) {
  if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built at " << Program();
  const pid_t first = Start(1e6, "first-stderr.txt");
  ASSERT_GT(first, 0);
  // Whatever fails below, the long game does not outlive the test.
  struct Reaper {
    pid_t child;
    bool reaped = false;
    ~Reaper() {
      if (reaped) return;
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
  } reaper{first};
  // The game writes its process id into the lock file once it holds the folder.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadFile(folder / DataFolderLock::fileName) != std::to_string(first) + "\n" &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const pid_t second = Start(1.0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(ExitCode(second), 1);
  EXPECT_NE(ReadFile(root / "stderr.txt")
                .find("already running on the data folder " + folder.string() + " (process " +
                      std::to_string(first) + ")"),
            std::string::npos)
      << ReadFile(root / "stderr.txt");

  ::kill(first, SIGKILL);
  reaper.reaped = true;
  EXPECT_EQ(ExitCode(first), 128 + SIGKILL);
  DataFolderLock afterKill;
  EXPECT_EQ(afterKill.Claim(folder), DataFolderLock::Outcome::Claimed) << afterKill.Error();
}

// The data folder deleted while the game runs: the next write makes it again and takes the
// lock again, so a second game started on it afterwards is still refused.
TEST_F(DataFolderLockTest, AFolderDeletedDuringPlayIsClaimedAgainByTheNextWrite) {
  DataFolderLock game;
  ASSERT_EQ(game.Claim(folder), DataFolderLock::Outcome::Claimed);
  FileStorage storage(folder);
  ASSERT_TRUE(storage.Write("autoSaveData.txt", "first"));
  fs::remove_all(folder);
  EXPECT_FALSE(game.StillHolds());

  ASSERT_TRUE(storage.Write("autoSaveData.txt", "second"));
  EXPECT_EQ(ReadFile(folder / "autoSaveData.txt"), "second");
  EXPECT_TRUE(fs::exists(folder / DataFolderLock::fileName));
  EXPECT_TRUE(game.StillHolds());
  DataFolderLock secondGame;
  EXPECT_EQ(secondGame.Claim(folder), DataFolderLock::Outcome::HeldElsewhere);
}

// If another game took the new folder first, this one writes nothing there and says why.
TEST_F(DataFolderLockTest, AFolderAnotherGameClaimedAfterTheDeletionIsNotWrittenTo) {
  DataFolderLock game;
  ASSERT_EQ(game.Claim(folder), DataFolderLock::Outcome::Claimed);
  FileStorage storage(folder);
  fs::remove_all(folder);
  DataFolderLock otherGame;
  ASSERT_EQ(otherGame.Claim(folder), DataFolderLock::Outcome::Claimed);

  const StorageResult written = storage.Write("autoSaveData.txt", "this game's");
  EXPECT_FALSE(written);
  EXPECT_NE(written.error.find("is claimed by another game now"), std::string::npos) << written.error;
  EXPECT_NE(written.error.find(folder.string()), std::string::npos) << written.error;
  EXPECT_FALSE(fs::exists(folder / "autoSaveData.txt"));
  EXPECT_FALSE(storage.Rename("a", "b"));

  // Once the other game has gone, this one takes the folder back.
  otherGame.Release();
  EXPECT_TRUE(storage.Write("autoSaveData.txt", "this game's"));
  EXPECT_TRUE(game.StillHolds());
}

}  // namespace
}  // namespace redoubt
