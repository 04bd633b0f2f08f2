#pragma once
// Draws the interface tree from its widget state and remembers where everything went, so the
// pointer can be routed to what the player sees.
//
// Each frame every active interface object gets a pixel box from its RectTransform (see that
// header): the root box is the window's safe area, one interface unit is
// min(safeWidth / 1080, safeHeight / 1920) pixels, and the 1080-unit-wide reference screen is
// centred across the safe area and stretched over its whole height (tall phones use the height).
// An object's local position (x right, y up, in units) moves its box. Layout groups place their
// children, scroll views clip their content and offset it by their normalised position.
//
// Drawing is in tree order, parent before children: background, outline, image, text, then the
// widget's own look. Subtrees named by SkipSubtree are drawn elsewhere (over the battlefield) and
// are neither laid out nor hit here. A steady frame allocates nothing: every buffer is reused.
//
// Windows open and close with a motion read from the Animator on the window's object: while it
// plays the opening of its resting state or its hide clip, the whole subtree is drawn scaled about
// the window's box centre and faded, and the dimming underlay fades with the topmost window. The
// drawn boxes are the ones hit; a hiding window takes no presses. A list entry whose Animator
// plays its flash clip shows a lighter background that fades out over the clip. Labels with no
// background under them anywhere up their tree lie over the battlefield and get a dark shadow.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/window/PixelRect.h"

namespace redoubt {

class Button;
class Image;
class LayoutGroup;
class Renderer2D;
class RectTransform;
class ScrollView;
class SceneObject;
class Selectable;
class Slider;
class Text;
class TextRenderer;
class Toggle;

class UiRenderer {
 public:
  // A wheel step moves a scroll view's content this many interface units.
  static constexpr float kWheelStepUnits = 120.0f;

  // A window opens from this fraction of its size, invisible, and closes back to it.
  static constexpr float kOpeningScale = 0.8f;

  // The Animator states shown as motion, and the object that dims the screen behind windows.
  struct Motions {
    std::string showState = "Idle";  // its first showSeconds open the window
    float showSeconds = 0.2f;
    std::string hideState = "Hide Element";
    std::string flashState = "Flash";
    std::string underlay = "Modal Window Underlay";
  };
  void SetMotions(Motions value) { motions = std::move(value); }
  const Motions& GetMotions() const { return motions; }

  // Interface text is never drawn smaller than these sizes in interface units: 3 % and 2.4 % of
  // the reference screen's short side. Body text is a label of more than one line or of a
  // sentence's length (kBodyTextLength characters); every other label (a caption, a price, a
  // tab) is held to the smaller floor.
  static constexpr float kBodyTextFloor = 0.03f * RectTransform::kReferenceWidth;
  static constexpr float kLabelTextFloor = 0.024f * RectTransform::kReferenceWidth;
  static constexpr std::size_t kBodyTextLength = 32;

  // The player's text size: every label is drawn this many times its own (floored) size, or as
  // near to it as its box holds, never smaller than its floored size.
  void SetTextScale(float value) { textScale = value > 0.0f ? value : 1.0f; }
  float TextScale() const { return textScale; }
  // The smallest size in interface units the label's runs are drawn at.
  static float LabelFloor(const Text& text);
  // The text scale the label is drawn at in box at pixelsPerUnit: the player's, stepped down
  // towards 1 while its text (at its floor) would not fit the box or would have a word cut.
  float FittedScale(const Text& text, const PixelRect& box, float pixelsPerUnit, TextRenderer& letters) const;
  // Works out the text scale of every label of the last layout: its FittedScale, then the
  // smallest of its kind (labels of one name whose parents share a name, a copy's " (3)" left
  // out: every list entry's Description, every tab's Label), so like labels stay alike. Draw
  // does this after its layout.
  void FitTexts(TextRenderer& letters);
  // The text scale the label was given by the last FitTexts (the player's when it was not).
  float TextScaleOf(const SceneObject& object) const;

  // Leaves the subtree of every object with this name out of the interface.
  void SkipSubtree(std::string name) { skipped.push_back(std::move(name)); }

  // Works out every box under root inside safeArea, without drawing.
  void Layout(const SceneObject* root, const PixelRect& safeArea);
  // Lays out, then draws on renderer.
  void Draw(const SceneObject* root, const PixelRect& safeArea, Renderer2D& renderer);

  // The widget the pointer holds down: drawn lit.
  void SetPressed(const Selectable* widget) { pressed = widget; }

  // Pixels per interface unit in the last layout.
  float PixelsPerUnit() const { return unit; }
  // The object's box in the last layout; nullptr when it was not laid out (hidden, skipped,
  // not under the root, or gone since).
  const PixelRect* BoxOf(const SceneObject& object) const;
  // The part of the screen the object may be drawn in (its ancestors' clips together); nullptr
  // when nothing clips it or it was not laid out.
  const PixelRect* ClipOf(const SceneObject& object) const;

  // The topmost widget that takes input under pixel, inside its clips; nullptr when the topmost
  // thing that stops the pointer there is not such a widget (or nothing does). A press on a
  // widget's label or picture belongs to the widget.
  Selectable* WidgetAt(Vector2 pixel) const;
  // The scroll view holding the topmost thing that stops the pointer at pixel, or nullptr.
  ScrollView* ScrollViewAt(Vector2 pixel) const;
  // How far the scroll view's content can move past its viewport, in pixels per axis (0 on an
  // axis where it fits or does not scroll); zero for a scroll view not laid out.
  Vector2 ScrollRange(const ScrollView& view) const;
  // Whether pixel is over anything that stops the pointer: a box with a background, a widget,
  // a scroll view or a box marked blocksPointer, inside its clips.
  bool OverUi(Vector2 pixel) const;

 private:
  struct Entry {
    const SceneObject* object = nullptr;
    int id = 0;
    int parent = -1;  // the entry of the nearest laid-out ancestor
    PixelRect box;
    PixelRect clip;      // where it may be drawn and hit: the intersection of its ancestors' clips
    PixelRect ownClip;   // the clip its children get
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    Selectable* widget = nullptr;  // the one of toggle, button and slider that is switched on
    ScrollView* scroll = nullptr;
    const LayoutGroup* group = nullptr;
    Vector2 scrollRange{};
    float alpha = 1.0f;  // a showing or hiding panel's fade, passed down
    // Where it is drawn: shift + scale * the laid-out position (an opening window's zoom, passed down).
    float scale = 1.0f;
    Vector2 shift{};
    float flash = 0.0f;   // how much lighter its background is drawn, 0 to 1
    float textScale = 1.0f;  // its label's, from FitTexts
    int end = 0;          // past the last entry of its subtree
    bool window = false;  // an object showing, shown or hiding by its window motion
    bool inert = false;   // in a hiding window: drawn, but takes no presses
    bool backed = false;  // it or an ancestor paints a background, so its texts need no shadow
    bool blocks = false;
    bool placed = false;  // it or an ancestor has a RectTransform
  };
  struct PendingScroll {
    const SceneObject* content;
    int entry;  // the scroll view's entry
  };
  struct IdIndex {
    int id;
    int entry;
  };

  void LayOutObject(const SceneObject& object, const PixelRect& parentBox, const PixelRect& clip, int parent,
                    const PixelRect* placed);
  // The window motion or flash of the object's Animator, if any, applied to entry.
  void ApplyMotion(const SceneObject& object, const PixelRect& layoutBox, Entry& entry) const;
  void FadeUnderlays();
  void GatherComponents(const SceneObject& object, Entry& entry) const;
  bool Skipped(const SceneObject& object) const;
  float ExtentAlong(const SceneObject& object, bool vertical) const;
  float SizeAlong(const SceneObject& child, const RectTransform& rect, bool vertical) const;
  int TopmostBlocking(Vector2 pixel) const;
  void DrawEntry(const Entry& entry, Renderer2D& renderer);
  // A dark copy of the label a little below and to the right, so it reads over the battlefield.
  void DrawShadow(const Entry& entry, float pixelsPerUnit, Renderer2D& renderer);
  // An inline sprite of a label (a coin, a medal ...) in the square the text left for it.
  void DrawInlineSprite(const TextRun& sprite, const PixelRect& square, float alpha, Renderer2D& renderer) const;
  void DrawImage(const Image& image, const PixelRect& box, const PixelRect& outer, float alpha,
                 Renderer2D& renderer) const;
  void DrawWidget(const Entry& entry, Renderer2D& renderer) const;

  Motions motions;
  std::vector<std::string> skipped;
  std::vector<Entry> entries;
  std::vector<IdIndex> byId;  // sorted by id after each layout
  std::vector<PendingScroll> pendingScrolls;
  std::vector<TextRun> shadowRuns;  // reused: assigning runs keeps their strings' room
  std::vector<int> labelEntries;    // reused by FitTexts
  bool drawingShadow = false;       // inline sprites of a shadow are dark silhouettes
  const Selectable* pressed = nullptr;
  float unit = 1.0f;
  float textScale = 1.0f;
};

}  // namespace redoubt
