#pragma once
// The kinds of floating texts over the battlefield; each kind has its own look and motion.

namespace redoubt {

enum class FloatingTextType : int { None = 0, Damage = 1, Pickup = 2, Experience = 3 };

}  // namespace redoubt
