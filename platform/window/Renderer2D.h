#pragma once
// Draws filled shapes and text with an SDL renderer, in output pixels from the top-left corner.
// Every picture is made of triangles; letters come from the TextRenderer's glyph textures. The
// game needs no art files, only the system's DejaVu typeface.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/window/PixelRect.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Color;

namespace redoubt {

class TextRenderer;

class Renderer2D {
 public:
  // Does not own the SDL renderer.
  explicit Renderer2D(SDL_Renderer* renderer);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  // The size of the drawing area in pixels (0 x 0 when the renderer cannot tell).
  int OutputWidth() const;
  int OutputHeight() const;

  void Clear(Color color);
  void FillRect(const PixelRect& rect, Color color);
  void OutlineRect(const PixelRect& rect, float thickness, Color color);
  void FillCircle(Vector2 centre, float radius, Color color);
  // A band from outerRadius inwards by thickness (a full disc when thickness reaches the centre).
  void Ring(Vector2 centre, float outerRadius, float thickness, Color color);
  // A convex quadrilateral, corners in order around it.
  void FillQuad(const Vector2 (&corners)[4], Color color);
  // A polygon that every point of its rim sees from centre (convex ones and stars), as a fan of
  // triangles from centre; rim points in order around it.
  void FillFan(Vector2 centre, std::span<const Vector2> rim, Color color);
  // One line of text in the box BitmapFont measures for it at scale (its top-left corner at
  // topLeft), drawn in the typeface: callers that lay text out with BitmapFont keep their places.
  // The letters are as tall as the pixel font's; where they come out narrower than the box they
  // sit at its left (across 0), its middle (0.5) or its right (1).
  void DrawText(std::string_view line, Vector2 topLeft, int scale, Color color, float across = 0.0f);
  void DrawLines(const std::vector<std::string>& lines, Vector2 topLeft, int scale, Color color);

  // A rectangle with corners rounded by radius (held to half the shorter side).
  void FillRoundedRect(const PixelRect& rect, float radius, Color color);
  // The band of thickness inside the rounded rectangle's edge.
  void OutlineRoundedRect(const PixelRect& rect, float radius, float thickness, Color color);
  // The part of rect swept clockwise from straight up through fraction of a full turn.
  void FillPie(const PixelRect& rect, float fraction, Color color);
  // Drawing stays inside rect until the next call; nullptr draws everywhere.
  void SetClip(const PixelRect* rect);

  // Shapes drawn while a Batch lives are handed to SDL together: consecutive ones of the same
  // blend mode go as one list of triangles, in drawing order. Anything else drawn meanwhile (text,
  // rectangles, a clip, a clear) first sends what is waiting, so the picture is the same as
  // without it. Batches nest; the outermost one sends the rest when it ends.
  class Batch {
   public:
    explicit Batch(Renderer2D& renderer) : renderer(renderer) { ++renderer.batchDepth; }
    ~Batch() {
      if (--renderer.batchDepth == 0) renderer.Flush();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Renderer2D& renderer;
  };
  // Sends the shapes waiting in a batch; whoever draws past this class (the text) calls it first.
  void Flush();

  // The labels of the game, drawn with this renderer.
  TextRenderer& Text() { return *text; }
  SDL_Renderer* Sdl() const { return renderer; }

 private:
  SDL_Renderer* renderer;
  // Where drawing shows: the target texture's size, or the output's.
  PixelRect DrawingArea() const;
  // The part of the drawing area inside the clip.
  PixelRect VisibleBox() const;
  void UseBlendFor(unsigned char alpha);
  void Submit(const SDL_Vertex* corners, int count, SDL_Color color);
  void RoundedRim(const PixelRect& rect, float radius, std::vector<Vector2>& out) const;

  std::vector<SDL_Vertex> vertices;
  // The see-through pieces of one shape that reach the visible box.
  std::vector<SDL_Vertex> kept;
  bool clipped = false;
  PixelRect clip{};
  // The waiting shapes of a batch, all of one blend mode (true: blended).
  std::vector<SDL_Vertex> batched;
  bool batchedBlended = false;
  int batchDepth = 0;
  std::vector<Vector2> outerRim;
  std::vector<Vector2> innerRim;
  std::unique_ptr<TextRenderer> text;  // reused by every round shape, so drawing allocates nothing
};

}  // namespace redoubt
