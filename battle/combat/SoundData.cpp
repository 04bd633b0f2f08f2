#include "battle/combat/SoundData.h"

#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "session/SettingData.h"

namespace redoubt {

namespace {

// The parent of every one-shot player, shared by all sounds; it belongs to one scene and is
// forgotten when that scene ends.
struct SourceContainer {
  Scene* scene = nullptr;
  ObjectHandle object;
};

SourceContainer& AudioSourceContainer() {
  static SourceContainer container;
  return container;
}

SceneObject& ContainerIn(Scene& scene) {
  SourceContainer& container = AudioSourceContainer();
  if (container.scene == &scene) {
    if (SceneObject* object = container.object.Get(); object != nullptr && !object->IsDestroyRequested()) {
      return *object;
    }
  }
  SceneObject& object = scene.CreateObject("Audio Sources");
  if (container.scene != &scene) scene.AddShutdownHook([] { AudioSourceContainer() = {}; });
  container = {&scene, object.Handle()};
  return object;
}

// A player whose sound has ended switched its object off; it is taken again before a new one
// is made, so a steady stream of shots reuses a handful of objects.
SceneObject& CreateAudioSource(Scene& scene) {
  SceneObject& container = ContainerIn(scene);
  for (SceneObject* child : container.Children()) {
    if (!child->ActiveSelf() && !child->IsDestroyRequested() && child->GetComponent<AudioSource>() != nullptr) {
      return *child;
    }
  }
  SceneObject& source = scene.CreateObject("Audio Source", &container);
  source.AddComponent<AudioSource>();
  source.SetActive(false);
  return source;
}

}  // namespace

SceneObject* SoundData::Play() {
  if (settingData != nullptr && !settingData->Sound()) return nullptr;
  Scene* scene = Scene::Active();
  if (scene == nullptr) return nullptr;
  SceneObject& object = CreateAudioSource(*scene);
  auto& player = *object.GetComponent<AudioSource>();
  player.outputGroup = audioMixerGroup;
  player.playOnAwake = false;
  player.clip = clip;
  player.loop = loop;
  player.spatialBlend = spatialBlend;
  object.SetActive(true);
  // Both kinds play at their authored volume.
  constexpr float volumeFactor = 1.0f;
  player.Play(volume, volumeFactor);
  return &object;
}

}  // namespace redoubt
