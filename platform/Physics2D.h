#pragma once
// Trigger areas, layers, contacts and queries for the battlefield (Box2D behind this interface).

namespace redoubt {

class Scene;

class Physics2D {
 public:
  explicit Physics2D(Scene& scene);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Moves every trigger area to its object, steps the world and delivers trigger contacts.
  void Step(float deltaTime);

 private:
  Scene& scene;
};

}  // namespace redoubt
