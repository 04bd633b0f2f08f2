#pragma once
// Reads the inline tags of a label into runs of equally styled text and inline sprites.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA and names such as yellow),
// <size=N> (absolute), <size=N%> and <size=+N> / <size=-N> (relative to the label's own size),
// <b>, <i>, <align=left|center|right|justified>, <sprite name="..."> and
// <sprite="Sheet" name="..."> (also index=N or <sprite=N>), each with its closing tag where one
// makes sense. Values may be quoted. Tag names are case-insensitive. A tag that is unknown or
// malformed stays in the text as written; a closing tag with nothing open is dropped.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"

namespace redoubt {

enum class TextAlignment { Left, Center, Right, Justified };

struct TextStyle {
  Color color{};
  float size = 36.0f;
  bool bold = false;
  bool italic = false;
  TextAlignment alignment = TextAlignment::Left;

  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  TextStyle style{};
  std::string text{};         // the characters, line breaks included; empty for a sprite
  bool isSprite = false;
  std::string spriteSheet{};  // empty: the label's default sheet
  std::string spriteName{};   // empty when the sprite is chosen by index
  int spriteIndex = -1;

  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Neighbouring characters of one style form one run.
  static std::vector<TextRun> Parse(std::string_view raw, const TextStyle& base);
  // The same into out, replacing what it held. A text without tags becomes one run written into
  // the room out already has, so a label whose plain text changes every frame (a damage number,
  // an amount) allocates nothing once it has held a text as long.
  static void ParseInto(std::string_view raw, const TextStyle& base, std::vector<TextRun>& out);
  // The characters without tags; sprites leave nothing behind.
  static std::string PlainText(std::string_view raw);
  // Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; false leaves out unchanged.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace redoubt
