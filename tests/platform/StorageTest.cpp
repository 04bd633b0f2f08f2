/*
 * Exercises file storage three ways: FileStorage on a real scratch folder, FaultyStorage holding
 * its files in memory, and DataFolderLock, which claims a data folder for one holder. The fixture
 * tests begin with a data folder that does not exist, so the first successful write also has to
 * create it. Outcomes are checked through the storage's own calls and, where it matters, directly
 * on the disk with std::filesystem or stat. The folder tests change process-wide state, namely
 * environment variables and the working folder, and put it back before they end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FaultyStorage.h"
#include "platform/FileStorage.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

// Storage on a folder that is not there yet, in a fresh scratch folder of the test's own.
class FileStorageTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: root is taken from scratch and storage from
  // root, so these three lines cannot be reordered.
  testing::ScratchFolder scratch;
  const fs::path root = scratch.Path();
  FileStorage storage{root / "data"};
};

TEST_F(FileStorageTest, WholeFilesRoundTripAndTheFolderIsCreatedOnDemand) {
  // Constructing the storage has created nothing yet; the folder appears with the first Write
  // below.
  EXPECT_FALSE(fs::exists(root / "data"));
  EXPECT_FALSE(storage.Exists("a.txt"));
  // Starts non-empty so that the check after the failed Read shows the old text is cleared rather
  // than left for the caller to mistake for file contents.
  std::string contents = "stale";
  EXPECT_FALSE(storage.Read("a.txt", contents));
  EXPECT_TRUE(contents.empty());
  EXPECT_FALSE(storage.LastWriteTime("a.txt"));

  // The explicit length of 11 matters: built from the bare literal, the string would end at the
  // zero byte and keep only the 5 bytes of "line\n". The zero and the 0xFF byte show that contents
  // pass through as raw bytes.
  const std::string binary("line\n\0\xFFtail", 11);
  ASSERT_TRUE(storage.Write("a.txt", binary));
  EXPECT_TRUE(storage.Exists("a.txt"));
  ASSERT_TRUE(storage.Read("a.txt", contents));
  EXPECT_EQ(contents, binary);
  ASSERT_TRUE(storage.Write("a.txt", "short"));  // replaces, never appends
  ASSERT_TRUE(storage.Read("a.txt", contents));
  EXPECT_EQ(contents, "short");
  EXPECT_TRUE(storage.Sync("a.txt"));
  EXPECT_TRUE(storage.SyncFolder());
  EXPECT_EQ(storage.PathOf("a.txt"), (root / "data" / "a.txt").string());
}

TEST_F(FileStorageTest, CopyRenameAndDeleteReplaceAndRemoveWholeFiles) {
  ASSERT_TRUE(storage.Write("a.txt", "first"));
  // Longer than the text copied over it, so a copy that failed to truncate would show up as
  // "firstd, longer" instead of "first".
  ASSERT_TRUE(storage.Write("b.txt", "second, longer"));
  ASSERT_TRUE(storage.Copy("a.txt", "b.txt"));
  std::string contents;
  ASSERT_TRUE(storage.Read("b.txt", contents));
  EXPECT_EQ(contents, "first");

  // The target a.txt still exists here, so the rename has to replace it, and the temporary name
  // must be gone afterwards.
  ASSERT_TRUE(storage.Write("c.tmp", "third"));
  ASSERT_TRUE(storage.Rename("c.tmp", "a.txt"));
  EXPECT_FALSE(storage.Exists("c.tmp"));
  ASSERT_TRUE(storage.Read("a.txt", contents));
  EXPECT_EQ(contents, "third");

  EXPECT_TRUE(storage.Delete("a.txt"));
  EXPECT_FALSE(storage.Exists("a.txt"));
  EXPECT_TRUE(storage.Delete("a.txt"));  // already gone: nothing to do

  const auto copiedFromNothing = storage.Copy("missing.txt", "d.txt");
  EXPECT_FALSE(copiedFromNothing);
  // The error has to name the file that was missing, not just report that the copy failed.
  EXPECT_NE(copiedFromNothing.error.find("missing.txt"), std::string::npos) << copiedFromNothing.error;
  EXPECT_FALSE(storage.Rename("missing.txt", "d.txt"));
  EXPECT_FALSE(storage.Sync("missing.txt"));
}

TEST_F(FileStorageTest, LastWriteTimeFollowsWrites) {
  ASSERT_TRUE(storage.Write("old.txt", "x"));
  // Dating the file an hour back gives a clear order without sleeping, whatever the resolution of
  // the file system's times.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(root / "data" / "old.txt", past);
  ASSERT_TRUE(storage.Write("new.txt", "y"));
  const auto oldTime = storage.LastWriteTime("old.txt");
  const auto newTime = storage.LastWriteTime("new.txt");
  ASSERT_TRUE(oldTime && newTime);
  EXPECT_LT(*oldTime, *newTime);
  // The result is subtracted from system_clock, so LastWriteTime must return times on that clock.
  // The file clock may count from another epoch, and an unconverted value would miss the 60 second
  // tolerance by far.
  EXPECT_NEAR(std::chrono::duration<double>(std::chrono::system_clock::now() - *newTime).count(), 0.0, 60.0);

  // A copy is dated when its content was written: backups rank by that time.
  ASSERT_TRUE(storage.Copy("old.txt", "copy.txt"));
  EXPECT_EQ(storage.LastWriteTime("copy.txt"), oldTime);
}

// No name may reach outside the folder, whichever operation it is given to.
TEST_F(FileStorageTest, NamesThatLeaveTheFolderAreRefusedByEveryOperation) {
  ASSERT_TRUE(storage.Write("good.txt", "x"));
  // The folder really exists, so "../outside/x.txt" would be a writable target from inside data.
  // The refusal must therefore come from the name, and the folder must still be empty at the end.
  fs::create_directories(root / "outside");
  // "a..b" is refused although it is a single path component. The last entry needs its length of 3
  // because it holds a zero byte, which would otherwise cut it to the acceptable name "x".
  const std::string bad[] = {"", ".", "..", "../outside/x.txt", "/tmp/x.txt", "sub/x.txt", "a..b",
                             std::string("x\0y", 3)};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    std::string contents;
    EXPECT_FALSE(Storage::IsPlainName(name));
    EXPECT_FALSE(storage.Exists(name));
    EXPECT_FALSE(storage.Read(name, contents));
    const auto write = storage.Write(name, "x");
    EXPECT_FALSE(write);
    // Checking the message tells a refused name apart from a write that failed for some other
    // reason.
    EXPECT_NE(write.error.find("Refused"), std::string::npos);
    EXPECT_FALSE(storage.Copy("good.txt", name));
    EXPECT_FALSE(storage.Copy(name, "good2.txt"));
    EXPECT_FALSE(storage.Rename("good.txt", name));
    // Deleting a plain name that does not exist succeeds, so false here can only come from the
    // name check.
    EXPECT_FALSE(storage.Delete(name));
    EXPECT_FALSE(storage.Sync(name));
    EXPECT_FALSE(storage.LastWriteTime(name));
  }
  EXPECT_TRUE(storage.Exists("good.txt"));
  EXPECT_TRUE(fs::is_empty(root / "outside"));
  // Single dots are fine anywhere, including in front; compare "a.b.c" here with "a..b" above.
  for (const char* good : {"saveData.txt", "saveDataDamaged_20260131T140509.txt", ".hidden", "a.b.c"}) {
    EXPECT_TRUE(Storage::IsPlainName(good)) << good;
  }
}

TEST(FileStorageFolderTest, DefaultFolderFollowsTheXdgRules) {
  // An empty optional means the variable is unset, while an empty string means it is set to
  // nothing. For the data home both lead to the folder under HOME, as does a relative path.
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/redoubt"},
      {std::nullopt, "/home/p", "/home/p/.local/share/redoubt"},
      {"", "/home/p", "/home/p/.local/share/redoubt"},
      {"relative/data", "/home/p", "/home/p/.local/share/redoubt"},
  };
  // Copies the value into a string, since the pointer from getenv may not survive the later setenv
  // calls.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto set = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  const auto savedDataHome = saved("XDG_DATA_HOME");
  const auto savedHome = saved("HOME");
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.dataHome);
    set("HOME", c.home);
    // A non-fatal check on purpose: an ASSERT would return from the test before the saved
    // variables are restored.
    EXPECT_EQ(FileStorage::DefaultFolder(), fs::path(c.expected));
  }
  set("XDG_DATA_HOME", savedDataHome);
  set("HOME", savedHome);
}

// Without a usable XDG_DATA_HOME or HOME the passwd entry gives the home folder; with none of
// them there is no folder at all, never one relative to wherever the game was started.
TEST(FileStorageFolderTest, AMissingHomeFallsBackToThePasswdEntryAndNeverToTheWorkingFolder) {
  // Plain pointers, with nullptr for a value that is absent. Passing all three in directly lets
  // the passwd home be varied without touching the account the test runs under.
  struct Case {
    const char* dataHome;
    const char* home;
    const char* passwdHome;
    const char* expected;
  };
  // The first absolute path wins, in the order data home, home, passwd home. In the third row both
  // variables are relative, so "/home/p" is used; in the last row all three are relative and the
  // result is empty.
  const Case cases[] = {
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/redoubt"},
      {nullptr, "", "/home/p", "/home/p/.local/share/redoubt"},
      {"relative", "relative/home", "/home/p", "/home/p/.local/share/redoubt"},
      {"/xdg", nullptr, nullptr, "/xdg/redoubt"},
      {nullptr, "/home/h", "/home/p", "/home/h/.local/share/redoubt"},
      {nullptr, nullptr, nullptr, ""},
      {"", "", "", ""},
      {"relative", "relative", "relative", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileStorage::DefaultFolderFrom(c.dataHome, c.home, c.passwdHome), fs::path(c.expected))
        << (c.dataHome ? c.dataHome : "-") << " " << (c.home ? c.home : "-") << " " << (c.passwdHome ? c.passwdHome : "-");
  }

  const char* home = std::getenv("HOME");
  const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> savedDataHome = dataHome ? std::optional<std::string>(dataHome) : std::nullopt;
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  const fs::path chosen = FileStorage::DefaultFolder();
  // Restored before the check, and only if it was set before; otherwise the unsetenv above already
  // left it as it was.
  if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
  if (savedDataHome) ::setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
  // The outcome depends on the account running the test, so both an absolute folder and none are
  // accepted; only a relative one fails.
  EXPECT_TRUE(chosen.empty() || chosen.is_absolute()) << chosen;
}

TEST(FileStorageFolderTest, StorageWithoutAFolderRefusesEverything) {
  const testing::ScratchFolder scratch;
  const fs::path root = scratch.Path();
  const fs::path workingFolder = fs::current_path();
  // With the scratch folder as working folder, a file name resolved against an empty root would
  // land here, where the final is_empty check would find it.
  fs::current_path(root);
  FileStorage storage{fs::path()};
  std::string contents;
  const auto write = storage.Write("saveData.txt", "x");
  EXPECT_FALSE(write);
  EXPECT_NE(write.error.find("No data folder"), std::string::npos) << write.error;
  EXPECT_FALSE(storage.Copy("saveData.txt", "b.txt"));
  EXPECT_FALSE(storage.Read("saveData.txt", contents));
  EXPECT_FALSE(storage.Exists("saveData.txt"));
  EXPECT_FALSE(storage.SyncFolder());
  // The working folder belongs to the whole process, so it is put back; the checks above are
  // non-fatal so that this line is reached.
  fs::current_path(workingFolder);
  EXPECT_TRUE(fs::is_empty(root));
}

// File times come from the file system's own fields, so files dated after 2262 (a restored
// backup, a clock set wrong) give their true time instead of overflowing a nanosecond count.
// The file system may hold a narrower span, so the expectation is what it kept.
TEST_F(FileStorageTest, LastWriteTimeHoldsFarFutureFiles) {
  ASSERT_TRUE(storage.Write("a.txt", "x"));
  const fs::path path = root / "data" / "a.txt";
  // A signed 64-bit count of nanoseconds ends near 9'223'372'036 seconds, so the first three
  // values overflow it. The negative one lies before 1970.
  const std::int64_t seconds[] = {10'000'000'000, 13'000'000'000, 253'402'300'799, -2'000'000'000};
  for (const std::int64_t second : seconds) {
    SCOPED_TRACE(second);
    // Access time first, then modification time. The quarter second shows that the fraction is
    // kept; with a negative second it still counts forward, so the last case means
    // -1'999'999'999.75.
    const timespec times[2] = {{static_cast<time_t>(second), 250'000'000}, {static_cast<time_t>(second), 250'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat kept {};
    ASSERT_EQ(::stat(path.c_str(), &kept), 0);
    const auto time = storage.LastWriteTime("a.txt");
    ASSERT_TRUE(time);
    // The expected value is cut to whole microseconds: 250'000'000 ns becomes 250'000 µs.
    EXPECT_EQ(time->time_since_epoch(), std::chrono::seconds(kept.st_mtim.tv_sec) +
                                            std::chrono::microseconds(kept.st_mtim.tv_nsec / 1000));
  }
}

// One game per data folder: a second claim is refused while the first is held, from this
// process or any other, and granted once the first lets go.
TEST_F(FileStorageTest, TheDataFolderCanBeClaimedByOneHolderAtATime) {
  DataFolderLock first;
  EXPECT_FALSE(first.Held());
  // Claiming creates the missing folders, here both data and deeper.
  ASSERT_EQ(first.Claim(root / "data" / "deeper"), DataFolderLock::Outcome::Claimed) << first.Error();
  EXPECT_TRUE(first.Held());
  EXPECT_TRUE(fs::is_directory(root / "data" / "deeper"));
  {
    DataFolderLock second;
    EXPECT_EQ(second.Claim(root / "data" / "deeper"), DataFolderLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    // The refused claimant can still tell who holds the folder. Both locks live in this process,
    // so the holder is its own process id.
    EXPECT_EQ(second.HolderProcess(), std::to_string(::getpid()));
    EXPECT_NE(second.Error().find((root / "data" / "deeper").string()), std::string::npos) << second.Error();
    // Another folder is free.
    EXPECT_EQ(second.Claim(root / "data"), DataFolderLock::Outcome::Claimed) << second.Error();
  }
  first.Release();
  DataFolderLock third;
  EXPECT_EQ(third.Claim(root / "data" / "deeper"), DataFolderLock::Outcome::Claimed) << third.Error();

  DataFolderLock refused;
  // An unusable folder gives Failed, distinct from HeldElsewhere, so a caller can tell a broken
  // path from a game already running.
  EXPECT_EQ(refused.Claim(fs::path()), DataFolderLock::Outcome::Failed);
  ASSERT_TRUE(storage.Write("plain.txt", "not a folder"));
  EXPECT_EQ(refused.Claim(root / "data" / "plain.txt"), DataFolderLock::Outcome::Failed);
  EXPECT_FALSE(refused.Error().empty());
}

TEST_F(FileStorageTest, AFolderInsideIsMadeWithItsFirstFileAndListsOnlyItsOwnFiles) {
  EXPECT_EQ(storage.Subfolder("../elsewhere"), nullptr);
  EXPECT_EQ(storage.Subfolder("a/b"), nullptr);
  // The outer storage owns the inner one and returns the same pointer again for the same name, so
  // callers must not delete it.
  Storage* inner = storage.Subfolder("exports");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(storage.Subfolder("exports"), inner) << "one storage per folder, kept as long as the outer one";
  // Listing a folder that is not made yet gives no names and does not create it.
  EXPECT_TRUE(inner->Names().empty());
  EXPECT_FALSE(fs::exists(root / "data" / "exports"));
  ASSERT_TRUE(inner->Write("one.json", "1"));
  ASSERT_TRUE(storage.Write("saveData.txt", "game"));
  std::string text;
  // Reads through a separate storage opened on the path, which shows that the inner storage wrote
  // to a real folder inside data.
  ASSERT_TRUE(FileStorage(root / "data" / "exports").Read("one.json", text));
  EXPECT_EQ(text, "1");
  EXPECT_EQ(inner->Names(), std::vector<std::string>{"one.json"});
  EXPECT_EQ(storage.Names(), std::vector<std::string>{"saveData.txt"}) << "a folder is no file";
  EXPECT_FALSE(inner->Exists("saveData.txt"));
}

TEST(FaultyStorageTest, AFolderInsideHasItsOwnFilesAndIsCopiedWithTheStorage) {
  FaultyStorage storage;
  FaultyStorage* inner = storage.Subfolder("restore");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(storage.Subfolder(".."), nullptr);
  inner->SetFile("a.json", "first");
  EXPECT_EQ(inner->PathOf("a.json"), "memory/restore/a.json");
  EXPECT_TRUE(storage.Names().empty());
  // The copy is taken before the second SetFile. If the two shared one inner storage, the copy
  // would read "second" below.
  FaultyStorage copy = storage;
  inner->SetFile("a.json", "second");
  EXPECT_EQ(copy.Subfolder("restore")->File("a.json"), "first") << "the copy's folder is its own";
}

TEST(FaultyStorageTest, ChosenOperationsFailForTheNextCallsOnly) {
  FaultyStorage storage;
  ASSERT_TRUE(storage.Write("a.txt", "0123456789"));
  // Of the three writes that follow, the first two fail and the third succeeds.
  storage.FailNext(StorageOperation::Write, 2);
  EXPECT_FALSE(storage.Write("a.txt", "abcdefgh"));
  // Half of the eight new bytes are kept and the old ten are gone, so a failed write destroys what
  // the file held before.
  EXPECT_EQ(storage.File("a.txt"), "abcd");  // torn, as a real interrupted write would be
  EXPECT_FALSE(storage.Write("a.txt", "abcdefgh"));
  EXPECT_TRUE(storage.Write("a.txt", "abcdefgh"));
  // Failed calls count too: one write before the faults, two failing and one after.
  EXPECT_EQ(storage.Calls(StorageOperation::Write), 4);

  // The order matters, as entries build on each other: Copy makes b.txt, Rename turns it into
  // c.txt, then Sync and Delete use that. Only a.txt is left at the end.
  const std::pair<StorageOperation, std::function<StorageResult()>> operations[] = {
      {StorageOperation::Read, [&] { std::string c; return storage.Read("a.txt", c); }},
      {StorageOperation::Copy, [&] { return storage.Copy("a.txt", "b.txt"); }},
      {StorageOperation::Rename, [&] { return storage.Rename("b.txt", "c.txt"); }},
      {StorageOperation::Sync, [&] { return storage.Sync("c.txt"); }},
      {StorageOperation::SyncFolder, [&] { return storage.SyncFolder(); }},
      {StorageOperation::Delete, [&] { return storage.Delete("c.txt"); }},
  };
  for (const auto& [operation, call] : operations) {
    SCOPED_TRACE(static_cast<int>(operation));
    // Without a count one call fails. The same call must then succeed, so a failed Rename, for
    // example, has to leave b.txt in place for the retry.
    storage.FailNext(operation);
    EXPECT_FALSE(call());
    EXPECT_TRUE(call());
  }
  EXPECT_EQ(storage.Names(), std::vector<std::string>{"a.txt"});
}

TEST(FaultyStorageTest, EveryChangeStampsALaterTimeAndRenameKeepsIt) {
  FaultyStorage storage;
  storage.SetFile("a.txt", "a");
  ASSERT_TRUE(storage.Write("b.txt", "b"));
  EXPECT_LT(*storage.LastWriteTime("a.txt"), *storage.LastWriteTime("b.txt"));
  const auto written = *storage.LastWriteTime("b.txt");
  // This change falls between writing b.txt and renaming it, so a rename that stamped a new time
  // would give c.txt a later one than written.
  ASSERT_TRUE(storage.Write("a.txt", "a2"));
  ASSERT_TRUE(storage.Rename("b.txt", "c.txt"));
  EXPECT_EQ(storage.LastWriteTime("c.txt"), written);
  EXPECT_FALSE(storage.Exists("../c.txt"));
}

}  // namespace
}  // namespace redoubt
