/*
 * Loads JSON content, given as in-memory text or as files on disk, into a content store and checks
 * what comes out: typed assets linked by name, or error messages with nothing stored. A registry
 * maps the kind named in each JSON object to a function that fills the asset through a reader, and
 * the store needs that registry filled before it loads. The base fixture registers the core kinds
 * plus one test kind that uses many of the reader's calls, and the folder fixture adds a scratch
 * directory for the tests that read real files. The closing test uses a registry of its own and
 * loads the content file that ships with the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/ExperienceToReachNextLevel.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/LevelUpMaxHealthIncrease.h"
#include "core/LevelUpMoneyReward.h"
#include "core/PanelListData.h"
#include "core/StartingMoneyValueModifier.h"
#include "core/content/ContentStore.h"
#include "core/content/CoreContentKinds.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A kind of the sort other modules register: references, a record, lists, an enum and a colour.
enum class Shape { Round = 0, Square = 1 };

// The initialisers here are what a bare object holds. After a load, the values come from the read
// function registered in the fixture, whose fallbacks can differ: an omitted label becomes "none",
// not the empty string.
class TestItem : public DataAsset {
 public:
  // References are plain pointers to the assets the store itself hands out, so a test can compare
  // them with the result of Find by address.
  IntVariable* target = nullptr;
  std::vector<DoubleVariable*> amounts;
  StatModifier modifier;
  Shape shape = Shape::Round;
  Color tint;
  std::vector<float> steps;
  std::vector<std::int32_t> levels;
  std::vector<std::string> tags;
  std::vector<std::string> stageNames;
  std::string label;
  // Typed as the base class, so an asset of any kind may be named here; the other references
  // accept one kind.
  DataAsset* extra = nullptr;
};

// GoogleTest builds a new fixture for each test, so every test starts with a freshly filled
// registry and an empty store, and no names carry over from one test to the next.
class ContentStoreTest : public ::testing::Test {
 protected:
  ContentStoreTest() {
    RegisterCoreContentKinds(registry);
    // Runs for each asset of this kind in a load. A key that the function doesn't ask for is
    // reported as an unknown field, so a new field in the JSON needs a matching call here.
    registry.Register<TestItem>("TestItem", [](TestItem& item, ContentReader& r) {
      // Required: leaving the key out is an error, whereas the optional calls below accept its
      // absence. A name that is given has to resolve to the right kind in both forms.
      item.target = r.GetRef<IntVariable>("target");
      item.amounts = r.GetOptionalRefList<DoubleVariable>("amounts");
      // The nested reader puts the record's name in front of its fields in messages, which gives
      // paths such as "modifier.operationType".
      r.GetRecord("modifier", [&](ContentReader& m) { item.modifier = ReadStatModifier(m); });
      // The table lists the accepted spellings, and the last argument is used when the key is
      // absent. A spelling outside the table is an error and doesn't fall back to Round.
      item.shape = r.GetEnum<Shape>("shape", {{"Round", Shape::Round}, {"Square", Shape::Square}}, Shape::Round);
      item.tint = r.GetColor("tint", Color::White());
      item.steps = r.GetFloatList("steps", {});
      item.levels = r.GetIntList("levels", {});
      item.tags = r.GetStringList("tags", {});
      // Called once per list element in list order, so stageNames keeps the order of the file. The
      // element's index goes unused here; the reader puts it into messages itself, as in
      // "stages[1].cost".
      r.GetOptionalRecordList("stages", [&](ContentReader& stage, std::size_t) {
        item.stageNames.push_back(stage.GetString("title"));
      });
      item.label = r.GetString("label", "none");
      item.extra = r.GetOptionalRef<DataAsset>("extra");
    });
  }

  // Must stay above the store: members are initialised in the order of declaration, and the store
  // is constructed from this registry.
  ContentRegistry registry;
  ContentStore store{registry};
};

// One load covers the whole good path. Assets may refer to ones defined in a later file, so names
// have to be resolved across the complete set and not while the first file is being read.
TEST_F(ContentStoreTest, AGoodSetLoadsResolvesReferencesAcrossFilesAndResetsRuntimeValues) {
  // The item file comes first and refers to assets of the second.
  const ContentLoadResult result = store.LoadSources({
      {"items.json", R"([
        {"kind": "TestItem", "name": "turretDamage", "target": "turretLevel",
         "amounts": ["money", "stars"],
         "modifier": {"operationType": "Multiply", "modifierType": "PercentageOfValue", "valueModifier": 10,
                      "valueModifierFormulaDouble": "startingMoneyFormula"},
         "shape": "Square", "tint": "#FF800080", "steps": [0.1, 2], "levels": [1, -2], "tags": ["a"],
         "stages": [{"title": "one"}, {"title": "two"}], "label": "Damage", "extra": null},
        {"kind": "TestItem", "name": "plain", "target": "turretLevel",
         "modifier": {"operationType": "Add", "modifierType": "Constant"}, "tint": [0, 0.5, 1]}
      ])"},
      {"values.json", R"([
        {"kind": "IntVariable", "name": "turretLevel", "InitialValue": -3},
        {"kind": "DoubleVariable", "name": "money", "InitialValue": 1e15},
        {"kind": "DoubleVariable", "name": "stars", "InitialValue": 2},
        {"kind": "FloatVariable", "name": "reward", "InitialValue": 0.1},
        {"kind": "BoolVariable", "name": "flag", "InitialValue": true},
        {"kind": "StartingMoneyValueModifier", "name": "startingMoneyFormula"},
        {"kind": "ExperienceToReachNextLevel", "name": "experience"},
        {"kind": "LevelUpMaxHealthIncrease", "name": "healthStep"},
        {"kind": "LevelUpMaxHealthIncrease", "name": "bigHealthStep", "maxHealthIncreaseOnLevelUp": 4},
        {"kind": "LevelUpMoneyReward", "name": "levelReward", "rewardMoneyModifier": "reward"},
        {"kind": "PanelListData", "name": "panel", "listData": ["turretDamage", "money"]}
      ])"},
  });
  // Stops the test here on failure, because the lines below dereference what Find returns.
  ASSERT_TRUE(result.Ok()) << result.Message();
  // Two items from the first file and eleven assets from the second.
  EXPECT_EQ(store.Count(), 13u);

  auto* level = store.Find<IntVariable>("turretLevel");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Name(), "turretLevel");
  EXPECT_EQ(level->InitialValue, -3);
  // The runtime value starts as a copy of the authored one; the JSON sets nothing but
  // InitialValue.
  EXPECT_EQ(level->RuntimeValue, -3);
  // 1e15 is exact in a double but not in a float, so this comparison would fail if the number
  // passed through a float on its way.
  EXPECT_EQ(store.Find<DoubleVariable>("money")->RuntimeValue, 1e15);
  EXPECT_EQ(store.Find<FloatVariable>("reward")->RuntimeValue, 0.1f);
  EXPECT_TRUE(store.Find<BoolVariable>("flag")->RuntimeValue);
  // Asking for an existing name under a different type gives null, not a pointer cast to the wrong
  // class.
  EXPECT_EQ(store.Find<IntVariable>("money"), nullptr);  // another kind

  const auto* item = store.Find<TestItem>("turretDamage");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->target, level);
  // Compares addresses and order: the list follows the JSON, money before stars.
  EXPECT_THAT(item->amounts, ElementsAre(store.Find<DoubleVariable>("money"), store.Find<DoubleVariable>("stars")));
  EXPECT_EQ(item->modifier.operationType, OperationType::Multiply);
  EXPECT_EQ(item->modifier.modifierType, ModifierType::PercentageOfValue);
  EXPECT_EQ(item->modifier.valueModifierFormulaDouble, store.Find<StartingMoneyValueModifier>("startingMoneyFormula"));
  EXPECT_EQ(item->modifier.GetModifier(0.0), 103.0);
  EXPECT_EQ(item->shape, Shape::Square);
  // The digits are read in pairs as red, green, blue and alpha, each divided by 255: FF is 255 and
  // gives 1, 80 is 128 and gives about 0.502, 00 gives 0, and the last 80 is the alpha.
  EXPECT_EQ(item->tint, (Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
  // The JSON writes the second step as the whole number 2, which a list of floats accepts.
  EXPECT_THAT(item->steps, ElementsAre(0.1f, 2.0f));
  EXPECT_THAT(item->levels, ElementsAre(1, -2));
  EXPECT_THAT(item->tags, ElementsAre("a"));
  EXPECT_THAT(item->stageNames, ElementsAre("one", "two"));
  EXPECT_EQ(item->label, "Damage");
  // An explicit null counts as no reference and is not an error.
  EXPECT_EQ(item->extra, nullptr);

  // This asset leaves out most of its fields, so the checks below are about the fallbacks.
  const auto* plain = store.Find<TestItem>("plain");
  EXPECT_EQ(plain->modifier.valueModifier, 0.0f);
  EXPECT_EQ(plain->shape, Shape::Round);
  // Three channels without a fourth are opaque: [0, 0.5, 1] gets an alpha of 1.
  EXPECT_EQ(plain->tint, (Color{0.0f, 0.5f, 1.0f, 1.0f}));
  EXPECT_EQ(plain->label, "none");

  // The JSON for this asset holds just a kind and a name, so the 1 is the field's default.
  EXPECT_EQ(store.Find<LevelUpMaxHealthIncrease>("healthStep")->maxHealthIncreaseOnLevelUp, 1);
  EXPECT_EQ(store.Find<LevelUpMaxHealthIncrease>("bigHealthStep")->GetResult(100), 8.0);
  EXPECT_EQ(store.Find<LevelUpMoneyReward>("levelReward")->rewardMoneyModifier, store.Find<FloatVariable>("reward"));
  // The panel's list mixes kinds, a TestItem and a DoubleVariable, so the expected entries are
  // looked up with FindAsset, which goes by name alone.
  EXPECT_THAT(store.Find<PanelListData>("panel")->Upgrades(),
              ElementsAre(store.FindAsset("turretDamage"), store.FindAsset("money")));
  // Money and stars; the FloatVariable "reward" is a different kind and is not counted.
  EXPECT_EQ(store.All<DoubleVariable>().size(), 2u);
  // The entry keeps the source name exactly as it was passed to LoadSources.
  EXPECT_EQ(store.Entry("money")->file, "values.json");
  EXPECT_EQ(store.Entry("money")->kind->name, "DoubleVariable");
}

// The label identifies the case in a failure report, the files go into a single load in the order
// given, and the message is the complete expected text, not a fragment.
struct BadSet {
  const char* what;
  std::vector<ContentStore::Source> files;
  std::string message;
};

// A value file every bad set can lean on.
const ContentStore::Source kValues{"values.json", R"([
  {"kind": "IntVariable", "name": "turretLevel", "InitialValue": 1},
  {"kind": "DoubleVariable", "name": "money", "InitialValue": 0}
])"};

// Builds a file with one otherwise valid item, so that the appended fields are the sole cause of
// an error. The text must start with a comma because it follows the closed modifier object:
// passing , "extra": 3 gives an item whose extra is 3. The target is turretLevel, so kValues has
// to be loaded along with it.
ContentStore::Source Item(std::string fields) {
  return {"items.json", R"([{"kind": "TestItem", "name": "gun", "target": "turretLevel",
     "modifier": {"operationType": "Add", "modifierType": "Constant"})" + fields + "}]"};
}

// Nested(2) is "[[]]": the depth counts the lists, and the text is twice as long as the depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Pins the exact wording that content authors see. Rewording a message or changing the order of
// the checks in the loader means updating this table.
TEST_F(ContentStoreTest, EachBadSetStopsWithOneMessageNamingFileAssetAndField) {
  // Positions in messages follow two conventions: assets without a usable name are numbered from
  // 1, as in "asset #1", while list elements count from 0, as in "amounts[0]". The column of a
  // syntax error counts from 1 as well; in the first case the second comma is character 25. The
  // range cases lie just outside their types: 2147483648 is one more than a 32-bit int holds, and
  // -1e39 is beyond a float's limit of about 3.4e38. A suggestion appears for a near miss such as
  // "monye", but not for "cost".
  const BadSet cases[] = {
      {"syntax error", {{"a.json", "[{\"kind\": \"IntVariable\",, }]"}},
       "a.json: parse error at line 1, column 25: syntax error while parsing object key - unexpected ','; "
       "expected string literal"},
      {"empty file", {{"a.json", ""}},
       "a.json: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {"invalid UTF-8", {{"a.json", "[{\"kind\": \"IntVariable\", \"name\": \"\xff\"}]"}},
       "a.json: parse error at line 1, column 35: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte; last read: '\"\xff'"},
      {"absurd nesting", {{"a.json", Nested(100000)}}, "a.json: nested deeper than 64 levels"},
      {"not a list", {{"a.json", R"({"kind": "IntVariable", "name": "x", "InitialValue": 1})"}},
       "a.json: a content file holds a list of assets [ {\"kind\": ..., \"name\": ...}, ... ]"},
      {"not an object", {{"a.json", "[1]"}}, "a.json, asset #1: expected an object with \"kind\" and \"name\""},
      {"unknown kind", {{"a.json", R"([{"kind": "IntVarable", "name": "x", "InitialValue": 1}])"}},
       "a.json, asset \"x\", field \"kind\": unknown kind \"IntVarable\" (did you mean \"IntVariable\"?)"},
      {"missing kind", {{"a.json", R"([{"name": "x"}])"}}, "a.json, asset \"x\", field \"kind\": missing required field"},
      {"missing name", {{"a.json", R"([{"kind": "IntVariable", "InitialValue": 1}])"}},
       "a.json, asset #1 (IntVariable), field \"name\": missing required field"},
      {"empty name", {{"a.json", R"([{"kind": "IntVariable", "name": "", "InitialValue": 1}])"}},
       "a.json, asset #1 (IntVariable), field \"name\": expected a name that is not empty"},
      {"duplicate name across files and kinds",
       {kValues, {"more.json", R"([{"kind": "BoolVariable", "name": "money", "InitialValue": true}])"}},
       "more.json, asset \"money\" (BoolVariable), field \"name\": duplicate name, already used by the "
       "DoubleVariable in values.json"},
      {"unknown reference", {kValues, Item(R"(, "amounts": ["monye"])")},
       "items.json, asset \"gun\" (TestItem), field \"amounts[0]\": unknown asset \"monye\" (did you mean \"money\"?)"},
      {"reference of the wrong kind", {kValues, Item(R"(, "extra": "money", "amounts": ["turretLevel"])")},
       "items.json, asset \"gun\" (TestItem), field \"amounts[0]\": \"turretLevel\" is an IntVariable, but this "
       "field needs a DoubleVariable"},
      {"formula of the wrong input", {kValues, {"f.json", R"([
         {"kind": "ExperienceToReachNextLevel", "name": "xp"},
         {"kind": "TestItem", "name": "gun", "target": "turretLevel",
          "modifier": {"operationType": "Add", "modifierType": "Constant", "valueModifierFormulaDouble": "xp"}}])"}},
       "f.json, asset \"gun\" (TestItem), field \"modifier.valueModifierFormulaDouble\": \"xp\" is an "
       "ExperienceToReachNextLevel, but this field needs a formula with double input"},
      {"reference that is not a name", {kValues, Item(R"(, "extra": 3)")},
       "items.json, asset \"gun\" (TestItem), field \"extra\": expected the name of an asset, found 3"},
      {"missing required field", {{"a.json", R"([{"kind": "IntVariable", "name": "x"}])"}},
       "a.json, asset \"x\" (IntVariable), field \"InitialValue\": missing required field"},
      {"missing required reference", {kValues, {"items.json", R"([{"kind": "TestItem", "name": "gun",
         "modifier": {"operationType": "Add", "modifierType": "Constant"}}])"}},
       "items.json, asset \"gun\" (TestItem), field \"target\": missing required field"},
      {"text where an int belongs", {{"a.json", R"([{"kind": "IntVariable", "name": "x", "InitialValue": "5"}])"}},
       "a.json, asset \"x\" (IntVariable), field \"InitialValue\": expected a whole number, found the text \"5\""},
      {"fraction where an int belongs", {{"a.json", R"([{"kind": "IntVariable", "name": "x", "InitialValue": 2.5}])"}},
       "a.json, asset \"x\" (IntVariable), field \"InitialValue\": expected a whole number, found 2.5"},
      {"int out of range", {{"a.json", R"([{"kind": "IntVariable", "name": "x", "InitialValue": 2147483648}])"}},
       "a.json, asset \"x\" (IntVariable), field \"InitialValue\": the whole number 2147483648 is out of range"},
      {"float out of range", {{"a.json", R"([{"kind": "FloatVariable", "name": "x", "InitialValue": -1e39}])"}},
       "a.json, asset \"x\" (FloatVariable), field \"InitialValue\": the number -1e+39 is out of range"},
      {"number where a bool belongs", {{"a.json", R"([{"kind": "BoolVariable", "name": "x", "InitialValue": 1}])"}},
       "a.json, asset \"x\" (BoolVariable), field \"InitialValue\": expected true or false, found 1"},
      {"misspelt field", {{"a.json", R"([{"kind": "IntVariable", "name": "x", "InitialValue": 1, "IntialValue": 2}])"}},
       "a.json, asset \"x\" (IntVariable), field \"IntialValue\": unknown field (did you mean \"InitialValue\"?)"},
      {"unknown field in a record", {kValues, Item(R"(, "stages": [{"title": "a"}, {"title": "b", "cost": 3}])")},
       "items.json, asset \"gun\" (TestItem), field \"stages[1].cost\": unknown field"},
      {"field written twice",
       {{"a.json", R"([{"kind": "IntVariable", "name": "x", "InitialValue": 1, "InitialValue": 2}])"}},
       "a.json, asset \"x\", field \"InitialValue\": written twice"},
      {"record field written twice", {kValues, Item(R"(, "stages": [{"title": "a", "title": "b"}])")},
       "items.json, asset \"gun\", field \"stages[0].title\": written twice"},
      {"unknown enumerator", {kValues, {"items.json", R"([{"kind": "TestItem", "name": "gun", "target": "turretLevel",
         "modifier": {"operationType": "Subtract", "modifierType": "Constant"}}])"}},
       "items.json, asset \"gun\" (TestItem), field \"modifier.operationType\": expected one of Add, Substract, "
       "Multiply, UseFormula, found the text \"Subtract\" (did you mean \"Substract\"?)"},
      {"record that is not an object", {kValues, {"items.json", R"([{"kind": "TestItem", "name": "gun",
         "target": "turretLevel", "modifier": "Add"}])"}},
       "items.json, asset \"gun\" (TestItem), field \"modifier\": expected an object, found the text \"Add\""},
      {"list element of the wrong type", {kValues, Item(R"(, "steps": [1, "two"])")},
       "items.json, asset \"gun\" (TestItem), field \"steps[1]\": expected a number, found the text \"two\""},
      {"list that is not a list", {kValues, Item(R"(, "amounts": "money")")},
       "items.json, asset \"gun\" (TestItem), field \"amounts\": expected a list of names, found the text \"money\""},
      {"bad colour", {kValues, Item(R"(, "tint": "#12345G")")},
       "items.json, asset \"gun\" (TestItem), field \"tint\": expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or "
       "[r, g, b, a] from 0 to 1), found the text \"#12345G\""},
      {"colour channel beyond 1", {kValues, Item(R"(, "tint": [0, 2, 0])")},
       "items.json, asset \"gun\" (TestItem), field \"tint\": expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or "
       "[r, g, b, a] from 0 to 1), found a channel of 2"},
  };
  for (const auto& c : cases) {
    // A new store for each case, sharing the fixture's registry. With a common store, a leftover
    // from one case could collide with the names of the next or upset the count of zero.
    ContentStore fresh(registry);
    const ContentLoadResult result = fresh.LoadSources(c.files);
    EXPECT_FALSE(result.Ok()) << c.what;
    EXPECT_EQ(result.Message(), c.message) << c.what;
    // One mistake must give one error. The wrong-kind case also checks by this that "extra"
    // accepts money, since a complaint about it would be a second error.
    EXPECT_EQ(result.errors.size(), 1u) << c.what << ": " << ::testing::PrintToString(result.errors);
    // Nothing is kept from a failed set, not even its good files: in the duplicate-name case the
    // two assets of kValues are valid, and the count is still 0.
    EXPECT_EQ(fresh.Count(), 0u) << c.what;
  }
}

// Tests both sides of the depth limit, so that an off-by-one in the check shows up.
TEST_F(ContentStoreTest, NestingUpToTheLimitIsRead) {
  // 62 lists inside the asset's field reach the limit of 64 levels with the file's list and the asset.
  const std::string deep = R"([{"kind": "TestItem", "name": "gun", "target": "turretLevel",
    "modifier": {"operationType": "Add", "modifierType": "Constant"}, "tags": )" + Nested(62) + "}]";
  // The outermost of the 62 lists is the value of tags itself, and its first element is another
  // list. The complaint is therefore about the element's type, which shows that the depth check
  // let the text through.
  const ContentLoadResult result = store.LoadSources({kValues, {"deep.json", deep}});
  // The parser accepts it; the field itself then holds lists, not texts.
  EXPECT_THAT(result.Message(), HasSubstr("field \"tags[0]\": expected a text, found a list"));
  // One list more makes 65 levels. This item also lacks its target and modifier, yet the depth is
  // what gets reported first.
  const ContentLoadResult tooDeep = store.LoadSources({kValues, {"deep.json", R"([{"kind": "TestItem", "name": "gun",
    "tags": )" + Nested(63) + "}]"}});
  EXPECT_EQ(tooDeep.Message(), "deep.json: nested deeper than 64 levels");
}

// Loading goes on after the first bad asset, so an author sees the problems of a file in one run.
// Each of the two assets here has one mistake.
TEST_F(ContentStoreTest, SeveralProblemsAreAllReportedAndTheFirstIsTheMessage) {
  const ContentLoadResult result = store.LoadText("a.json", R"([
    {"kind": "IntVariable", "name": "x", "InitialValue": "one"},
    {"kind": "FloatVariable", "name": "y", "InitialValue": 1, "unit": "%"}])");
  // An assertion, not an expectation, because the lines below index both errors.
  ASSERT_EQ(result.errors.size(), 2u);
  EXPECT_EQ(result.Message(), result.errors[0]);
  EXPECT_THAT(result.errors[0], HasSubstr("asset \"x\""));
  EXPECT_THAT(result.errors[1], HasSubstr("asset \"y\" (FloatVariable), field \"unit\": unknown field"));
}

// A load is all or nothing for a store that already holds content: the pointers handed out earlier
// stay valid and their runtime values are untouched.
TEST_F(ContentStoreTest, AFailedLoadLeavesTheStoreAsItWas) {
  ASSERT_TRUE(store.LoadSources({kValues}).Ok());
  IntVariable* level = store.Find<IntVariable>("turretLevel");
  // Differs from the authored value of 1, so a reset or a reload of the asset during the failed
  // load would be noticed below.
  level->RuntimeValue = 40;

  // Fails because the asset has no InitialValue. Its name is new, so the last check can tell
  // whether it slipped in.
  EXPECT_FALSE(store.LoadText("bad.json", "[{\"kind\": \"IntVariable\", \"name\": \"other\"}]").Ok());
  EXPECT_EQ(store.Find<IntVariable>("turretLevel"), level);
  EXPECT_EQ(level->RuntimeValue, 40);
  EXPECT_EQ(store.FindAsset("other"), nullptr);
}

// Require reports a problem by adding to the result it is given and returning null. A caller can
// thus make several calls and check the result once before using the pointers.
TEST_F(ContentStoreTest, RequireNamesTheMissingOrMistypedAsset) {
  ASSERT_TRUE(store.LoadSources({kValues}).Ok());
  ContentLoadResult result;
  EXPECT_EQ(store.Require<DoubleVariable>("money", result), store.Find<DoubleVariable>("money"));
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(store.Require<IntVariable>("purchaseMultiplier", result), nullptr);
  // Both failures land in the same result in the order of the calls: first the name that doesn't
  // exist, then the one that exists as another kind.
  EXPECT_EQ(store.Require<IntVariable>("money", result), nullptr);
  EXPECT_THAT(result.errors,
              ElementsAre("content: the game needs an IntVariable \"purchaseMultiplier\", and no content file defines it",
                          "content: \"money\" is a DoubleVariable, but the game needs an IntVariable"));
}

// The fixture has already registered IntVariable with the core kinds, so this call is the second
// one.
TEST_F(ContentStoreTest, ASecondKindWithTheSameNameIsRefused) {
  // Has to exist before the call whose log output it captures.
  LogCapture log;
  EXPECT_FALSE(registry.Register<IntVariable>("IntVariable"));
  EXPECT_TRUE(log.Contains("\"IntVariable\""));
}

// Inherits the registered kinds and the empty store, and adds a scratch directory for tests that
// go through the file system.
class ContentFolderTest : public ContentStoreTest {
 protected:
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be loaded on the next line. An existing file is overwritten. The folder must already
  // exist: a failed open isn't reported here.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  testing::ScratchFolder scratch;
  // Initialised from scratch, so it has to be declared after it.
  const std::filesystem::path folder = scratch.Path();
};

// The files are written in reverse order, so a pass can't come from the order of creation. The
// text file is not valid JSON and would fail the load if it were picked up.
TEST_F(ContentFolderTest, ReadsEveryJsonFileOfTheFolderInNameOrder) {
  Write("b.json", R"([{"kind": "IntVariable", "name": "second", "InitialValue": 2}])");
  Write("a.json", R"([{"kind": "IntVariable", "name": "first", "InitialValue": 1}])");
  Write("notes.txt", "not content");
  const ContentLoadResult result = store.LoadFolder(folder);
  ASSERT_TRUE(result.Ok()) << result.Message();
  const auto variables = store.All<IntVariable>();
  ASSERT_EQ(variables.size(), 2u);
  EXPECT_EQ(variables[0]->Name(), "first");
  EXPECT_EQ(variables[1]->Name(), "second");
  // For files from disk the entry holds the path including the folder, with forward slashes on
  // every platform, and not just the file's name.
  EXPECT_EQ(store.Entry("second")->file, (folder / "b.json").generic_string());
}

TEST_F(ContentFolderTest, MissingFolderFilesAndEmptyFoldersStopStartUp) {
  EXPECT_EQ(store.LoadFolder(folder / "absent").Message(), (folder / "absent").generic_string() + ": content folder not found");
  // Depends on the folder still being empty, so it has to run before broken.json is written below.
  EXPECT_EQ(store.LoadFolder(folder).Message(), folder.generic_string() + ": no .json content files in the folder");
  EXPECT_EQ(store.LoadFiles({folder / "gone.json"}).Message(), (folder / "gone.json").generic_string() + ": content file not found");
  Write("broken.json", "[");
  // The text ends after one character, so the parser reports the position just past it, column 2.
  EXPECT_THAT(store.LoadFolder(folder).Message(), HasSubstr("broken.json: parse error at line 1, column 2"));
}

// The shared values live in values.json and items.json refers to them: whatever is wrong with
// values.json must be reported as that, not as a missing asset in items.json.
TEST_F(ContentFolderTest, AContentFileThatIsMissingEmptyAFolderOrBrokenIsNamedWithItsRealCause) {
  // The target "level" is defined in values.json alone, so every fault in that file also leaves
  // this reference unresolved.
  const std::string items = R"([{"kind": "TestItem", "name": "item", "target": "level",
                                 "modifier": {"operationType": "Add", "modifierType": "Constant"}}])";
  struct Case {
    const char* what;
    // Run inside the loop once the folder has been rebuilt, not when the table is created. For the
    // missing file it does nothing.
    std::function<void()> makeValues;
    std::string message;
  };
  const std::string values = (folder / "values.json").generic_string();
  const std::vector<Case> cases = {
      {"missing", [] {}, values + ": content file not found"},
      {"a folder", [&] { std::filesystem::create_directory(folder / "values.json"); },
       values + ": is a folder, not a content file"},
      {"empty", [&] { Write("values.json", ""); }, values + ": the content file is empty"},
      {"blank", [&] { Write("values.json", "  \n\t\n"); }, values + ": the content file is empty"},
      {"a syntax error", [&] { Write("values.json", "[\n  {\"kind\": \"IntVariable\",\n   \"name\" \"level\"}\n]"); },
       values + ": parse error at line 3, column"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left. Without this, the folder named values.json from the
    // second case would block the file of the same name in the third.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Write("items.json", items);
    c.makeValues();
    // The second argument names the files that are expected. A missing values.json could not be
    // noticed from the folder's listing alone, and items.json stands first, so its unresolved
    // reference would be the first complaint if the cause in values.json weren't put ahead of it.
    const ContentLoadResult result = store.LoadFolder(folder, {"items.json", "values.json"});
    // A partial match, because the syntax error case leaves out the column and the parser's own
    // text.
    EXPECT_THAT(result.Message(), HasSubstr(c.message)) << "values.json " << c.what;
    EXPECT_THAT(result.Message(), ::testing::Not(HasSubstr("items.json"))) << "values.json " << c.what;
  }

  // The same file read on its own, by name, gets the same message.
  std::filesystem::remove_all(folder);
  // Creates a directory with the name of the content file.
  std::filesystem::create_directories(folder / "values.json");
  EXPECT_EQ(store.LoadFiles({folder / "values.json"}).Message(), values + ": is a folder, not a content file");
  // The directory is empty, so a plain remove is enough; it must go before a file can take its
  // name.
  std::filesystem::remove(folder / "values.json");
  Write("values.json", "");
  // Checks the full text of the message, whose opening is all that the loop above compares.
  EXPECT_EQ(store.LoadFiles({folder / "values.json"}).Message(),
            values + ": the content file is empty; it needs a list of assets [ {\"kind\": ..., \"name\": ...}, ... ]");

  // The counterpart to the failures: the same items.json loads once values.json is good, although
  // it is still listed ahead of the file it refers to.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Write("values.json", R"([{"kind": "IntVariable", "name": "level", "InitialValue": 1}])");
  Write("items.json", items);
  const ContentLoadResult loaded = store.LoadFolder(folder, {"items.json", "values.json"});
  EXPECT_TRUE(loaded.Ok()) << loaded.Message();
}

// Reads the real content file, so a mistake in the shipped values fails here as well as at
// start-up.
TEST(ShippedContentTest, CoreValuesLoadAndStartFromTheirAuthoredValues) {
  ContentRegistry registry;
  RegisterCoreContentKinds(registry);
  ContentStore store(registry);
  // Climbs from this source file through tests/core and tests to the project root. Moving the file
  // to another depth changes how many steps are needed, and the path recorded by the compiler has
  // to be reachable when the test runs.
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "core.json";
  // Not const, because the Require calls below add their errors to the same result.
  ContentLoadResult result = store.LoadFiles({file});
  ASSERT_TRUE(result.Ok()) << result.Message();
  const auto* startingMoney = store.Require<DoubleVariable>("startingMoney", result);
  const auto* money = store.Require<DoubleVariable>("moneyAmount", result);
  const auto* multiplier = store.Require<IntVariable>("purchaseMultiplier", result);
  // Checks the three lookups together before their pointers are dereferenced.
  ASSERT_TRUE(result.Ok()) << result.Message();
  // Compares each value with its own authored one instead of a number, so rebalancing the content
  // doesn't break the test.
  EXPECT_EQ(startingMoney->RuntimeValue, startingMoney->InitialValue);
  EXPECT_EQ(money->RuntimeValue, money->InitialValue);
  EXPECT_EQ(multiplier->RuntimeValue, 0);  // the "x1" state
}

}  // namespace
}  // namespace redoubt
