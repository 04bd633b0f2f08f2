#pragma once
// The mission kinds of "missions.json".

namespace redoubt {

class ContentRegistry;

void RegisterMissionContentKinds(ContentRegistry& registry);

}  // namespace redoubt
