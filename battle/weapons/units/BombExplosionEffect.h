#pragma once
// A bomb's explosion as the player sees it: a burst that plays for its own duration plus the
// start lifetime of what it throws out, drawn as a circle that grows to the blast's reach by the
// middle of that time (when the blast strikes) and fades out over the rest. It runs on the bomb's
// time, so a paused bomb holds its burst where it is.

#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class ShapeRenderer;

class BombExplosionEffect : public Component {
 public:
  struct Definition {
    ShapeRenderer* picture = nullptr;  // the blast's filled circle
    ShapeRenderer* edge = nullptr;     // its rim, drawn brighter
    float duration = 0.5f;             // seconds the burst emits
  };

  BombExplosionEffect() = default;
  explicit BombExplosionEffect(const Definition& definition)
      : picture(definition.picture), edge(definition.edge), duration(definition.duration) {}

  void Play();
  // Back to not playing and hidden (a bomb taken from the pool again).
  void Clear();
  // Moves the burst on by the bomb's frame time and redraws it.
  void Advance(float deltaTime);
  bool IsPlaying() const { return playing; }
  // Seconds the whole burst lasts: its duration and the lifetime of the last it throws out.
  float TotalTime() const { return duration + startLifetime; }

  ShapeRenderer* picture = nullptr;
  ShapeRenderer* edge = nullptr;
  float duration = 0.5f;
  float startLifetime = 0.0f;
  Color startColor = Color::White();
  float radius = 1.5f;  // the blast's reach, drawn as the circle's full size
  float elapsed = 0.0f;

 protected:
  void OnEnabled() override;

 private:
  void Show();
  bool playing = false;
};

}  // namespace redoubt
