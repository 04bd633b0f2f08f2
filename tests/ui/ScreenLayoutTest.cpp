/*
 * Checks how a JSON screen layout is read and how it is laid over a tree of scene objects. Load
 * takes the text itself, so "layout.json" is only the name the messages carry and no file is
 * needed. The loading tests compare the errors or the parsed entry; the applying tests build a
 * small tree, load keys that are tails of object paths and inspect the resulting boxes and labels.
 * Applying gives a box to the objects below the root that have none, and a separate call lists the
 * keys that fit no object.
 */
#include "ui/ScreenLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace redoubt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The json is a whole file's text, and message is a part of the one error it must give. Rows may
// therefore leave out the file or key where other rows already cover it.
struct BadLayout {
  const char* json;
  const char* message;
};

// Every problem names the file, the key and the field, and a file with any problem lays out
// nothing: half a layout would misplace the screen without a word.
TEST(ScreenLayoutLoad, BadInputIsRefusedWithTheFileKeyAndField) {
  // The rows go from the whole text inwards to keys, fields and the label's own fields. Limits
  // differ: padding may be 0, a label's size may not. The number rows need two messages because
  // 1e400 is too large even for a double, while 1e39 fits a double but not a float, whose largest
  // value is about 3.4e38.
  const BadLayout cases[] = {
      {"{", "layout.json: not valid JSON"},
      {"[]", "layout.json: expected an object of entries"},
      {R"({"A": 3})", "layout.json, key \"A\": expected an object of fields, found 3"},
      {R"({"A//B": {}})", "layout.json, key \"A//B\": a path of object names"},
      {R"({"": {}})", "layout.json, key \"\": a path of object names"},
      {R"({"A": {}, "A": {}})", "layout.json, key \"A\": written twice"},
      {R"({"A": {"anchorMinn": [0, 0]}})", "layout.json, key \"A\", field \"anchorMinn\": unknown field"},
      {R"({"A": {"anchorMin": [0]}})", "key \"A\", field \"anchorMin\": expected two numbers [x, y], found [0]"},
      {R"({"A": {"offsetMax": "10, 10"}})", "field \"offsetMax\": expected two numbers"},
      {R"({"A": {"padding": -1}})", "key \"A\", field \"padding\": must not be below 0"},
      {R"({"A": {"preferredSize": "big"}})", "field \"preferredSize\": expected a number, found \"big\""},
      {R"({"A": {"fitContent": 1}})", "field \"fitContent\": expected true or false, found 1"},
      {R"({"A": {"background": [1, 0]}})", "field \"background\": expected a colour"},
      {R"({"A": {"background": [2, 0, 0]}})", "field \"background\": colour channels go from 0 to 1"},
      {R"({"A": {"outline": "#zz"}})", "field \"outline\": \"#zz\" is not a colour"},
      {R"({"A": {"look": "Fancy"}})", "field \"look\": expected one of \"Automatic\", \"Tab\", \"Plain\""},
      {R"({"A": {"label": 40}})", "key \"A\", field \"label\": expected an object"},
      {R"({"A": {"label": {"size": 0}}})", "field \"label.size\": a label's size must be above 0"},
      {R"({"A": {"label": {"font": "x"}}})", "field \"label.font\": unknown field"},
      {R"({"A": {"label": {"alignment": "Middle"}}})", "field \"label.alignment\": expected one of \"Left\""},
      // Numbers beyond what a double or the float of a box can hold.
      {R"({"A": {"offsetMin": [0, 1e400]}})",
       "layout.json, key \"A\", field \"offsetMin[1]\": the number 1e400 is beyond the range of a number"},
      {R"({"A": {"label": {"size": -2E+999}}})", "key \"A\", field \"label.size\": the number -2E+999 is beyond"},
      {R"({"A": {"padding": 1e39}})", "key \"A\", field \"padding\": expected a number in the float range"},
      {R"({"A": {"offsetMax": [-1e300, 0]}})", "field \"offsetMax\": expected a number in the float range"},
  };
  for (const BadLayout& bad : cases) {
    // A fresh layout for each row, so an entry found below can only come from this row's text.
    ScreenLayout layout;
    const ContentLoadResult result = layout.Load("layout.json", bad.json);
    // ElementsAre with one matcher asks for exactly one error, so a second, follow-on complaint
    // about the same text fails the row too.
    EXPECT_THAT(result.errors, ElementsAre(HasSubstr(bad.message))) << bad.json;
    EXPECT_TRUE(layout.Entries().empty()) << bad.json;
  }
}

// A file nested past the content files' limit is refused before any of it is built, so a hostile
// file cannot exhaust the stack; the message names where it went deep.
TEST(ScreenLayoutLoad, NestingPastTheContentLimitIsRefusedNamingTheEntry) {
  // Puts depth opening brackets and as many closing ones between before and after; a depth of 2
  // gives [[]]. The brackets balance, so depth is the only thing wrong with the deep texts.
  const auto nested = [](const std::string& before, int depth, const std::string& after) {
    return before + std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
           after;
  };
  // The first text goes deep at the top, where there is no key to name. The second goes deep
  // inside a label, so the message has to carry the key and the path of indices.
  const std::pair<std::string, const char*> cases[] = {
      {nested("", 200000, ""), "layout.json: nested deeper than 64 levels"},
      {nested(R"({"A": {"label": )", 200000, "}}"),
       "layout.json, key \"A\", field \"label[0][0][0]"},
  };
  for (const auto& [text, message] : cases) {
    ScreenLayout layout;
    const ContentLoadResult result = layout.Load("layout.json", text);
    EXPECT_THAT(result.errors, ElementsAre(HasSubstr(message))) << message;
    EXPECT_THAT(result.errors, ElementsAre(HasSubstr("nested deeper than 64 levels"))) << message;
    EXPECT_TRUE(layout.Entries().empty());
  }
  // Within the limit the depth itself is no problem (the field then has the wrong shape).
  ScreenLayout layout;
  // The file's object, the entry's object and 61 arrays make 63 levels, below the limit of 64. The
  // text is then read in full, and the error is about the array standing where the label's object
  // belongs.
  const ContentLoadResult within = layout.Load("layout.json", nested(R"({"A": {"label": )", 61, "}}"));
  EXPECT_THAT(within.errors, ElementsAre(HasSubstr("field \"label\": expected an object"))) << within.Message();
}

TEST(ScreenLayoutLoad, AGoodEntryKeepsEveryFieldWritten) {
  ScreenLayout layout;
  ASSERT_TRUE(layout
                  .Load("layout.json", R"({"Panel/Box": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                     "offsetMin": [-200, -120], "offsetMax": [200, 0], "preferredSize": 90, "fitContent": true,
                     "padding": 8, "background": "#FF0000", "cornerRadius": 12, "outline": [0, 0, 1, 0.5],
                     "outlineWidth": 2, "look": "Tab", "clipChildren": true, "blocksPointer": true,
                     "label": {"size": 40, "color": [0, 1, 0], "alignment": "Right"}}})")
                  .Ok());
  // Fatal on purpose: front() on an empty list is undefined.
  ASSERT_EQ(layout.Entries().size(), 1u);
  const ScreenLayoutEntry& entry = layout.Entries().front();
  // The key is split at its slashes into one name per level, which is what allows matching by the
  // tail of a path.
  EXPECT_EQ(entry.path, (std::vector<std::string>{"Panel", "Box"}));
  const BoxLook& box = entry.box;
  // Exact comparison works for these fields, as each value written above has an exact float form.
  EXPECT_EQ(box.anchorMin.x, 0.5f);
  EXPECT_EQ(box.anchorMax.y, 1.0f);
  EXPECT_EQ(box.offsetMin.y, -120.0f);
  EXPECT_EQ(box.offsetMax.x, 200.0f);
  EXPECT_EQ(box.preferredSize, 90.0f);
  EXPECT_TRUE(box.fitContent && box.clipChildren && box.blocksPointer);
  EXPECT_EQ(box.padding, 8.0f);
  // Colours come in two notations, a hex string and a list of channels. Without a fourth channel
  // alpha becomes 1, as here and in the label's colour; the outline keeps its written 0.5.
  EXPECT_EQ(box.background, (Color{1, 0, 0, 1}));
  EXPECT_EQ(box.outline, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(box.look, WidgetLook::Tab);
  // Checked fatally because the lines after it dereference the optional.
  ASSERT_TRUE(entry.label.has_value());
  EXPECT_EQ(entry.label->size, 40.0f);
  EXPECT_EQ(entry.label->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(entry.label->alignment, TextAlignment::Right);
}

// A tree under "UI" as the game builds one: two windows with a "Title" each, and two copies of
// a list entry, one with a copy's number after its name.
class ScreenLayoutApply : public ::testing::Test {
 protected:
  ScreenLayoutApply() {
    ui = &scene.CreateObject("UI");
    optionsTitle = &Child(Child(*ui, "Options"), "Title");
    statsTitle = &Child(Child(*ui, "Statistics"), "Title");
    SceneObject& list = Child(*ui, "List");
    // Only the first entry's heading gets a Text. The key "Entry/Heading" carries label settings
    // and fits both headings, so it is applied once with a label to change and once without.
    firstEntry = &Child(Child(list, "Entry"), "Heading");
    secondEntry = &Child(Child(list, "Entry (3)"), "Heading");
    firstEntry->AddComponent<Text>("first");
    other = &Child(*ui, "Other");
    // EXPECT instead of ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(layout
                    .Load("layout.json", R"({
                      "Title": {"padding": 1},
                      "Options/Title": {"padding": 2, "label": {"size": 50}},
                      "Entry/Heading": {"padding": 3, "label": {"size": 20, "alignment": "Center"}},
                      "Entry": {"preferredSize": 100}
                    })")
                    .Ok());
  }

  // Creates a new object on each call and never looks one up, so calling it twice with the same
  // name gives two objects.
  SceneObject& Child(SceneObject& parent, const char* name) { return scene.CreateObject(name, &parent); }
  // Call it only for an object that already has a box, as the result of the lookup is dereferenced
  // directly.
  static float Padding(const SceneObject* object) { return object->GetComponent<RectTransform>()->padding; }

  Scene scene;
  ScreenLayout layout;
  SceneObject* ui;
  SceneObject* optionsTitle;
  SceneObject* statsTitle;
  SceneObject* firstEntry;
  SceneObject* secondEntry;
  SceneObject* other;
};

TEST_F(ScreenLayoutApply, TheLongestMatchingTailOfThePathWins) {
  ApplyScreenLayout(*ui, layout);
  // Both "Title" and "Options/Title" fit this object. The key of two names beats the key of one,
  // so the padding is 2 and not 1.
  EXPECT_EQ(Padding(optionsTitle), 2.0f);
  EXPECT_EQ(Padding(statsTitle), 1.0f) << "a shorter tail when the longer key does not fit";
  EXPECT_EQ(Padding(firstEntry), 3.0f);
  EXPECT_EQ(Padding(secondEntry), 3.0f) << "a copy's number is not part of its name";
  // The parent "Entry (3)" is matched by the key "Entry" in the same way, so the number is left
  // out at any level of the path tried here.
  EXPECT_EQ(secondEntry->Parent()->GetComponent<RectTransform>()->preferredSize, 100.0f);
  EXPECT_EQ(firstEntry->GetComponent<Text>()->FontSize(), 20.0f);
  EXPECT_EQ(firstEntry->GetComponent<Text>()->Alignment(), TextAlignment::Center);
  // Objects no key names still get a box, the default one, so they are not looked up again.
  ASSERT_NE(other->GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(other->GetComponent<RectTransform>()->anchorMax.x, 1.0f);
  EXPECT_EQ(ui->GetComponent<RectTransform>(), nullptr) << "the root's box is the window's";
}

TEST_F(ScreenLayoutApply, ABoxAlreadyThereIsLeftAsItIsAndLaterObjectsGetTheirsNextTime) {
  // The box is added before the first apply. The key "Options/Title" would give a padding of 2, so
  // the 9 shows that nothing was written over it.
  auto& own = optionsTitle->AddComponent<RectTransform>();
  own.padding = 9.0f;
  ApplyScreenLayout(*ui, layout);
  EXPECT_EQ(Padding(optionsTitle), 9.0f);
  EXPECT_EQ(optionsTitle->GetComponents<RectTransform>().size(), 1u);

  // A controller may change a label after its first layout; applying again changes nothing.
  firstEntry->GetComponent<Text>()->SetFontSize(33.0f);
  // Added below "Other", which got its default box in the first apply. The second apply must still
  // go down through objects that have a box, or this title would never get its padding of 1.
  SceneObject& later = Child(*other, "Title");
  ApplyScreenLayout(*ui, layout);
  // The key says 20. Label settings come along with a new box, so a heading that already has its
  // box keeps the 33.
  EXPECT_EQ(firstEntry->GetComponent<Text>()->FontSize(), 33.0f);
  EXPECT_EQ(Padding(&later), 1.0f);
  EXPECT_EQ(firstEntry->GetComponents<RectTransform>().size(), 1u);
}

TEST_F(ScreenLayoutApply, KeysThatFitNoObjectAreListed) {
  ASSERT_TRUE(layout.Load("layout.json", R"({"Title": {}, "Options/Heading": {}, "Gone": {}, "UI/Other": {}})").Ok());
  // "Options/Heading" fails although both names exist, because no Heading lies directly under
  // Options. "UI/Other" fails because the root's own name is not part of a path. The result keeps
  // the order of the file, not an alphabetical one.
  EXPECT_THAT(UnmatchedLayoutKeys(layout, *ui), ElementsAre("Options/Heading", "Gone", "UI/Other"));
}

TEST(ScreenLayoutName, OnlyACopysNumberIsLeftOut) {
  // A single trailing number in brackets is removed, with the space before it, and only when a
  // name remains: "A (2) (3)" loses just its last part, and "(3)" stays whole. Empty brackets,
  // letters in brackets and a bare number such as in "Level 1" belong to the name.
  const std::pair<const char*, const char*> cases[] = {
      {"Entry (3)", "Entry"}, {"Entry (12)", "Entry"}, {"Entry", "Entry"},     {"Entry ()", "Entry ()"},
      {"Entry (x)", "Entry (x)"}, {"(3)", "(3)"},     {"Level 1", "Level 1"}, {"A (2) (3)", "A (2)"}};
  for (const auto& [name, base] : cases) EXPECT_EQ(ScreenLayout::BaseName(name), base) << name;
}

}  // namespace
}  // namespace redoubt
