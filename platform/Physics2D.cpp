#include "platform/Physics2D.h"

namespace redoubt {

Physics2D::Physics2D(Scene& scene) : scene(scene) {}
Physics2D::~Physics2D() = default;

void Physics2D::Step(float deltaTime) { (void)deltaTime; (void)scene; }

}  // namespace redoubt
