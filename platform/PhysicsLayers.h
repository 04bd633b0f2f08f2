#pragma once
// Named physics layers and the matrix of which layers meet. An object's Layer() is its index
// here; a mask has bit n set for layer n. Layers outside [0, Count) meet nothing and match no mask.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace redoubt {

using LayerMask = std::uint32_t;

class PhysicsLayers {
 public:
  static constexpr int Count = 32;
  static constexpr LayerMask AllLayers = 0xFFFFFFFFu;
  // Layers every scene starts with; the game refers to them by name.
  static constexpr int Default = 0;
  static constexpr int Friendly = 1;
  static constexpr int Enemy = 2;
  static constexpr int UI = 3;

  // The built-in names, every pair of layers meeting.
  PhysicsLayers();

  // The layer with this name, or -1 when no layer has it.
  int NameToLayer(std::string_view name) const;
  // The layer's name; empty for an unnamed or invalid layer.
  const std::string& LayerToName(int layer) const;
  // Names a layer. Refused (logged, false) for an invalid layer or a name another layer has.
  bool SetLayerName(int layer, std::string name);

  // Whether areas on these two layers make contacts with each other (symmetric).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  // The mask of the layers this one meets; 0 for an invalid layer.
  LayerMask MeetsMask(int layer) const { return IsValid(layer) ? meets[static_cast<std::size_t>(layer)] : 0u; }

  // The mask of the named layers; unknown names are logged and left out.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;
  static LayerMask MaskOf(int layer) { return IsValid(layer) ? (LayerMask{1} << layer) : 0u; }
  static bool InMask(int layer, LayerMask mask) { return (MaskOf(layer) & mask) != 0u; }
  static bool IsValid(int layer) { return layer >= 0 && layer < Count; }

 private:
  std::array<std::string, Count> names;
  std::array<LayerMask, Count> meets;  // meets[a] has bit b set when a and b collide
};

}  // namespace redoubt
