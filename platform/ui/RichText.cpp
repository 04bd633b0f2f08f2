/*
 * Turns text with inline tags into a list of runs, each holding text in one style or a sprite.
 * Parser walks the raw text once, keeping stacks for colour, size and alignment and depth counts
 * for bold and italic, and stamps each run with the style in force at that point. A tag it cannot
 * accept is no error: its characters come out as ordinary text. ParseInto skips the parser for
 * text without '<', and PlainText keeps only the text of the runs.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace redoubt {
namespace {

struct Attribute {
  std::string key;  // lower case
  std::string value;
  bool hasValue = false;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), Lower);
  return result;
}

// Splits `name=value key="value" ...`; nullopt when a quote is left open or a key is empty.
std::optional<std::vector<Attribute>> Tokenize(std::string_view tag) {
  std::vector<Attribute> attributes;
  std::size_t pos = 0;
  while (pos < tag.size()) {
    if (tag[pos] == ' ') {
      ++pos;
      continue;
    }
    Attribute attribute;
    const std::size_t keyStart = pos;
    while (pos < tag.size() && tag[pos] != '=' && tag[pos] != ' ') ++pos;
    // Spaces are skipped above, so only a stray '=' leaves the key empty, as in "=5".
    if (pos == keyStart) return std::nullopt;
    attribute.key = LowerCase(tag.substr(keyStart, pos - keyStart));
    if (pos < tag.size() && tag[pos] == '=') {
      ++pos;
      // Tells `b=` from a bare `b`, as both leave value empty.
      attribute.hasValue = true;
      if (pos < tag.size() && tag[pos] == '"') {
        const std::size_t close = tag.find('"', pos + 1);
        if (close == std::string_view::npos) return std::nullopt;
        attribute.value = std::string(tag.substr(pos + 1, close - pos - 1));
        // No space is needed after the closing quote: `a="1"b=2` gives two attributes.
        pos = close + 1;
      } else {
        const std::size_t valueStart = pos;
        while (pos < tag.size() && tag[pos] != ' ') ++pos;
        attribute.value = std::string(tag.substr(valueStart, pos - valueStart));
      }
    }
    attributes.push_back(std::move(attribute));
  }
  if (attributes.empty()) return std::nullopt;
  return attributes;
}

std::optional<float> ReadNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check refuses "12px". It
  // also reads "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ReadInteger(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Absolute, percent of the label's size, or an offset from it.
std::optional<float> ReadSize(std::string_view value, float baseSize) {
  if (value.empty()) return std::nullopt;
  // With a base size of 40, "50%" gives 20.
  if (value.back() == '%') {
    const auto percent = ReadNumber(value.substr(0, value.size() - 1));
    if (!percent || *percent < 0.0f) return std::nullopt;
    return baseSize * *percent / 100.0f;
  }
  // The sign is cut off first because from_chars takes no leading plus. With a base size of 40,
  // "+8" gives 48 and "-50" is held at 0.
  if (value.front() == '+' || value.front() == '-') {
    const auto offset = ReadNumber(value.substr(1));
    if (!offset) return std::nullopt;
    return std::max(0.0f, value.front() == '+' ? baseSize + *offset : baseSize - *offset);
  }
  const auto size = ReadNumber(value);
  if (!size || *size < 0.0f) return std::nullopt;
  return size;
}

std::optional<TextAlignment> ReadAlignment(std::string_view value) {
  const std::string lower = LowerCase(value);
  if (lower == "left") return TextAlignment::Left;
  if (lower == "center") return TextAlignment::Center;
  if (lower == "right") return TextAlignment::Right;
  if (lower == "justified") return TextAlignment::Justified;
  return std::nullopt;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// Names must be lower case here, since ParseColor lowers its input before comparing.
constexpr std::array<NamedColor, 10> kNamedColors{{
    {"black", 0x000000},
    {"blue", 0x0000FF},
    {"green", 0x00FF00},
    {"grey", 0x808080},
    {"lightblue", 0xADD8E6},
    {"orange", 0xFFA500},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
}};

// Good for one Run, which moves the finished runs out.
class Parser {
 public:
  explicit Parser(const TextStyle& base) : base(base) {
    // The base values are the bottom entry of each stack and Pop leaves them there, so Current can
    // call back() without checking for empty.
    colors.push_back(base.color);
    sizes.push_back(base.size);
    alignments.push_back(base.alignment);
  }

  std::vector<TextRun> Run(std::string_view raw) {
    std::size_t pos = 0;
    while (pos < raw.size()) {
      if (raw[pos] == '<') {
        const std::size_t close = raw.find('>', pos + 1);
        const std::size_t nextOpen = raw.find('<', pos + 1);
        // Another '<' before the '>' makes this one plain text: in "a < <b>x" the first is kept
        // and <b> still applies.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
            ApplyTag(raw.substr(pos + 1, close - pos - 1))) {
          pos = close + 1;
          continue;
        }
      }
      // After a refused tag only its '<' is added here; the loop then reads the rest as text.
      // AppendText joins the single bytes again, so multi-byte characters stay whole.
      AppendText(raw.substr(pos, 1));
      ++pos;
    }
    return std::move(runs);
  }

 private:
  TextStyle Current() const {
    TextStyle style = base;
    style.color = colors.back();
    style.size = sizes.back();
    style.alignment = alignments.back();
    // A base style that is already bold stays bold whatever tags are closed.
    style.bold = base.bold || boldDepth > 0;
    style.italic = base.italic || italicDepth > 0;
    return style;
  }

  void AppendText(std::string_view text) {
    const TextStyle style = Current();
    // Tags that change nothing do not split the text: "a<b></b>b" is one run. A sprite does, and
    // text after it starts a new run.
    if (!runs.empty() && !runs.back().isSprite && runs.back().style == style) {
      runs.back().text += text;
      return;
    }
    TextRun run;
    run.style = style;
    run.text = std::string(text);
    runs.push_back(std::move(run));
  }

  // A closing tag without an opening one is swallowed and leaves the base value in force.
  template <class T>
  static void Pop(std::vector<T>& stack) {
    if (stack.size() > 1) stack.pop_back();
  }

  // Returns false to have the tag shown as text; each such path leaves the stacks, depths and runs
  // as they were.
  bool ApplyTag(std::string_view tag) {
    // Keeps comparisons such as "a < b > c" as text.
    if (tag.empty() || tag.front() == ' ') return false;
    if (tag.front() == '/') {
      const std::string name = LowerCase(tag.substr(1));
      if (name == "b") {
        // Held at 0, or a stray </b> would cancel the next <b>.
        boldDepth = std::max(0, boldDepth - 1);
      } else if (name == "i") {
        italicDepth = std::max(0, italicDepth - 1);
      } else if (name == "color") {
        Pop(colors);
      } else if (name == "size") {
        Pop(sizes);
      } else if (name == "align") {
        Pop(alignments);
      } else {
        return false;
      }
      return true;
    }
    const auto attributes = Tokenize(tag);
    if (!attributes) return false;
    const Attribute& head = attributes->front();
    const bool single = attributes->size() == 1;
    if (head.key == "b" && !head.hasValue && single) {
      ++boldDepth;
      return true;
    }
    if (head.key == "i" && !head.hasValue && single) {
      ++italicDepth;
      return true;
    }
    if (head.key == "color" && head.hasValue && single) {
      Color color;
      if (!RichText::ParseColor(head.value, color)) return false;
      colors.push_back(color);
      return true;
    }
    if (head.key == "size" && head.hasValue && single) {
      // Relative sizes are measured from the base, not the enclosing tag, so they do not compound:
      // with a base of 40, one "50%" inside another is still 20.
      const auto size = ReadSize(head.value, base.size);
      if (!size) return false;
      sizes.push_back(*size);
      return true;
    }
    if (head.key == "align" && head.hasValue && single) {
      const auto alignment = ReadAlignment(head.value);
      if (!alignment) return false;
      alignments.push_back(*alignment);
      return true;
    }
    if (head.key == "sprite") return ApplySprite(*attributes);
    return false;
  }

  bool ApplySprite(const std::vector<Attribute>& attributes) {
    TextRun run;
    run.style = Current();
    run.isSprite = true;
    const Attribute& head = attributes.front();
    if (head.hasValue) {
      // <sprite=3> picks by index from the default sheet; <sprite="Sheet" ...> names the sheet.
      if (const auto index = ReadInteger(head.value)) {
        run.spriteIndex = *index;
      } else if (!head.value.empty()) {
        run.spriteSheet = head.value;
      } else {
        return false;
      }
    }
    // Later attributes win over the head's value: <sprite=3 index=5> ends with index 5.
    for (std::size_t i = 1; i < attributes.size(); ++i) {
      const Attribute& attribute = attributes[i];
      if (attribute.key == "name" && attribute.hasValue && !attribute.value.empty()) {
        run.spriteName = attribute.value;
      } else if (attribute.key == "index" && attribute.hasValue) {
        const auto index = ReadInteger(attribute.value);
        if (!index) return false;
        run.spriteIndex = *index;
      } else if (attribute.key != "tint" && attribute.key != "color") {
        return false;
      }
    }
    // Naming a sheet picks no picture by itself; a name or an index is needed too.
    if (run.spriteName.empty() && run.spriteIndex < 0) return false;
    runs.push_back(std::move(run));
    return true;
  }

  // Held by reference, so the caller's style must outlive the parser.
  const TextStyle& base;
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<TextAlignment> alignments;
  int boldDepth = 0;
  int italicDepth = 0;
};

}  // namespace

// Takes '#' with 3, 4, 6 or 8 hex digits, or a colour name in any case. On failure out is left
// untouched.
bool RichText::ParseColor(std::string_view value, Color& out) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    // Alpha starts opaque and stays so for 3 and 6 digits, which fill only the first three
    // channels.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
      int byte = 0;
      if (shortForm) {
        const int digit = HexDigit(hex[i]);
        if (digit < 0) return false;
        // Times 17 repeats the digit, so "8" becomes 0x88, or 136, and "F" becomes 255.
        byte = digit * 17;
      } else {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        byte = high * 16 + low;
      }
      channels[i] = static_cast<float>(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  const std::string lower = LowerCase(value);
  for (const NamedColor& named : kNamedColors) {
    if (named.name != lower) continue;
    // Unpacks 0xRRGGBB: orange, 0xFFA500, gives the bytes 255, 165 and 0.
    out = {static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
           static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f};
    return true;
  }
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view raw, const TextStyle& base) { return Parser(base).Run(raw); }

void RichText::ParseInto(std::string_view raw, const TextStyle& base, std::vector<TextRun>& out) {
  if (raw.find('<') != std::string_view::npos) {
    out = Parse(raw, base);
    return;
  }
  if (raw.empty()) {
    out.clear();
    return;
  }
  // Keeps the first run and its string storage for reuse. That run may have been a sprite last
  // time, so the sprite fields are reset below.
  out.resize(1);
  TextRun& run = out.front();
  run.style = base;
  run.text.assign(raw);
  run.isSprite = false;
  run.spriteSheet.clear();
  run.spriteName.clear();
  run.spriteIndex = -1;
}

std::string RichText::PlainText(std::string_view raw) {
  std::string plain;
  // Sprite runs carry no text and so add nothing.
  for (const TextRun& run : Parse(raw, TextStyle{})) plain += run.text;
  return plain;
}

}  // namespace redoubt
