#pragma once
// The named templates of one scene: modules register theirs by name while the scene is built,
// content refers to them by name, and Check holds every such reference against what was
// registered. Everything that comes and goes in battle is spawned from one of these.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ContentLoadResult.h"
#include "platform/SceneObject.h"

namespace redoubt {

class ContentStore;
class Scene;

class TemplateLibrary {
 public:
  // scene must outlive the library; the templates belong to it.
  explicit TemplateLibrary(Scene& scene);

  // Creates the template (Scene::CreateTemplate). A second template of the same name is refused
  // with an error logged, and the first is kept: content could not say which one it meant.
  SceneObject* Register(std::string name, TemplateRecipe recipe, bool startActive = true);
  // The template of that name, or nullptr.
  const SceneObject* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Every template the content refers to must be registered: each that is not is a problem
  // naming file, asset and field. The assets that keep the template itself get it here.
  ContentLoadResult Check(const ContentStore& content) const;

 private:
  Scene& scene;
  std::map<std::string, SceneObject*, std::less<>> templates;
};

}  // namespace redoubt
