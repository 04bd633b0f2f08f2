#pragma once
// Reads research items, groups and lists from the content.

namespace redoubt {

class ContentRegistry;

void RegisterResearchContentKinds(ContentRegistry& registry);

}  // namespace redoubt
