/*
 * Keeps a scene's templates under unique names and later matches the template names found in
 * content against them. Register fills the map, Find reads it, and Check uses Find for each
 * reference, so registration has to be finished before Check runs.
 */
#include "core/TemplateLibrary.h"

#include "core/content/ContentReader.h"
#include "core/content/ContentStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {

TemplateLibrary::TemplateLibrary(Scene& scene) : scene(scene) {}

SceneObject* TemplateLibrary::Register(std::string name, TemplateRecipe recipe, bool startActive) {
  if (name.empty() || templates.contains(name)) {
    Log::Error("Template \"" + name + "\" is registered twice or has no name; the second is ignored.");
    return nullptr;
  }
  SceneObject& created = scene.CreateTemplate(name, std::move(recipe), startActive);
  // The name is moved only here, after CreateTemplate has been given it.
  templates.emplace(std::move(name), &created);
  return &created;
}

const SceneObject* TemplateLibrary::Find(std::string_view name) const {
  const auto found = templates.find(name);
  return found == templates.end() ? nullptr : found->second;
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : templates) names.push_back(entry.first);
  return names;
}

ContentLoadResult TemplateLibrary::Check(const ContentStore& content) const {
  ContentLoadResult result;
  for (const TemplateReference& reference : content.TemplateReferences()) {
    const SceneObject* found = Find(reference.name);
    // Written even when the lookup failed, so an asset with an unknown template holds nullptr
    // rather than an older pointer.
    if (reference.target) *reference.target = found;
    if (found) continue;
    result.errors.push_back(reference.file + ", " + reference.asset + ", field \"" + reference.field +
                            "\": unknown template \"" + reference.name + "\"" + SuggestName(reference.name, Names()));
  }
  return result;
}

}  // namespace redoubt
