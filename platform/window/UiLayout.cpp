/*
 * Turns the tree under a root object into screen rectangles for a row of equally wide panels, and
 * answers point queries against them. Build writes what the layout depends on into a byte string
 * and returns early when it equals the previous one. Otherwise LayOut gathers the usable widgets
 * and tries text scales from large to small, then PlaceMoney puts the money row under the tallest
 * panel. The queries read the stored result, so they answer for the last Build. Whatever new state
 * affects placement must also go into WriteInputs, or a stale layout is kept.
 */
#include "platform/window/UiLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/window/BitmapFont.h"

namespace redoubt {

namespace {

// The panels may take this much of the screen's height, so the battlefield stays in view.
constexpr float kMaxHeightShare = 0.35f;

struct Candidate {
  const SceneObject* panel;
  std::vector<Selectable*> widgets;
};

// Width at scale 1 of the longest piece between spaces and line breaks. For "ab cde" the pieces
// start at 0 and 3, then start becomes 7, past the size of 6, and the loop ends. Empty text
// measures one empty piece.
int WidestWord(std::string_view text) {
  int widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    widest = std::max(widest, BitmapFont::TextWidth(text.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

float BoxSize(int scale) { return static_cast<float>(BitmapFont::kGlyphHeight * scale); }

float LinesHeight(std::size_t lines, int scale) {
  return static_cast<float>(BitmapFont::TextHeight(static_cast<int>(lines)) * scale);
}

// Lays out one panel as a column at (x, y); returns it with its height worked out.
UiPanelBox LayOutPanel(const Candidate& candidate, float x, float y, float width, int scale) {
  const float padding = UiLayout::kPadding;
  const float box = BoxSize(scale);
  // Converts the pixels left over into unscaled font pixels, rounding down so that a wrapped line
  // cannot outgrow its space: width 100 with 8 used at scale 3 gives 30, which is 90 pixels drawn.
  const auto textWidth = [&](float used) {
    return static_cast<int>((width - used) / static_cast<float>(scale));
  };
  UiPanelBox panel;
  panel.object = candidate.panel;
  panel.titleLines = BitmapFont::WrapLines(candidate.panel->Name(), textWidth(2 * padding));
  panel.titleRect = {x, y, width, LinesHeight(panel.titleLines.size(), scale) + 2 * padding};
  float rowTop = y + panel.titleRect.height;
  for (Selectable* widget : candidate.widgets) {
    UiWidgetBox row;
    row.widget = widget;
    row.toggle = dynamic_cast<Toggle*>(widget);
    row.button = row.toggle ? nullptr : dynamic_cast<Button*>(widget);
    const float labelLeft = row.toggle ? padding + box + padding : 2 * padding;
    row.labelLines = BitmapFont::WrapLines(widget->Object().Name(), textWidth(labelLeft + padding));
    // A row is at least as tall as the check box, so a one-line label still leaves room for it.
    const float contentHeight = std::max(box, LinesHeight(row.labelLines.size(), scale));
    row.rect = {x, rowTop, width, contentHeight + 2 * padding};
    if (row.toggle) {
      row.box = {x + padding, rowTop + padding, box, box};
    } else {
      row.box = {x + padding, rowTop + padding / 2, width - 2 * padding, contentHeight + padding};
    }
    const float labelTop = rowTop + padding + (contentHeight - LinesHeight(row.labelLines.size(), scale)) / 2;
    row.label = {x + labelLeft, labelTop, width - labelLeft - padding, LinesHeight(row.labelLines.size(), scale)};
    rowTop += row.rect.height;
    panel.widgets.push_back(std::move(row));
  }
  panel.rect = {x, y, width, rowTop - y + padding};
  return panel;
}

// Appends the raw bytes of a value. Use it with types that have no padding bytes, or equal values
// could compare as different.
template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first so that neighbouring names cannot run together: "ab" then "c" must differ
// from "a" then "bc".
void PutName(std::string& out, const std::string& name) {
  Put(out, name.size());
  out.append(name);
}

// What LayOut reads, in the order it reads it: the screen, the shown panels and their shown
// widgets with their kinds and names.
void WriteInputs(const SceneObject* root, int screenWidth, int screenHeight, std::string& out) {
  Put(out, root);
  Put(out, screenWidth);
  Put(out, screenHeight);
  if (root == nullptr || !root->ActiveInHierarchy()) return;
  for (const SceneObject* child : root->Children()) {
    Put(out, child);
    // The flag is written for hidden children too, so showing one changes the bytes. What lies
    // inside a hidden child is left out, so renaming something there causes no new layout.
    Put(out, child->ActiveInHierarchy());
    if (!child->ActiveInHierarchy()) continue;
    PutName(out, child->Name());
    for (const SceneObject* item : child->Children()) {
      Put(out, item);
      Put(out, item->ActiveInHierarchy());
      if (!item->ActiveInHierarchy()) continue;
      const Toggle* toggle = item->GetComponent<Toggle>();
      const Button* button = toggle == nullptr ? item->GetComponent<Button>() : nullptr;
      Put(out, toggle);
      Put(out, button);
      const Selectable* widget = toggle != nullptr ? static_cast<const Selectable*>(toggle) : button;
      Put(out, widget != nullptr && widget->IsActiveAndEnabled());
      PutName(out, item->Name());
    }
  }
}

}  // namespace

void UiLayout::Build(const SceneObject* root, int screenWidth, int screenHeight) {
  nextInputs.clear();
  WriteInputs(root, screenWidth, screenHeight, nextInputs);
  if (built && nextInputs == inputs) return;
  // Swapping keeps both buffers' memory for the next comparison.
  inputs.swap(nextInputs);
  built = true;
  LayOut(root, screenWidth, screenHeight);
  PlaceMoney(screenWidth);
}

// Must follow LayOut, because it reads the panels and the text scale. With no panels the row sits
// one margin from the top.
void UiLayout::PlaceMoney(int screenWidth) {
  float below = 0.0f;
  for (const UiPanelBox& panel : panels) below = std::max(below, panel.rect.y + panel.rect.height);
  const float height = BoxSize(textScale) + 2 * kPadding;
  moneyArea = {kMargin, below + kMargin, std::max(0.0f, static_cast<float>(screenWidth) - 2 * kMargin), height};
}

Vector2 UiLayout::CoinPoint() const {
  return {moneyArea.x + moneyArea.height / 2, moneyArea.y + moneyArea.height / 2};
}

void UiLayout::LayOut(const SceneObject* root, int screenWidth, int screenHeight) {
  panels.clear();
  textScale = 1;
  if (root == nullptr || !root->ActiveInHierarchy()) return;

  std::vector<Candidate> candidates;
  for (const SceneObject* child : root->Children()) {
    if (!child->ActiveInHierarchy()) continue;
    Candidate candidate{child, {}};
    for (const SceneObject* item : child->Children()) {
      if (!item->ActiveInHierarchy()) continue;
      Selectable* widget = item->GetComponent<Toggle>();
      if (widget == nullptr) widget = item->GetComponent<Button>();
      if (widget != nullptr && widget->IsActiveAndEnabled()) candidate.widgets.push_back(widget);
    }
    // A child without a usable widget takes no column, so the others share its width.
    if (!candidate.widgets.empty()) candidates.push_back(std::move(candidate));
  }
  if (candidates.empty()) return;

  const auto count = static_cast<float>(candidates.size());
  // There is one margin before each column and one after the last: two panels on an 800 pixel
  // screen get (800 - 18) / 2 = 391 pixels each.
  const float columnWidth = std::max(1.0f, (static_cast<float>(screenWidth) - kMargin * (count + 1)) / count);
  // The largest text that breaks labels only between words and leaves the battlefield in view.
  for (int scale = kMaxTextScale; scale >= 1; --scale) {
    const float box = BoxSize(scale);
    bool fits = true;
    std::vector<UiPanelBox> laidOut;
    float x = kMargin;
    for (const Candidate& candidate : candidates) {
      fits = fits && static_cast<float>(WidestWord(candidate.panel->Name()) * scale) <= columnWidth - 2 * kPadding;
      for (const Selectable* widget : candidate.widgets) {
        // This is the room a toggle's label loses: its check box and three paddings. Buttons are
        // held to the same limit although they have no check box.
        const float used = kPadding + box + 2 * kPadding;
        fits = fits && static_cast<float>(WidestWord(widget->Object().Name()) * scale) <= columnWidth - used;
      }
      laidOut.push_back(LayOutPanel(candidate, x, kMargin, columnWidth, scale));
      fits = fits && laidOut.back().rect.height <= static_cast<float>(screenHeight) * kMaxHeightShare;
      x += columnWidth + kMargin;
    }
    // Scale 1 is accepted even when it does not fit, so there is a layout for however small a
    // screen.
    if (fits || scale == 1) {
      panels = std::move(laidOut);
      textScale = scale;
      return;
    }
  }
}

const UiWidgetBox* UiLayout::WidgetAt(Vector2 pixel) const {
  for (const UiPanelBox& panel : panels) {
    if (!panel.rect.Contains(pixel)) continue;
    for (const UiWidgetBox& widget : panel.widgets) {
      if (widget.rect.Contains(pixel)) return &widget;
    }
  }
  return nullptr;
}

bool UiLayout::Covers(Vector2 pixel) const {
  return std::any_of(panels.begin(), panels.end(), [&](const UiPanelBox& panel) { return panel.rect.Contains(pixel); });
}

}  // namespace redoubt
