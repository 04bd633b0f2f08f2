#pragma once
// The asset kinds of the game session: the settings asset.

namespace redoubt {

class ContentRegistry;

// SettingData: every field optional, with the defaults of a first start.
void RegisterSessionContentKinds(ContentRegistry& registry);

}  // namespace redoubt
