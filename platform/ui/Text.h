#pragma once
// A text label: the raw text as the game wrote it (rich-text tags included), its base colour,
// size and alignment, and, read from those, the styled runs the window front end draws and the
// plain text that tests and logs compare.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/RichText.h"

namespace redoubt {

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text) : text(std::move(text)) {}

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  // The same, copying into the text already held: a label that changes often reuses its room.
  void AssignText(std::string_view value);
  Color GetColor() const { return style.color; }
  void SetColor(Color value);
  float FontSize() const { return style.size; }
  void SetFontSize(float value);
  TextAlignment Alignment() const { return style.alignment; }
  void SetAlignment(TextAlignment value);

  // Read again only after the text or the base style changed.
  const std::vector<TextRun>& Runs() const;
  const std::string& PlainText() const;

 private:
  void Refresh() const;

  std::string text;
  TextStyle style;
  mutable std::vector<TextRun> runs;
  mutable std::string plainText;
  mutable bool stale = true;
};

}  // namespace redoubt
