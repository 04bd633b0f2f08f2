#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/FaultyStorage.h"
#include "platform/FileStorage.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class FileStorageTest : public ::testing::Test {
 protected:
  FileStorageTest()
      : root(fs::temp_directory_path() /
             ("redoubt-storage-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
        storage(root / "data") {}
  ~FileStorageTest() override { fs::remove_all(root); }

  fs::path root;
  FileStorage storage;
};

TEST_F(FileStorageTest, WholeFilesRoundTripAndTheFolderIsCreatedOnDemand) {
  EXPECT_FALSE(fs::exists(root / "data"));
  EXPECT_FALSE(storage.Exists("a.txt"));
  std::string contents = "stale";
  EXPECT_FALSE(storage.Read("a.txt", contents));
  EXPECT_TRUE(contents.empty());
  EXPECT_FALSE(storage.LastWriteTime("a.txt"));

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
  ASSERT_TRUE(storage.Write("b.txt", "second, longer"));
  ASSERT_TRUE(storage.Copy("a.txt", "b.txt"));
  std::string contents;
  ASSERT_TRUE(storage.Read("b.txt", contents));
  EXPECT_EQ(contents, "first");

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
  EXPECT_NE(copiedFromNothing.error.find("missing.txt"), std::string::npos) << copiedFromNothing.error;
  EXPECT_FALSE(storage.Rename("missing.txt", "d.txt"));
  EXPECT_FALSE(storage.Sync("missing.txt"));
}

TEST_F(FileStorageTest, LastWriteTimeFollowsWrites) {
  ASSERT_TRUE(storage.Write("old.txt", "x"));
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(root / "data" / "old.txt", past);
  ASSERT_TRUE(storage.Write("new.txt", "y"));
  const auto oldTime = storage.LastWriteTime("old.txt");
  const auto newTime = storage.LastWriteTime("new.txt");
  ASSERT_TRUE(oldTime && newTime);
  EXPECT_LT(*oldTime, *newTime);
  EXPECT_NEAR(std::chrono::duration<double>(std::chrono::system_clock::now() - *newTime).count(), 0.0, 60.0);
}

// No name may reach outside the folder, whichever operation it is given to.
TEST_F(FileStorageTest, NamesThatLeaveTheFolderAreRefusedByEveryOperation) {
  ASSERT_TRUE(storage.Write("good.txt", "x"));
  fs::create_directories(root / "outside");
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
    EXPECT_NE(write.error.find("Refused"), std::string::npos);
    EXPECT_FALSE(storage.Copy("good.txt", name));
    EXPECT_FALSE(storage.Copy(name, "good2.txt"));
    EXPECT_FALSE(storage.Rename("good.txt", name));
    EXPECT_FALSE(storage.Delete(name));
    EXPECT_FALSE(storage.Sync(name));
    EXPECT_FALSE(storage.LastWriteTime(name));
  }
  EXPECT_TRUE(storage.Exists("good.txt"));
  EXPECT_TRUE(fs::is_empty(root / "outside"));
  for (const char* good : {"saveData.txt", "saveDataDamaged_20260131T140509.txt", ".hidden", "a.b.c"}) {
    EXPECT_TRUE(Storage::IsPlainName(good)) << good;
  }
}

TEST(FileStorageFolderTest, DefaultFolderFollowsTheXdgRules) {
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
    EXPECT_EQ(FileStorage::DefaultFolder(), fs::path(c.expected));
  }
  set("XDG_DATA_HOME", savedDataHome);
  set("HOME", savedHome);
}

TEST(FaultyStorageTest, ChosenOperationsFailForTheNextCallsOnly) {
  FaultyStorage storage;
  ASSERT_TRUE(storage.Write("a.txt", "0123456789"));
  storage.FailNext(StorageOperation::Write, 2);
  EXPECT_FALSE(storage.Write("a.txt", "abcdefgh"));
  EXPECT_EQ(storage.File("a.txt"), "abcd");  // torn, as a real interrupted write would be
  EXPECT_FALSE(storage.Write("a.txt", "abcdefgh"));
  EXPECT_TRUE(storage.Write("a.txt", "abcdefgh"));
  EXPECT_EQ(storage.Calls(StorageOperation::Write), 4);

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
  ASSERT_TRUE(storage.Write("a.txt", "a2"));
  ASSERT_TRUE(storage.Rename("b.txt", "c.txt"));
  EXPECT_EQ(storage.LastWriteTime("c.txt"), written);
  EXPECT_FALSE(storage.Exists("../c.txt"));
}

}  // namespace
}  // namespace redoubt
