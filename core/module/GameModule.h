#pragma once
// One subsystem as the game assembles it: the content files it authors and the asset kinds
// that read them, the named templates it offers, and the objects and components it puts in
// the scene. The program lists its modules once, in order (app/GameModules.cpp); a new
// subsystem is its folder plus one line there.
//
// The scene is built stage by stage, and at each stage every module in list order. Components
// subscribe to the bus when they are added, so that order is also the order in which they hear
// each event; a module that needs objects at two points of it (the session's controller early,
// its panels after the managers) adds them at two stages instead of being split.

#include <string>
#include <string_view>
#include <vector>

namespace redoubt {

class ContentRegistry;
class ModuleBuild;

enum class SceneStage {
  Collaborators,  // nothing is in the scene yet: what other modules' components will need
  Spine,          // the bus, and what the whole session stands on
  Managers,       // the single owners of each domain, under one object "Managers"
  Interface,      // panels and overlays, under one object "UI"
};

class GameModule {
 public:
  virtual ~GameModule() = default;

  // How the documentation and messages name the module ("currency").
  virtual std::string_view Name() const = 0;
  // The files of the content folder that hold this module's assets; each must be there.
  virtual std::vector<std::string> ContentFiles() const { return {}; }
  // The asset kinds this module's content is written in. Every module's kinds are always
  // registered, whichever part of the scene is built.
  virtual void RegisterContent(ContentRegistry&) const {}
  // Named templates, registered into build.templates before any stage; content refers to them
  // by name and is checked against them once every module has registered its own.
  virtual void RegisterTemplates(ModuleBuild&) const {}
  // This module's part of one stage.
  virtual void Build(SceneStage, ModuleBuild&) const {}
};

}  // namespace redoubt
