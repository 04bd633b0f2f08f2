/*
 * Checks how tagged text is turned into styled runs, how colours are read, and how a label keeps
 * its runs up to date. Parse takes the raw text and a base style and gives runs of text or
 * sprites; Describe turns these into short strings, so that a whole result can be compared and
 * read in a failure message. PlainText is checked on the same inputs. ParseInto, which fills a
 * vector the caller already holds, must agree with Parse.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace redoubt {
namespace {

// Scales each channel from 0..1 to 0..255 and rounds to the nearest, halves upwards: 0.5 gives
// 127.5, then 128, printed as 80. Channels are expected within 0..1, since a larger value would
// print more than two digits.
std::string Hex(Color c) {
  char buffer[16];
  const auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buffer;
}

// One line per run: its text or sprite, then every style value that differs from the base.
std::vector<std::string> Describe(const std::vector<TextRun>& runs, const TextStyle& base) {
  // Indexed by the alignment's numeric value, so the order here must match the enum's.
  static const char* const kAlign[] = {"left", "center", "right", "justified"};
  std::vector<std::string> lines;
  for (const TextRun& run : runs) {
    std::string line = run.isSprite ? "sprite " + run.spriteSheet + ":" +
                                          (run.spriteName.empty() ? std::to_string(run.spriteIndex) : run.spriteName)
                                    : "'" + run.text + "'";
    if (!(run.style.color == base.color)) line += " #" + Hex(run.style.color);
    // Written in whole tenths to avoid float formatting: 110% of 36 is 39.6, printed as 396/10.
    if (run.style.size != base.size) line += " size " + std::to_string(static_cast<int>(std::lround(run.style.size * 10))) + "/10";
    // Bold and italic are shown whenever set, not compared with the base, so a bold base would
    // mark every run.
    if (run.style.bold) line += " b";
    if (run.style.italic) line += " i";
    if (run.style.alignment != base.alignment) line += std::string(" ") + kAlign[static_cast<int>(run.style.alignment)];
    lines.push_back(line);
  }
  return lines;
}

// A raw text, the lines Describe should give for its runs, and the text with its tags taken out.
struct Case {
  const char* raw;
  std::vector<std::string> runs;
  const char* plain;
};

TEST(RichText, ReadsTheTagsTheGameWrites) {
  const TextStyle base{};  // white, 36, left
  // Sizes are worked out from the base of 36: 75% gives 27, +4 gives 40 and -6 gives 30. A tag
  // left open holds to the end of the text. Nested bold ends only with its outer closing tag, and
  // neighbouring text of equal style is joined, hence the single run 'zw'. A sprite adds nothing
  // to the plain text, so the spaces on both sides of the coin remain.
  const std::vector<Case> cases = {
      {"Plain\nline", {"'Plain\nline'"}, "Plain\nline"},
      {"<b>Cannon</b> Lv. <color=yellow>3</color>\n",
       {"'Cannon' b", "' Lv. '", "'3' #FFFF00FF", "'\n'"},
       "Cannon Lv. 3\n"},
      {"Cannon\n<size=75%>1m 5s", {"'Cannon\n'", "'1m 5s' size 270/10"}, "Cannon\n1m 5s"},
      {"<align=\"center\"><size=110%><b>Combat</b></size></align>\n",
       {"'Combat' size 396/10 b center", "'\n'"},
       "Combat\n"},
      {"Money: <sprite=\"CurrencyIcons\" name=\"Gold Coin\"> <color=yellow>5</color>",
       {"'Money: '", "sprite CurrencyIcons:Gold Coin", "' '", "'5' #FFFF00FF"},
       "Money:  5"},
      {"<sprite name=\"Star Active\"><sprite=2><sprite=\"AlienIcons\" index=4>",
       {"sprite :Star Active", "sprite :2", "sprite AlienIcons:4"},
       ""},
      {"<color=red>a<color=#0000FF80>b</color>c</color>d", {"'a' #FF0000FF", "'b' #0000FF80", "'c' #FF0000FF", "'d'"}, "abcd"},
      {"<color=#f00>open to the end", {"'open to the end' #FF0000FF"}, "open to the end"},
      {"<size=20>s</size><size=+4>p</size><size=-6>m", {"'s' size 200/10", "'p' size 400/10", "'m' size 300/10"}, "spm"},
      {"<B>x</B><i>y</i><b><b>z</b>w</b>", {"'x' b", "'y' i", "'zw' b"}, "xyzw"},
      // Unknown or malformed tags stay as written; closing tags with nothing open vanish.
      {"a < b <blink>x</blink> <color=#12>y</color> <size=big>z</b><sprite> <b",
       {"'a < b <blink>x</blink> <color=#12>y <size=big>z<sprite> <b'"},
       "a < b <blink>x</blink> <color=#12>y <size=big>z<sprite> <b"},
      {"<<b>x>", {"'<'", "'x>' b"}, "<x>"},
      {"<color=\"yellow>never closed", {"'<color=\"yellow>never closed'"}, "<color=\"yellow>never closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(Describe(RichText::Parse(c.raw, base), base), c.runs);
    EXPECT_EQ(RichText::PlainText(c.raw), c.plain);
  }
}

TEST(RichText, ColoursAcceptEveryHexFormAndRefuseTheRest) {
  struct ColorCase {
    const char* text;
    const char* hex;  // nullptr: refused
  };
  for (const ColorCase& c : {ColorCase{"#1a2B3c", "1A2B3CFF"}, ColorCase{"#1A2B3C4D", "1A2B3C4D"},
                             ColorCase{"#abc", "AABBCCFF"}, ColorCase{"#abcd", "AABBCCDD"},
                             ColorCase{"YELLOW", "FFFF00FF"}, ColorCase{"#12345", nullptr},
                             ColorCase{"#GG0000", nullptr}, ColorCase{"chartreuse", nullptr}, ColorCase{"", nullptr}}) {
    SCOPED_TRACE(c.text);
    // Starts as transparent black so that the second check shows a refused text leaves the output
    // untouched.
    Color color = Color::Clear();
    EXPECT_EQ(RichText::ParseColor(c.text, color), c.hex != nullptr);
    EXPECT_EQ(Hex(color), c.hex != nullptr ? c.hex : "00000000");
  }
}

TEST(TextLabel, RereadsItsRunsWhenTextOrBaseStyleChanges) {
  Scene scene;
  Text& label = scene.CreateObject("Label").AddComponent<Text>("Level <color=yellow>1</color>");
  EXPECT_EQ(label.PlainText(), "Level 1");
  label.SetColor(Color::Black());
  label.SetFontSize(20.0f);
  // Run 0 is the untagged text and follows the new base colour; run 1 has its own colour but still
  // takes the new base size.
  ASSERT_EQ(label.Runs().size(), 2u);
  EXPECT_EQ(label.Runs()[0].style.color, Color::Black());
  EXPECT_EQ(label.Runs()[1].style.size, 20.0f);
  label.SetText("<size=50%>Level 2");
  EXPECT_EQ(label.GetText(), "<size=50%>Level 2");
  EXPECT_EQ(label.PlainText(), "Level 2");
  // Half of the base size 20 set above, which outlives the change of text.
  EXPECT_EQ(label.Runs()[0].style.size, 10.0f);
}

// Labels parse into the runs they already hold; whatever they held before, the result is what a
// fresh parse gives.
TEST(RichText, ParsingIntoHeldRunsGivesWhatAFreshParseGives) {
  // Neither colour nor size is a default, so a run that kept a default style would show up as a
  // difference.
  const TextStyle base{.color = Color{0.2f, 0.4f, 0.6f, 0.5f}, .size = 30.0f};
  const char* texts[] = {"", "12", "a longer plain text than fits in a short string", "<b>Heading</b> and more",
                         "x <sprite=\"CurrencyIcons\" name=\"Coin\"> 5", "<color=#FF0000>red</color>", "after"};
  std::vector<TextRun> held;
  for (const char* first : texts) {
    // Tries every ordered pair, including a text after itself, so runs shrink, grow and change
    // between text and sprite.
    for (const char* second : texts) {
      // Only fills the vector with something to overwrite; its result is not checked.
      RichText::ParseInto(first, base, held);
      RichText::ParseInto(second, base, held);
      EXPECT_EQ(held, RichText::Parse(second, base)) << "\"" << first << "\" then \"" << second << "\"";
    }
  }
}

}  // namespace
}  // namespace redoubt
