#pragma once
// A picture by name (an entry of a sprite sheet or a single image); the window front end
// resolves the name to pixels when it draws.

#include <string>

namespace redoubt {

struct Sprite {
  std::string name;
  bool operator==(const Sprite&) const = default;
};

}  // namespace redoubt
