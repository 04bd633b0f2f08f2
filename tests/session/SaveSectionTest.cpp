/*
 * Checks the two helpers that edit a named list inside a save record: one opens a list that may be
 * absent, the other runs a caller's function on the entries with a given name. Edits must land in
 * the caller's own list, and entries under other names keep their place and value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "records/SaveSection.h"

namespace redoubt {
namespace {

// Shaped like every list entry of a save record: a name and the asset's state.
struct Entry {
  std::string name;
  int level = 0;
  bool operator==(const Entry&) const = default;
};
using Entries = std::vector<Entry>;

TEST(SaveSectionTest, ARecordWithoutTheSectionGetsAnEmptyOneAndAnExistingOneIsKept) {
  std::optional<Entries> absent;
  EXPECT_TRUE(OpenSaveSection(absent).empty());
  EXPECT_TRUE(absent.has_value());

  std::optional<Entries> present = Entries{{"Damage", 3}};
  // The push goes through what the helper returns, so the comparison below fails if that is a copy
  // and not the stored list.
  OpenSaveSection(present).push_back({"Range", 1});
  EXPECT_EQ(*present, (Entries{{"Damage", 3}, {"Range", 1}}));
}

TEST(SaveSectionTest, EntriesAreUpdatedByNameOrAppendedAndOthersStay) {
  struct Case {
    const char* what;
    Entries before;
    Entries after;
  };
  const Case cases[] = {
      {"empty section", {}, {{"Damage", 7}}},
      {"updated in place", {{"Range", 1}, {"Damage", 2}, {"Speed", 4}}, {{"Range", 1}, {"Damage", 7}, {"Speed", 4}}},
      {"appended after unknown names", {{"Retired", 9}}, {{"Retired", 9}, {"Damage", 7}}},
      {"every copy of the name",
       {{"Damage", 1}, {"Range", 2}, {"Damage", 3}},
       {{"Damage", 7}, {"Range", 2}, {"Damage", 7}}},
      {"names compare exactly", {{"damage", 1}}, {{"damage", 1}, {"Damage", 7}}},
  };
  for (const Case& c : cases) {
    Entries entries = c.before;
    SaveSectionEntry(entries, "Damage", [](Entry& entry) { entry.level = 7; });
    EXPECT_EQ(entries, c.after) << c.what;
  }
}

TEST(SaveSectionTest, AnAppendedEntryIsWrittenOnceAndAnUpdatedOneKeepsItsOtherFields) {
  Entries entries{{"Range", 5}};
  int writes = 0;
  SaveSectionEntry(entries, "Damage", [&writes](Entry& entry) {
    ++writes;
    // Adding instead of setting makes a repeated call visible: the new entry starts at level 0 and
    // must end at 1.
    entry.level += 1;
  });
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(entries, (Entries{{"Range", 5}, {"Damage", 1}}));

  SaveSectionEntry(entries, "Range", [](Entry& entry) { entry.level += 1; });
  EXPECT_EQ(entries, (Entries{{"Range", 6}, {"Damage", 1}}));
}

}  // namespace
}  // namespace redoubt
