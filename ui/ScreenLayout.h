#pragma once
// The screen's layout as authored data ("layout.json"): for interface objects named by their
// path under the interface root ("Options Panel/Window/Sound"), the box they get (a
// RectTransform) and, for labels, their size, colour and alignment. A key may be only the tail
// of a path, so every copy made from a template ("Upgrade List Item/Heading") shares one entry;
// the longest key that matches an object wins. A copy's " (3)" name suffix is not part of its
// name here.
//
// ApplyScreenLayout gives each object under the root that has no box yet its box, and its
// label its look, once; objects made later get theirs the next time it runs. An object no key
// matches gets the default box (it fills its parent), so it is not looked up again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content/ContentLoadResult.h"
#include "platform/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace redoubt {

class SceneObject;

struct LabelLook {
  std::optional<float> size;
  std::optional<Color> color;
  std::optional<TextAlignment> alignment;
};

// The authored part of a RectTransform (a component itself cannot be copied).
struct BoxLook {
  Vector2 anchorMin{0.0f, 0.0f};
  Vector2 anchorMax{1.0f, 1.0f};
  Vector2 offsetMin{};
  Vector2 offsetMax{};
  float preferredSize = 0.0f;
  bool fitContent = false;
  float padding = 0.0f;
  Color background{0.0f, 0.0f, 0.0f, 0.0f};
  float cornerRadius = 0.0f;
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;
  WidgetLook look = WidgetLook::Automatic;
  bool clipChildren = false;
  bool blocksPointer = false;

  void CopyTo(RectTransform& box) const;
};

struct ScreenLayoutEntry {
  std::string key;
  std::vector<std::string> path;  // the key's names, root side first
  BoxLook box;
  std::optional<LabelLook> label;
};

class ScreenLayout {
 public:
  // Reads the file's text; fileName only names it in the problems. A file with problems keeps
  // no entries at all: a half-read layout would lay the screen out wrongly without a word.
  ContentLoadResult Load(std::string_view fileName, std::string_view json);
  ContentLoadResult LoadFile(const std::string& path);

  const std::vector<ScreenLayoutEntry>& Entries() const { return entries; }
  // The entry for an object under root (not root itself), or nullptr.
  const ScreenLayoutEntry* Match(const SceneObject& object, const SceneObject& root) const;
  // Whether the key fits an object under root (for the check that every key still has one).
  static bool KeyFits(const ScreenLayoutEntry& entry, const SceneObject& object, const SceneObject& root);

  // The object's name as keys write it: without a copy's " (N)" suffix.
  static std::string_view BaseName(std::string_view name);

 private:
  std::vector<ScreenLayoutEntry> entries;
  // Entries by the last name of their key, longest key first.
  std::unordered_map<std::string, std::vector<std::size_t>> byLastName;
};

// Gives every object under uiRoot without a RectTransform its box (see above). Cheap when
// nothing is new: a walk of the tree that allocates nothing.
void ApplyScreenLayout(SceneObject& uiRoot, const ScreenLayout& layout);

// The keys that fit no object under root, in file order.
std::vector<std::string> UnmatchedLayoutKeys(const ScreenLayout& layout, const SceneObject& root);

}  // namespace redoubt
