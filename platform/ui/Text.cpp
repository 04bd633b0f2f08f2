/*
 * Caches what the rich-text parser makes of a label. Setters only mark the cache stale when
 * something really differs, so several changes in a row cost one parse, done by the next Runs or
 * PlainText call. Both return references to members that a later refresh rewrites.
 */
#include "platform/ui/Text.h"

#include <utility>

namespace redoubt {

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  stale = true;
}

void Text::AssignText(std::string_view value) {
  if (value == text) return;
  text.assign(value);
  stale = true;
}

void Text::SetColor(Color value) {
  if (value == style.color) return;
  style.color = value;
  stale = true;
}

void Text::SetFontSize(float value) {
  if (value == style.size) return;
  style.size = value;
  stale = true;
}

void Text::SetAlignment(TextAlignment value) {
  if (value == style.alignment) return;
  style.alignment = value;
  stale = true;
}

const std::vector<TextRun>& Text::Runs() const {
  Refresh();
  return runs;
}

const std::string& Text::PlainText() const {
  Refresh();
  return plainText;
}

void Text::Refresh() const {
  if (!stale) return;
  RichText::ParseInto(text, style, runs);
  plainText.clear();
  // Sprite runs have empty text and so add nothing.
  for (const TextRun& run : runs) plainText += run.text;
  stale = false;
}

}  // namespace redoubt
