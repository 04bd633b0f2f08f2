#pragma once
// Where a skill stands: ready to use, running, or waiting out its cooldown.

namespace redoubt {

enum class SkillState { Inactive = 0, Active = 1, OnCooldown = 2 };

}  // namespace redoubt
