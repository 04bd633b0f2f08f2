/*
 * Turns a tree of interface objects into a flat list of entries, draws that list, and answers what
 * lies under a point. Layout walks the tree depth first, so a parent comes before its children and
 * the list order is the paint order; alpha, zoom, shift, clip and inertness pass down from parent
 * to child. FitTexts then settles label scales, which needs the finished boxes, and Draw runs the
 * whole sequence. Hit tests read the same entries from the back, so they describe the last layout.
 * Entries point at the scene's objects and are rebuilt by the next Layout.
 */
#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/Renderer2D.h"
#include "platform/window/TextRenderer.h"

namespace redoubt {

namespace {

// Far beyond any window: the clip of what nothing clips.
constexpr PixelRect kNoClip{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};

constexpr Color kButtonFace{0.22f, 0.36f, 0.62f, 1.0f};
constexpr Color kTabOff{0.16f, 0.19f, 0.24f, 1.0f};
constexpr Color kTabOn{0.32f, 0.52f, 0.85f, 1.0f};
constexpr Color kLabel{0.94f, 0.94f, 0.94f, 1.0f};
constexpr Color kLabelDisabled{0.55f, 0.55f, 0.55f, 1.0f};
constexpr Color kCheckOn{0.3f, 0.85f, 0.45f, 1.0f};
constexpr Color kTrack{0.12f, 0.14f, 0.18f, 1.0f};
constexpr Color kTrackFill{0.35f, 0.75f, 0.95f, 1.0f};

// Sizes of the widgets' own looks, in interface units.
constexpr float kWidgetCorner = 14.0f;
constexpr float kCheckBoxSide = 56.0f;
// Left and right of the check box, so an automatic toggle gives up 56 + 2 * 16 = 88 units before
// its label starts.
constexpr float kCheckGap = 16.0f;
// For a widget's object name, written when the widget has no text child to label it.
constexpr float kNameSize = 40.0f;

// The look of a pressed widget: each channel goes 30% of the way to white, so 0.22 becomes 0.22 +
// 0.78 * 0.3 = 0.454. Alpha stays.
Color Lit(Color color) {
  return {color.r + (1.0f - color.r) * 0.3f, color.g + (1.0f - color.g) * 0.3f, color.b + (1.0f - color.b) * 0.3f,
          color.a};
}

// The look of a widget that takes no input: the mean of the channels, darkened to 60%. The button
// face (0.22, 0.36, 0.62) has mean 0.4 and becomes 0.24 in all three.
Color Greyed(Color color) {
  const float grey = (color.r + color.g + color.b) / 3.0f * 0.6f;
  return {grey, grey, grey, color.a};
}

// Multiplies channel by channel, so a white tint keeps the picture's own colours, a white picture
// takes the tint's colour, and a black tint leaves a silhouette.
Color Tinted(Color picture, Color tint, float alpha) {
  return {picture.r * tint.r, picture.g * tint.g, picture.b * tint.b, picture.a * tint.a * alpha};
}

Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

// A bought entry's flash: at its start the background goes this far towards white.
constexpr float kFlashLight = 0.45f;

// The shadow under labels over the battlefield: its offset in interface units and its strength.
constexpr float kShadowOffset = 3.0f;
constexpr float kShadowAlpha = 0.7f;

// An amount of 0 returns the colour unchanged, so callers can pass a flash that is not running
// without testing for it.
Color Lightened(Color color, float amount) {
  return {color.r + (1.0f - color.r) * amount, color.g + (1.0f - color.g) * amount,
          color.b + (1.0f - color.b) * amount, color.a};
}

// Fast at first, settling gently: the window seems to land rather than stop.
float EaseOut(float t) {
  // Progress is clamped first, so time running past the end holds at 1. Halfway, rest is 0.5 and
  // the result is already 1 - 0.125 = 0.875.
  const float rest = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return 1.0f - rest * rest * rest;
}

// From layout pixels to drawn pixels: zoom about the screen's origin, then shift. ApplyMotion
// chooses the shift so that the result looks like a zoom about a window's centre.
PixelRect Drawn(const PixelRect& box, float scale, Vector2 shift) {
  return {shift.x + scale * box.x, shift.y + scale * box.y, scale * box.width, scale * box.height};
}

// Finds word anywhere in name, ignoring the case of name alone: word itself must be given in lower
// case or it cannot match.
bool NameHas(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) return false;
  for (std::size_t start = 0; start + word.size() <= name.size(); ++start) {
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) {
      // The cast matters: tolower is undefined for negative values, which plain char can hold for
      // bytes outside ASCII.
      same = std::tolower(static_cast<unsigned char>(name[start + i])) == word[i];
    }
    if (same) return true;
  }
  return false;
}

// None means that no word matched. An image then shows as a plain rectangle in its colour, while
// an inline sprite is left out.
enum class Picture { None, Coin, Flask, Star, Medal, Alien, Loop, Arrow, Marker };

// The built-in pictures are chosen by a word in the sprite's name, so "Gold Coin" and
// "Money Icon" both show a coin without a table entry for every name the content uses.
Picture PictureFor(std::string_view name) {
  struct Word {
    std::string_view word;
    Picture picture;
  };
  // The first match in this order wins, not the first word in the name: "Boss Medal" is a medal
  // because that row stands above "boss". Words must be in lower case for NameHas.
  static constexpr std::array<Word, 15> words = {{{"coin", Picture::Coin},
                                                  {"money", Picture::Coin},
                                                  {"research", Picture::Flask},
                                                  {"crystal", Picture::Flask},
                                                  {"flask", Picture::Flask},
                                                  {"star", Picture::Star},
                                                  {"medal", Picture::Medal},
                                                  {"prestige", Picture::Medal},
                                                  {"alien", Picture::Alien},
                                                  {"attacker", Picture::Alien},
                                                  {"enemy", Picture::Alien},
                                                  {"boss", Picture::Alien},
                                                  {"loop", Picture::Loop},
                                                  {"advance", Picture::Arrow},
                                                  {"position", Picture::Marker}}};
  if (name.empty()) return Picture::None;
  for (const Word& word : words) {
    if (NameHas(name, word.word)) return word.picture;
  }
  return Picture::None;
}

// Fills rim with star points clockwise from the top (y grows downwards), even ones at the full
// radius and odd ones at 45% of it. N should be even, ten for five tips; an odd N would put two
// outer points side by side where the rim closes.
template <std::size_t N>
void StarRim(Vector2 centre, float radius, std::array<Vector2, N>& rim) {
  for (std::size_t i = 0; i < N; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 +
                        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(N);
    const float reach = i % 2 == 0 ? radius : radius * 0.45f;
    rim[i] = {centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach};
  }
}

// Most pictures are built from the centre and half the shorter side, so they stay undistorted in
// an oblong box; the marker and the plain rectangle use the box's own height. Every colour goes
// through paint, so tint and alpha reach all parts alike.
void DrawPicture(Picture picture, const PixelRect& box, Color tint, float alpha, Renderer2D& renderer) {
  const float side = std::min(box.width, box.height);
  const Vector2 c = box.Centre();
  const float r = side / 2;
  const auto paint = [&](Color own) { return Tinted(own, tint, alpha); };
  switch (picture) {
    case Picture::Coin:
      renderer.FillCircle(c, r, paint({0.95f, 0.75f, 0.2f, 1.0f}));
      // Ring widths shrink with the picture but keep at least one pixel, so a small coin still
      // shows its rim.
      renderer.Ring(c, r, std::max(1.0f, r * 0.18f), paint({0.72f, 0.5f, 0.1f, 1.0f}));
      renderer.Ring(c, r * 0.55f, std::max(1.0f, r * 0.1f), paint({0.8f, 0.6f, 0.15f, 1.0f}));
      break;
    case Picture::Flask:
      renderer.FillRect({c.x - r * 0.18f, c.y - r * 0.95f, r * 0.36f, r * 0.8f}, paint({0.75f, 0.85f, 0.9f, 1.0f}));
      renderer.FillCircle({c.x, c.y + r * 0.3f}, r * 0.62f, paint({0.3f, 0.85f, 0.95f, 1.0f}));
      renderer.FillRect({c.x - r * 0.3f, c.y - r * 0.98f, r * 0.6f, r * 0.14f}, paint({0.85f, 0.9f, 0.95f, 1.0f}));
      break;
    case Picture::Star: {
      std::array<Vector2, 10> rim{};
      StarRim(c, r, rim);
      renderer.FillFan(c, rim, paint({1.0f, 0.85f, 0.25f, 1.0f}));
      break;
    }
    case Picture::Medal: {
      const Vector2 left[4] = {{c.x - r * 0.5f, c.y - r}, {c.x - r * 0.1f, c.y - r}, {c.x + r * 0.1f, c.y}, {c.x - r * 0.3f, c.y}};
      const Vector2 right[4] = {{c.x + r * 0.1f, c.y - r}, {c.x + r * 0.5f, c.y - r}, {c.x + r * 0.3f, c.y}, {c.x - r * 0.1f, c.y}};
      renderer.FillQuad(left, paint({0.8f, 0.2f, 0.25f, 1.0f}));
      renderer.FillQuad(right, paint({0.25f, 0.35f, 0.8f, 1.0f}));
      // Drawn after the ribbons to cover their lower ends: they stop at the centre line, and the
      // disc begins a quarter of r above it.
      renderer.FillCircle({c.x, c.y + r * 0.35f}, r * 0.6f, paint({0.85f, 0.6f, 0.25f, 1.0f}));
      std::array<Vector2, 10> rim{};
      StarRim(Vector2{c.x, c.y + r * 0.35f}, r * 0.38f, rim);
      renderer.FillFan({c.x, c.y + r * 0.35f}, rim, paint({1.0f, 0.85f, 0.4f, 1.0f}));
      break;
    }
    case Picture::Alien:
      renderer.FillCircle(c, r * 0.85f, paint({0.45f, 0.85f, 0.35f, 1.0f}));
      renderer.FillCircle({c.x - r * 0.35f, c.y - r * 0.1f}, r * 0.22f, paint({0.05f, 0.05f, 0.08f, 1.0f}));
      renderer.FillCircle({c.x + r * 0.35f, c.y - r * 0.1f}, r * 0.22f, paint({0.05f, 0.05f, 0.08f, 1.0f}));
      renderer.FillRect({c.x - r * 0.3f, c.y + r * 0.4f, r * 0.6f, r * 0.1f}, paint({0.1f, 0.3f, 0.1f, 1.0f}));
      break;
    case Picture::Loop:
      renderer.Ring(c, r * 0.85f, r * 0.25f, paint(Color::White()));
      break;
    case Picture::Arrow: {
      const std::array<Vector2, 3> rim = {Vector2{c.x + r * 0.9f, c.y}, Vector2{c.x - r * 0.6f, c.y - r * 0.8f},
                                          Vector2{c.x - r * 0.6f, c.y + r * 0.8f}};
      renderer.FillFan(c, rim, paint(Color::White()));
      break;
    }
    case Picture::Marker: {
      // A small golden arrowhead pointing up at what it marks.
      const std::array<Vector2, 3> rim = {Vector2{c.x, box.y}, Vector2{c.x + r, box.y + box.height},
                                          Vector2{c.x - r, box.y + box.height}};
      // The fan's hub lies about two thirds of the way down, near the triangle's centroid, so it
      // is inside the shape.
      renderer.FillFan({c.x, box.y + box.height * 0.66f}, rim, paint({1.0f, 0.85f, 0.3f, 1.0f}));
      break;
    }
    case Picture::None:
      // No picture is known for the name, so the whole box is filled with the tint. This is also
      // how an image without a sprite name becomes a block of colour.
      renderer.FillRect(box, paint(Color::White()));
      break;
  }
}

}  // namespace

// Text that is long or has a line break counts as body text and gets its own smallest size. The
// length is in bytes, so letters outside ASCII count more than once. FittedScale and DrawEntry
// both ask here, which keeps the measured and the drawn size the same.
float UiRenderer::LabelFloor(const Text& text) {
  const std::string& plain = text.PlainText();
  const bool body = plain.size() >= kBodyTextLength || plain.find('\n') != std::string::npos;
  return body ? kBodyTextFloor : kLabelTextFloor;
}

float UiRenderer::FittedScale(const Text& text, const PixelRect& box, float pixelsPerUnit, TextRenderer& letters) const {
  // Steps of an eighth: a label the player asked larger gives way only as far as its box needs.
  constexpr float kStep = 0.125f;
  // The floor is a lasting setting of the shared TextRenderer, so it is remembered here and put
  // back before returning.
  const float floor = letters.SizeFloor();
  letters.SetSizeFloor(LabelFloor(text));
  float scale = textScale;
  // Tries the player's scale, then an eighth less each time: 1.5, 1.375, 1.25 and so on. At 1 the
  // loop ends without measuring, so authored size is the least this returns for an enlarged label,
  // whether or not the text fits. A textScale of 1 or less comes back as it is.
  while (scale > 1.0f) {
    const Vector2 size = letters.Measure(text.Runs(), box.width, pixelsPerUnit * scale);
    // One pixel of slack absorbs rounding. CutAWord is needed besides the size, because a word
    // broken across two lines can still fit the box; it speaks of the last text laid out, so it
    // must be read straight after Measure.
    if (size.x <= box.width + 1.0f && size.y <= box.height + 1.0f && !letters.CutAWord()) break;
    scale = std::max(1.0f, scale - kStep);
  }
  letters.SetSizeFloor(floor);
  return scale;
}

namespace {

// A name without a copy's " (3)".
std::string_view WithoutCopyNumber(std::string_view name) {
  if (name.size() < 4 || name.back() != ')') return name;
  // The last " (" is taken, so "Row (2) (13)" loses only its final number and becomes "Row (2)".
  const std::size_t open = name.rfind(" (");
  if (open == std::string_view::npos) return name;
  for (std::size_t i = open + 2; i + 1 < name.size(); ++i) {
    // Anything but digits inside the parentheses is part of the name: "Cost (gold)" is returned
    // whole.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
  }
  return name.substr(0, open);
}

}  // namespace

// First gives each enlarged label the scale its own box allows, then levels labels that play the
// same part in repeated rows. With a player scale of 1.5, a "Cost" under "Row (1)" that fits at
// 1.5 and one under "Row (2)" that fits at 1.25 are both drawn at 1.25, so a list does not mix
// sizes. Needs the boxes of a finished Layout.
void UiRenderer::FitTexts(TextRenderer& letters) {
  labelEntries.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    // Set for entries without text too, because TextScaleOf reads it for whatever object it is
    // asked about.
    entry.textScale = textScale;
    // At a player scale of 1 or less there is nothing to give back, so no label is measured and
    // the second half is skipped.
    if (entry.text == nullptr || !entry.text->IsActiveAndEnabled() || textScale <= 1.0f) continue;
    entry.textScale = FittedScale(*entry.text, entry.box, unit * entry.scale, letters);
    labelEntries.push_back(static_cast<int>(i));
  }
  if (labelEntries.empty()) return;
  const auto kind = [this](int index) {
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    const SceneObject* parent = entry.object->Parent();
    // Two labels belong together when both their own names and their parents' names agree once
    // copy numbers are removed. The key is a pair of views, so comparing copies no names.
    return std::pair{WithoutCopyNumber(entry.object->Name()),
                     parent != nullptr ? WithoutCopyNumber(parent->Name()) : std::string_view{}};
  };
  // Sorting is only there to bring equal keys next to each other. The order inside a group does
  // not matter, since the smallest scale is taken from all of it.
  std::sort(labelEntries.begin(), labelEntries.end(), [&](int a, int b) { return kind(a) < kind(b); });
  for (std::size_t begin = 0; begin < labelEntries.size();) {
    std::size_t end = begin + 1;
    float smallest = entries[static_cast<std::size_t>(labelEntries[begin])].textScale;
    while (end < labelEntries.size() && kind(labelEntries[end]) == kind(labelEntries[begin])) {
      smallest = std::min(smallest, entries[static_cast<std::size_t>(labelEntries[end])].textScale);
      ++end;
    }
    for (std::size_t i = begin; i < end; ++i) entries[static_cast<std::size_t>(labelEntries[i])].textScale = smallest;
    begin = end;
  }
}

// The scale an object's text was settled at, found by binary search in byId, which Layout sorts.
// An object that was not laid out gets the general scale.
float UiRenderer::TextScaleOf(const SceneObject& object) const {
  const auto found = std::lower_bound(byId.begin(), byId.end(), object.Id(),
                                      [](const IdIndex& item, int id) { return item.id < id; });
  if (found == byId.end() || found->id != object.Id()) return textScale;
  const Entry& entry = entries[static_cast<std::size_t>(found->entry)];
  // Matching ids are not enough: the entry must be for this very object, otherwise the general
  // scale is returned.
  return entry.object == &object ? entry.textScale : textScale;
}

// Compares whole names, case included. A skipped object takes its entire subtree with it, and a
// layout group leaves no slot or spacing for it.
bool UiRenderer::Skipped(const SceneObject& object) const {
  return std::any_of(skipped.begin(), skipped.end(), [&](const std::string& name) { return name == object.Name(); });
}

void UiRenderer::GatherComponents(const SceneObject& object, Entry& entry) const {
  entry.rect = object.GetComponent<RectTransform>();
  entry.image = object.GetComponent<Image>();
  entry.text = object.GetComponent<Text>();
  entry.toggle = object.GetComponent<Toggle>();
  entry.button = object.GetComponent<Button>();
  entry.slider = object.GetComponent<Slider>();
  entry.scroll = object.GetComponent<ScrollView>();
  entry.group = object.GetComponent<LayoutGroup>();
  // An object acts as one widget at most: an enabled toggle goes before a button, a button before
  // a slider. With none enabled, widget is left unset, though the component pointers stay for code
  // that checks them itself.
  if (entry.toggle != nullptr && entry.toggle->IsActiveAndEnabled()) {
    entry.widget = entry.toggle;
  } else if (entry.button != nullptr && entry.button->IsActiveAndEnabled()) {
    entry.widget = entry.button;
  } else if (entry.slider != nullptr && entry.slider->IsActiveAndEnabled()) {
    entry.widget = entry.slider;
  }
  // Disabled scroll views and groups are dropped here, so the layout and the hit tests need only a
  // null check for them.
  if (entry.scroll != nullptr && !entry.scroll->IsActiveAndEnabled()) entry.scroll = nullptr;
  if (entry.group != nullptr && !entry.group->IsActiveAndEnabled()) entry.group = nullptr;
}

// A child's size along its layout group's direction: its own content's when it grows to fit
// it, else its preferred size, else what its offsets span.
float UiRenderer::SizeAlong(const SceneObject& child, const RectTransform& rect, bool vertical) const {
  const auto* group = child.GetComponent<LayoutGroup>();
  // The child's group must run the same way as the size being asked for, since ExtentAlong adds
  // children up end to end. This and ExtentAlong call each other, one level deeper each time,
  // until a child has a fixed size.
  if (rect.fitContent && group != nullptr && (group->Direction() == LayoutDirection::Vertical) == vertical) {
    return ExtentAlong(child, vertical);
  }
  if (rect.preferredSize > 0.0f) return rect.preferredSize;
  // Only the offsets count here. Along a group's direction, the anchors have no part in the size.
  return vertical ? rect.offsetMax.y - rect.offsetMin.y : rect.offsetMax.x - rect.offsetMin.x;
}

// The length a group needs for its children, in interface units: padding at both ends, the sizes,
// and spacing between neighbours. Padding 10, three children of 50 and spacing 5 give 20 + 150 +
// 10 = 180.
float UiRenderer::ExtentAlong(const SceneObject& object, bool vertical) const {
  const auto* group = object.GetComponent<LayoutGroup>();
  const auto* rect = object.GetComponent<RectTransform>();
  const float padding = rect != nullptr ? rect->padding : 0.0f;
  float extent = 2 * padding;
  int placed = 0;
  for (const SceneObject* child : object.Children()) {
    // These tests must match the ones LayOutObject uses when it hands out slots; otherwise a box
    // that fits its content would be too long or too short for it.
    if (!child->ActiveInHierarchy() || Skipped(*child)) continue;
    const auto* childRect = child->GetComponent<RectTransform>();
    if (childRect == nullptr) continue;
    const float size = SizeAlong(*child, *childRect, vertical);
    extent += std::max(0.0f, size);
    ++placed;
  }
  if (group != nullptr && placed > 1) extent += group->Spacing() * static_cast<float>(placed - 1);
  return extent;
}

// Rebuilds the entries from nothing. The tighter of the two ratios sets the unit, so the reference
// size fits both ways: an area twice the reference width and three times its height gives a unit
// of 2. The lower bound keeps the unit above zero when the area has no size.
void UiRenderer::Layout(const SceneObject* root, const PixelRect& safeArea) {
  entries.clear();
  byId.clear();
  pendingScrolls.clear();
  unit = std::max(1e-4f, std::min(safeArea.width / RectTransform::kReferenceWidth,
                                  safeArea.height / RectTransform::kReferenceHeight));
  // With no root to show, the lists stay empty, so nothing is drawn and no point hits anything.
  if (root == nullptr || !root->ActiveInHierarchy()) return;
  const float width = RectTransform::kReferenceWidth * unit;
  // The root has the reference width, centred, with spare width split between the sides; spare
  // height is not cut off but belongs to the root.
  const PixelRect rootBox{safeArea.x + (safeArea.width - width) / 2, safeArea.y, width, safeArea.height};
  LayOutObject(*root, rootBox, kNoClip, -1, nullptr);
  // Must follow the walk: it looks for windows that come after the underlay and needs the end of
  // each subtree.
  FadeUnderlays();
  // A separate index for lookups by id, because the entries themselves must keep their paint
  // order.
  for (std::size_t i = 0; i < entries.size(); ++i) byId.push_back({entries[i].id, static_cast<int>(i)});
  std::sort(byId.begin(), byId.end(), [](const IdIndex& a, const IdIndex& b) { return a.id < b.id; });
}

// Applies the animator's current state to an entry that already holds its parent's alpha, scale
// and shift. Showing and hiding fade and zoom a window; flashing only records how strong the flash
// still is. Children laid out afterwards inherit the result.
void UiRenderer::ApplyMotion(const SceneObject& object, const PixelRect& layoutBox, Entry& entry) const {
  const auto* animator = object.GetComponent<Animator>();
  if (animator == nullptr || !animator->IsActiveAndEnabled()) return;
  float progress = 1.0f;
  if (animator->IsInState(motions.hideState)) {
    entry.window = true;
    // Inherited by everything inside, so a closing window takes no more taps, yet it still blocks
    // the ones that land on it.
    entry.inert = true;
    progress = EaseOut(1.0f - animator->NormalizedTime());
  } else if (animator->IsInState(motions.showState)) {
    entry.window = true;
    // Without a positive duration, progress stays at 1 and the window is at full size at once.
    if (motions.showSeconds > 0.0f) progress = EaseOut(animator->SecondsInState() / motions.showSeconds);
  } else if (animator->IsInState(motions.flashState)) {
    entry.flash = 1.0f - animator->NormalizedTime();
    return;
  } else {
    return;
  }
  // A fully open window needs no change, but it has been marked as a window by now, which
  // FadeUnderlays relies on.
  if (progress >= 1.0f) return;
  entry.alpha *= progress;
  // Scaled about the window's own centre, inside whatever zoom its ancestors already have.
  const float grow = kOpeningScale + (1.0f - kOpeningScale) * progress;
  // The shift keeps the centre where it was. With scale 1, a centre at 400 and grow 0.9, the shift
  // becomes 40 and the centre is drawn at 40 + 0.9 * 400 = 400. It uses the scale from before this
  // zoom, so the scale may be multiplied only afterwards.
  const Vector2 centre = layoutBox.Centre();
  entry.shift = {entry.shift.x + entry.scale * centre.x * (1.0f - grow),
                 entry.shift.y + entry.scale * centre.y * (1.0f - grow)};
  entry.scale *= grow;
}

// Makes the named underlay fade together with the window above it. If no showing or hiding window
// follows the underlay, its alpha is left alone.
void UiRenderer::FadeUnderlays() {
  if (motions.underlay.empty()) return;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].object->Name() != motions.underlay) continue;
    // The topmost window is the last one drawn after the underlay.
    float alpha = 1.0f;
    // Runs from the last entry down to the first one after the underlay's subtree, so windows
    // inside or before the underlay are not considered.
    for (std::size_t j = entries.size(); j-- > static_cast<std::size_t>(entries[i].end);) {
      if (entries[j].window) {
        alpha = entries[j].alpha;
        break;
      }
    }
    // Descendants copied their alpha during the walk, so the factor must be applied to each entry
    // of the subtree, not just to its head.
    for (std::size_t k = i; k < static_cast<std::size_t>(entries[i].end); ++k) entries[k].alpha *= alpha;
  }
}

// Adds the object and then its subtree to entries. parentBox is in layout pixels, before any zoom,
// while clip is in drawn pixels. parent is an index into entries, or -1 for the root; placed is
// the slot a layout group has assigned, or null when the object's own anchors decide.
void UiRenderer::LayOutObject(const SceneObject& object, const PixelRect& parentBox, const PixelRect& clip, int parent,
                              const PixelRect* placed) {
  if (!object.ActiveInHierarchy() || Skipped(object)) return;
  Entry entry;
  entry.object = &object;
  entry.id = object.Id();
  entry.parent = parent;
  entry.clip = clip;
  if (parent >= 0) {
    const Entry& above = entries[static_cast<std::size_t>(parent)];
    entry.alpha = above.alpha;
    entry.scale = above.scale;
    entry.shift = above.shift;
    entry.inert = above.inert;
    entry.backed = above.backed;
  }
  GatherComponents(object, entry);
  const RectTransform* rect = entry.rect;
  // Once an object has a box of its own, everything below it counts as placed too, even children
  // without one.
  entry.placed = rect != nullptr || (parent >= 0 && entries[static_cast<std::size_t>(parent)].placed);
  {
    const WidgetLook look = rect != nullptr ? rect->look : WidgetLook::Automatic;
    // The same condition decides in DrawEntry whether a face is painted, so both must change
    // together. Here it tells the labels on top that they have a background and need no shadow.
    const bool face = entry.placed && entry.widget != nullptr && look != WidgetLook::Plain &&
                      (entry.widget == entry.button || (entry.widget == entry.toggle && look == WidgetLook::Tab));
    entry.backed = entry.backed || face || (rect != nullptr && rect->background.a > 0.0f);
  }

  PixelRect box = parentBox;
  if (placed != nullptr) {
    box = *placed;
  } else if (rect != nullptr) {
    // Anchors are fractions of the parent, offsets are interface units added to them. With a
    // parent at x 100 and 400 wide, anchors 0.5 and 1, offsets 10 and -10 and a unit of 2, left is
    // 100 + 200 + 20 = 320 and right is 100 + 400 - 20 = 480.
    const float left = parentBox.x + rect->anchorMin.x * parentBox.width + rect->offsetMin.x * unit;
    const float top = parentBox.y + rect->anchorMin.y * parentBox.height + rect->offsetMin.y * unit;
    const float right = parentBox.x + rect->anchorMax.x * parentBox.width + rect->offsetMax.x * unit;
    const float bottom = parentBox.y + rect->anchorMax.y * parentBox.height + rect->offsetMax.y * unit;
    box = {left, top, right - left, bottom - top};
  }
  const bool vertical = entry.group != nullptr && entry.group->Direction() == LayoutDirection::Vertical;
  // Replaces the size along the group's direction, also that of an assigned slot; the left and top
  // edges stay put.
  if (entry.group != nullptr && rect != nullptr && rect->fitContent) {
    const float extent = ExtentAlong(object, vertical) * unit;
    if (vertical) {
      box.height = extent;
    } else {
      box.width = extent;
    }
  }
  const Vector3 local = object.LocalPosition();
  box.x += local.x * unit;
  // Local positions grow upwards and pixels downwards, hence the minus. Inside a layout group this
  // moves the object alone; its neighbours keep their slots.
  box.y -= local.y * unit;
  // The content of a scroll view moves by the view's position over the room it has to move in.
  for (auto pending = pendingScrolls.rbegin(); pending != pendingScrolls.rend(); ++pending) {
    if (pending->content != &object) continue;
    Entry& view = entries[static_cast<std::size_t>(pending->entry)];
    const Vector2 position = view.scroll->NormalizedPosition();
    // The room is how far the content outgrows its parent's box; it is zero when the content fits
    // or the view does not scroll that way. Content 1000 high in a parent 400 high has 600, and a
    // vertical position of 1 shows its top while 0.25 moves it up by 450.
    const Vector2 range{view.scroll->Horizontal() ? std::max(0.0f, box.width - parentBox.width) : 0.0f,
                        view.scroll->Vertical() ? std::max(0.0f, box.height - parentBox.height) : 0.0f};
    box.x -= position.x * range.x;
    box.y -= (1.0f - position.y) * range.y;
    // In drawn pixels, as the pointer drags them.
    view.scrollRange = {range.x * view.scale, range.y * view.scale};
    break;
  }
  // Comes after scrolling and the local offset, because the zoom is about the centre of the final
  // box.
  ApplyMotion(object, box, entry);
  entry.box = Drawn(box, entry.scale, entry.shift);
  // Whether the entry stops a point from reaching what is beneath. Widgets that currently take no
  // input block as well.
  entry.blocks = entry.widget != nullptr || entry.scroll != nullptr ||
                 (rect != nullptr && (rect->background.a > 0.0f || rect->blocksPointer));
  // The narrower clip is for the children; the entry itself is drawn and hit within the clip it
  // was given.
  const bool clips = entry.scroll != nullptr || (rect != nullptr && rect->clipChildren);
  entry.ownClip = clips ? clip.Intersect(entry.box) : clip;

  // An automatic toggle keeps its check box to itself; children placed without a box of their
  // own (its label) start after it.
  PixelRect childBox = box;
  const bool checkBox = entry.toggle != nullptr && rect != nullptr && rect->look == WidgetLook::Automatic;
  if (checkBox) {
    const float inset = (kCheckBoxSide + 2 * kCheckGap) * unit;
    childBox.x += inset;
    childBox.width = std::max(0.0f, childBox.width - inset);
  }

  // The position is kept as an index because the children's entries are added to the same vector,
  // which may move its elements.
  const int index = static_cast<int>(entries.size());
  const PixelRect childClip = entry.ownClip;
  const LayoutGroup* group = entry.group;
  const bool pushedScroll = entry.scroll != nullptr && entry.scroll->Content() != nullptr;
  // On the stack just while the children are walked, so that the content can find its view at any
  // depth. Pushes and pops pair up, which keeps the stack in nesting order.
  if (pushedScroll) pendingScrolls.push_back({entry.scroll->Content(), index});
  entries.push_back(entry);

  if (group == nullptr) {
    for (const SceneObject* child : object.Children()) {
      const bool ownBox = child->GetComponent<RectTransform>() != nullptr;
      LayOutObject(*child, ownBox ? box : childBox, childClip, index, nullptr);
    }
  } else {
    const float padding = rect != nullptr ? rect->padding * unit : 0.0f;
    const PixelRect inner{box.x + padding, box.y + padding, std::max(0.0f, box.width - 2 * padding),
                          std::max(0.0f, box.height - 2 * padding)};
    float cursor = vertical ? inner.y : inner.x;
    const float spacing = group->Spacing() * unit;
    for (const SceneObject* child : object.Children()) {
      if (!child->ActiveInHierarchy() || Skipped(*child)) continue;
      const auto* childRect = child->GetComponent<RectTransform>();
      // A child without a box is not part of the row: it covers the whole group and uses up
      // neither a slot nor spacing.
      if (childRect == nullptr) {
        LayOutObject(*child, box, childClip, index, nullptr);
        continue;
      }
      const float size = std::max(0.0f, SizeAlong(*child, *childRect, vertical)) * unit;
      PixelRect slot;
      if (vertical) {
        // Across the group's direction a child's anchors and offsets work as usual, within the
        // padding. Along it, the cursor and SizeAlong decide.
        const float left = inner.x + childRect->anchorMin.x * inner.width + childRect->offsetMin.x * unit;
        const float right = inner.x + childRect->anchorMax.x * inner.width + childRect->offsetMax.x * unit;
        slot = {left, cursor, right - left, size};
      } else {
        const float top = inner.y + childRect->anchorMin.y * inner.height + childRect->offsetMin.y * unit;
        const float bottom = inner.y + childRect->anchorMax.y * inner.height + childRect->offsetMax.y * unit;
        slot = {cursor, top, size, bottom - top};
      }
      cursor += size + spacing;
      LayOutObject(*child, box, childClip, index, &slot);
    }
  }
  if (pushedScroll) pendingScrolls.pop_back();
  // One past the last descendant, so an entry and its subtree are the range from its index to end.
  entries[static_cast<std::size_t>(index)].end = static_cast<int>(entries.size());
}

// Lays out, fits the labels and paints, in that order. The sprite callback stays set on the
// TextRenderer afterwards and refers to this object and the renderer, so both must still exist
// whenever a label with sprites is drawn through it.
void UiRenderer::Draw(const SceneObject* root, const PixelRect& safeArea, Renderer2D& renderer) {
  Layout(root, safeArea);
  FitTexts(renderer.Text());
  // Two pointers: the function keeps them in place and allocates nothing.
  renderer.Text().drawSprite = [this, &renderer](const TextRun& sprite, const PixelRect& square, float alpha) {
    DrawInlineSprite(sprite, square, alpha, renderer);
  };
  const PixelRect* current = nullptr;
  for (const Entry& entry : entries) {
    const bool unclipped = entry.clip == kNoClip;
    // The renderer is told about a clip only when it differs from the one in force. Clips are
    // compared by value, so neighbours in the same scroll view share one call.
    if (unclipped ? current != nullptr : (current == nullptr || !(*current == entry.clip))) {
      current = unclipped ? nullptr : &entry.clip;
      renderer.SetClip(current);
    }
    // Nothing of the entry can show when its clip has no area.
    if (entry.clip.width <= 0.0f || entry.clip.height <= 0.0f) continue;
    DrawEntry(entry, renderer);
  }
  if (current != nullptr) renderer.SetClip(nullptr);
}

void UiRenderer::DrawShadow(const Entry& entry, float pixelsPerUnit, Renderer2D& renderer) {
  const std::vector<TextRun>& runs = entry.text->Runs();
  // Extra runs are dropped but the rest are overwritten in place, so a steady label keeps reusing
  // the same storage.
  if (shadowRuns.size() > runs.size()) shadowRuns.resize(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i < shadowRuns.size()) {
      shadowRuns[i] = runs[i];
    } else {
      shadowRuns.push_back(runs[i]);
    }
    // A run in a tagged colour fades with its label, as the label itself draws it.
    const Color label = entry.text->GetColor();
    // This must be worked out before the colour turns black, since the comparison with the label's
    // colour tells the two cases apart. A tagged run of alpha 1 in a label of alpha 0.5 gets a
    // shadow of 0.5 * 0.7 = 0.35.
    Color& colour = shadowRuns[i].style.color;
    const float alpha = colour == label ? colour.a : colour.a * label.a;
    colour = {0.0f, 0.0f, 0.0f, alpha * kShadowAlpha};
  }
  const float offset = std::max(1.0f, kShadowOffset * unit * entry.scale);
  PixelRect box = entry.box;
  box.x += offset;
  box.y += offset;
  // Read by DrawInlineSprite, which is called back from within this Draw and then paints icons in
  // the shadow's black.
  drawingShadow = true;
  // The overload without a label colour is the right one here: the label's alpha is already in
  // each run and must not be applied twice.
  renderer.Text().Draw(shadowRuns, box, pixelsPerUnit, entry.alpha);
  drawingShadow = false;
}

void UiRenderer::DrawInlineSprite(const TextRun& sprite, const PixelRect& square, float alpha,
                                  Renderer2D& renderer) const {
  // The picture is named by the sprite, else by its sheet ("AlienIcons" by index is an alien).
  Picture picture = PictureFor(sprite.spriteName);
  if (picture == Picture::None) picture = PictureFor(sprite.spriteSheet);
  if (picture == Picture::None) return;
  // An icon keeps its own colours in a coloured line; its shadow is its dark silhouette.
  const Color tint = drawingShadow ? sprite.style.color : Color{1.0f, 1.0f, 1.0f, sprite.style.color.a};
  DrawPicture(picture, square, tint, alpha, renderer);
}

// Paints one entry from back to front: background or face, outline, slider, image, text, and a
// toggle's mark last. Children are later entries and so cover all of it.
void UiRenderer::DrawEntry(const Entry& entry, Renderer2D& renderer) {
  const PixelRect& box = entry.box;
  const RectTransform* rect = entry.rect;
  const WidgetLook look = rect != nullptr ? rect->look : WidgetLook::Automatic;
  const float ppu = unit * entry.scale;  // a window in motion draws everything at its zoom
  const float corner = rect != nullptr ? rect->cornerRadius * ppu : 0.0f;
  // Until something on the way from the root has been given a box, pictures and faces would
  // paint over the whole screen; such an interface shows only its texts.
  const bool placed = entry.placed;
  // Buttons get a face unless they are plain, and toggles only as tabs; an automatic toggle shows
  // a check box instead.
  const bool face = placed && entry.widget != nullptr && look != WidgetLook::Plain &&
                    (entry.widget == entry.button || (entry.widget == entry.toggle && look == WidgetLook::Tab));
  if (!face && rect != nullptr && rect->background.a > 0.0f) {
    renderer.FillRoundedRect(box, corner, Faded(Lightened(rect->background, kFlashLight * entry.flash), entry.alpha));
  } else if (!face && entry.flash > 0.0f && placed) {
    // An entry without a background of its own flashes as a pale veil.
    renderer.FillRoundedRect(box, corner, Faded(Color::White(), kFlashLight * entry.flash * entry.alpha));
  }
  if (face) {
    const bool takes = entry.widget->TakesInput();
    Color colour = rect != nullptr && rect->background.a > 0.0f ? rect->background : kButtonFace;
    // A tab's colour tells whether it is on, so it replaces any background the object has.
    // Greying, pressing and flashing are then applied to that colour in turn.
    if (entry.widget == entry.toggle) colour = entry.toggle->IsOn() ? kTabOn : kTabOff;
    if (!takes) colour = Greyed(colour);
    if (takes && pressed == entry.widget) colour = Lit(colour);
    colour = Lightened(colour, kFlashLight * entry.flash);
    renderer.FillRoundedRect(box, corner > 0.0f ? corner : kWidgetCorner * ppu, Faded(colour, entry.alpha));
  }
  if (rect != nullptr && rect->outline.a > 0.0f && rect->outlineWidth > 0.0f) {
    renderer.OutlineRoundedRect(box, corner, rect->outlineWidth * ppu, Faded(rect->outline, entry.alpha));
  }
  if (placed && entry.slider != nullptr && entry.slider->IsActiveAndEnabled() && look == WidgetLook::Automatic) {
    const float radius = std::min(box.height / 2, kWidgetCorner * ppu);
    renderer.FillRoundedRect(box, radius, Faded(kTrack, entry.alpha));
    const float fraction = std::clamp(entry.slider->NormalizedValue(), 0.0f, 1.0f);
    renderer.FillRoundedRect({box.x, box.y, box.width * fraction, box.height}, radius, Faded(kTrackFill, entry.alpha));
  }
  if (placed && entry.image != nullptr && entry.image->IsActiveAndEnabled()) {
    DrawImage(*entry.image, box, entry.clip, entry.alpha, renderer);
    // A fill narrows the clip for its picture only.
    if (entry.image->Type() == ImageType::Filled) renderer.SetClip(entry.clip == kNoClip ? nullptr : &entry.clip);
  }
  if (entry.text != nullptr && entry.text->IsActiveAndEnabled()) {
    TextRenderer& letters = renderer.Text();
    const float textUnit = ppu * entry.textScale;
    // The floor FittedScale measured with, so text that fitted there also fits when drawn.
    letters.SetSizeFloor(LabelFloor(*entry.text));
    if (!entry.backed) DrawShadow(entry, textUnit, renderer);
    letters.Draw(entry.text->Runs(), entry.text->GetColor(), box, textUnit, entry.alpha);
    // Cleared so that labels drawn later through the same TextRenderer are not raised to this
    // entry's floor.
    letters.SetSizeFloor(0.0f);
  }
  // The null check is needed because an entry with neither widget nor toggle has both pointers
  // equal.
  if (placed && entry.widget == entry.toggle && entry.toggle != nullptr && look != WidgetLook::Plain) {
    DrawWidget(entry, renderer);
  }
}

// Draws an image's picture in the image's colour. For a straight fill it leaves the renderer's
// clip narrowed, and DrawEntry puts the entry's clip back afterwards.
void UiRenderer::DrawImage(const Image& image, const PixelRect& box, const PixelRect& outer, float alpha,
                           Renderer2D& renderer) const {
  const Picture picture = PictureFor(image.GetSprite().name);
  if (image.Type() == ImageType::Filled) {
    const float fill = image.FillAmount();
    // A radial fill shows a plain pie in the image's colour, not the named picture.
    if (image.GetFillMethod() == FillMethod::Radial360) {
      renderer.FillPie(box, fill, Tinted(Color::White(), image.GetColor(), alpha));
      return;
    }
    // The picture drawn whole, shown only as far as it is filled.
    PixelRect shown = box;
    // Horizontal fills grow from the left, other straight ones from the bottom: at 0.3 of a box
    // 100 high, the visible part starts 70 down and is 30 high.
    if (image.GetFillMethod() == FillMethod::Horizontal) {
      shown.width *= fill;
    } else {
      shown.y += box.height * (1.0f - fill);
      shown.height *= fill;
    }
    // Intersected with the entry's clip, so a partly filled image does not show outside its scroll
    // view.
    const PixelRect clip = outer.Intersect(shown);
    renderer.SetClip(&clip);
  }
  DrawPicture(picture, box, image.GetColor(), alpha, renderer);
}

// Adds what an entry's face does not show: for a tab, its name; for an automatic toggle, the check
// box, its mark and its name. The name is written only when no direct child carries a text.
void UiRenderer::DrawWidget(const Entry& entry, Renderer2D& renderer) const {
  const Toggle& toggle = *entry.toggle;
  const float ppu = unit * entry.scale;
  if (entry.rect != nullptr && entry.rect->look == WidgetLook::Tab) {
    bool labelled = false;
    for (const SceneObject* child : entry.object->Children()) labelled = labelled || child->GetComponent<Text>() != nullptr;
    if (!labelled) {
      TextRenderer& text = renderer.Text();
      const Vector2 size = text.MeasureLine(entry.object->Name(), kNameSize * textScale * ppu);
      text.DrawLine(entry.object->Name(), {entry.box.Centre().x - size.x / 2, entry.box.Centre().y - size.y / 2},
                    kNameSize * textScale * ppu, Faded(toggle.TakesInput() ? kLabel : kLabelDisabled, entry.alpha));
    }
    return;
  }
  const bool takes = toggle.TakesInput();
  const Color edge = Faded(takes ? kLabel : kLabelDisabled, entry.alpha);
  // The box shrinks with a row that is lower than 56 units, so it does not stick out.
  const float side = std::min(kCheckBoxSide * ppu, entry.box.height);
  const PixelRect check{entry.box.x + kCheckGap * ppu, entry.box.Centre().y - side / 2, side, side};
  if (takes && pressed == &toggle) renderer.FillRoundedRect(check, side * 0.2f, Faded(Lit(kTrack), entry.alpha));
  renderer.OutlineRoundedRect(check, side * 0.2f, std::max(1.0f, side * 0.08f), edge);
  if (toggle.IsOn()) {
    const float inset = side * 0.22f;
    renderer.FillRoundedRect({check.x + inset, check.y + inset, side - 2 * inset, side - 2 * inset}, side * 0.1f,
                             Faded(takes ? kCheckOn : kLabelDisabled, entry.alpha));
  }
  bool labelled = false;
  for (const SceneObject* child : entry.object->Children()) {
    // Only active children count here, so a check box whose label is hidden shows the object's
    // name instead.
    labelled = labelled || (child->ActiveInHierarchy() && child->GetComponent<Text>() != nullptr);
  }
  if (!labelled) {
    TextRenderer& text = renderer.Text();
    const float left = check.x + side + kCheckGap * ppu;
    const Vector2 size = text.MeasureLine(entry.object->Name(), kNameSize * textScale * ppu);
    text.DrawLine(entry.object->Name(), {left, entry.box.Centre().y - size.y / 2}, kNameSize * textScale * ppu, edge);
  }
}

// The object's drawn box from the last layout, or null if it was not part of it. The pointer leads
// into entries and is good only until the next Layout.
const PixelRect* UiRenderer::BoxOf(const SceneObject& object) const {
  const auto found = std::lower_bound(byId.begin(), byId.end(), object.Id(),
                                      [](const IdIndex& item, int id) { return item.id < id; });
  if (found == byId.end() || found->id != object.Id()) return nullptr;
  const Entry& entry = entries[static_cast<std::size_t>(found->entry)];
  return entry.object == &object ? &entry.box : nullptr;
}

// Null has two meanings here: the object was not laid out, or nothing clips it. BoxOf tells them
// apart.
const PixelRect* UiRenderer::ClipOf(const SceneObject& object) const {
  const auto found = std::lower_bound(byId.begin(), byId.end(), object.Id(),
                                      [](const IdIndex& item, int id) { return item.id < id; });
  if (found == byId.end() || found->id != object.Id()) return nullptr;
  const Entry& entry = entries[static_cast<std::size_t>(found->entry)];
  return entry.object == &object && !(entry.clip == kNoClip) ? &entry.clip : nullptr;
}

// The last blocking entry that holds the point, which is the one painted on top, or -1. The point
// must also lie within the entry's clip, so rows scrolled out of view cannot be hit.
int UiRenderer::TopmostBlocking(Vector2 pixel) const {
  for (std::size_t i = entries.size(); i-- > 0;) {
    const Entry& entry = entries[i];
    if (entry.blocks && entry.box.Contains(pixel) && entry.clip.Contains(pixel)) return static_cast<int>(i);
  }
  return -1;
}

// Climbs from the topmost blocker to the nearest widget, so a tap on a picture inside a button
// reaches the button.
Selectable* UiRenderer::WidgetAt(Vector2 pixel) const {
  for (int i = TopmostBlocking(pixel); i >= 0; i = entries[static_cast<std::size_t>(i)].parent) {
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.inert) return nullptr;
    // A widget that takes no input ends the search: the tap is not passed on to a widget further
    // up.
    if (entry.widget != nullptr) return entry.widget->TakesInput() ? entry.widget : nullptr;
  }
  return nullptr;
}

// Climbs like WidgetAt but passes over widgets, so a drag that begins on a button in a list still
// finds the list. With nested views, the innermost one is returned.
ScrollView* UiRenderer::ScrollViewAt(Vector2 pixel) const {
  for (int i = TopmostBlocking(pixel); i >= 0; i = entries[static_cast<std::size_t>(i)].parent) {
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.inert) return nullptr;
    if (entry.scroll != nullptr) return entry.scroll;
  }
  return nullptr;
}

// How far the view's content can move, in drawn pixels, as found when the content was laid out. A
// view outside the last layout gives a default Vector2.
Vector2 UiRenderer::ScrollRange(const ScrollView& view) const {
  for (const Entry& entry : entries) {
    if (entry.scroll == &view) return entry.scrollRange;
  }
  return {};
}

// True over inert windows and widgets that take no input too, so it can hold where WidgetAt finds
// nothing.
bool UiRenderer::OverUi(Vector2 pixel) const { return TopmostBlocking(pixel) >= 0; }

}  // namespace redoubt
