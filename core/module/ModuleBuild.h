#pragma once
// What a module gets while it builds its part of the scene: the content, the run's shared
// state (clock, data folder, rendering pace), the named templates, the links other modules
// hand over, and where this stage's objects go. A module fills each component's definition
// from these; components never look their collaborators up themselves.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/content/ContentLoadResult.h"
#include "core/content/ContentStore.h"

namespace redoubt {

class Clock;
class Scene;
class SceneObject;
class Storage;
class TemplateLibrary;
struct ModuleLinks;
struct RenderPace;

class ModuleBuild {
 public:
  // What every module of one build shares; all of it outlives the scene.
  struct Run {
    Scene& scene;
    const ContentStore& content;
    TemplateLibrary& templates;
    ModuleLinks& links;
    const Clock& clock;
    Storage* storage;  // the data folder; nullptr: the save system's default folder
    RenderPace& renderPace;
    std::vector<std::shared_ptr<void>>& kept;
  };

  // root is where this stage's objects go (nullptr: the top of the scene); problems collects
  // what the content lacks.
  ModuleBuild(const Run& run, SceneObject* root, ContentLoadResult& problems);

  Scene& scene;
  const ContentStore& content;
  TemplateLibrary& templates;
  ModuleLinks& links;
  const Clock& clock;
  Storage* const storage;
  RenderPace& renderPace;

  // An asset the module cannot do without; a missing one (or one of another kind) is a
  // problem of the build. Read every asset first, then build only when Ok().
  template <class T>
  T* Require(std::string_view name) {
    return content.Require<T>(name, problems);
  }
  bool Ok() const { return problems.Ok(); }
  // A problem the module found in the content itself (a rule across assets that no single
  // field shows); like every other it names file, asset and field, and stops the build.
  void AddProblem(std::string problem) { problems.errors.push_back(std::move(problem)); }

  // A new object under this stage's root, or under parent.
  SceneObject& CreateObject(std::string name);
  SceneObject& CreateObject(std::string name, SceneObject& parent);

  // Keeps a value that components point at alive for as long as the built scene.
  template <class T, class... Args>
  T& Keep(Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    T& kept = *value;
    keptValues.push_back(std::move(value));
    return kept;
  }

 private:
  SceneObject* root;
  ContentLoadResult& problems;
  std::vector<std::shared_ptr<void>>& keptValues;
};

}  // namespace redoubt
