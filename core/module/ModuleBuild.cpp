/*
 * Unpacks a run's shared references for one stage and creates that stage's objects through the
 * scene, owning none of them.
 */
#include "core/module/ModuleBuild.h"

#include "platform/Scene.h"

namespace redoubt {

// Both problems and run.kept stay referenced, so they must outlive this object.
ModuleBuild::ModuleBuild(const Run& run, SceneObject* root, ContentLoadResult& problems)
    : scene(run.scene),
      content(run.content),
      templates(run.templates),
      links(run.links),
      clock(run.clock),
      storage(run.storage),
      renderPace(run.renderPace),
      root(root),
      problems(problems),
      keptValues(run.kept) {}

SceneObject& ModuleBuild::CreateObject(std::string name) { return scene.CreateObject(std::move(name), root); }

SceneObject& ModuleBuild::CreateObject(std::string name, SceneObject& parent) {
  return scene.CreateObject(std::move(name), &parent);
}

}  // namespace redoubt
