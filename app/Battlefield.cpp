#include "app/Battlefield.h"

#include "core/EventManager.h"
#include "platform/Scene.h"

namespace redoubt {

void BuildBattlefield(Scene& scene) {
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
}

}  // namespace redoubt
