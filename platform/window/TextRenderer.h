#pragma once
// Draws the game's labels: styled runs (colour, size, bold, italic, alignment, inline sprites)
// laid out in a box of output pixels, broken into lines at the box's width. Sizes are interface
// units; the caller passes how many pixels one unit is, so text stays sharp at any window size
// and pixel density. Drawing a label that did not change since the last frame allocates nothing.
//
// The letters are DejaVu Sans (regular and bold) through SDL_ttf. Each pixel size and style in use
// has one texture of its glyphs, filled as characters first appear; a label is drawn glyph by
// glyph from it and coloured by the texture's colour and alpha, so a number that changes every
// frame costs no more than one that does not.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/ui/RichText.h"
#include "platform/window/PixelRect.h"

namespace redoubt {

class Renderer2D;

enum class VerticalAlignment { Top, Middle, Bottom };

class TextRenderer {
 public:
  // The typefaces, looked up in the font folder.
  static constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";
  // Where fonts-dejavu-core puts them.
  static constexpr const char* kSystemFontDirectory = "/usr/share/fonts/truetype/dejavu";
  // At most this many glyph textures are kept; the least recently drawn one goes first.
  static constexpr std::size_t kMaxCachedFaces = 16;

  // Draws through the renderer's SDL renderer; does not own it.
  explicit TextRenderer(Renderer2D& renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // REDOUBT_FONT_DIR when it is set and not empty, else the system's DejaVu folder.
  static std::string DefaultFontDirectory();
  // The folder Open reads; empty (the default) means DefaultFontDirectory(). Takes effect at the
  // next Open.
  void SetFontDirectory(std::string directory) { fontDirectory = std::move(directory); }

  // Opens the game's typefaces; false, with error naming the missing or unreadable file, when
  // the game cannot show text. Drawing before any Open opens them once by itself (and logs why
  // it could not), so a renderer made without the window still shows its labels.
  bool Open(std::string& error);
  bool IsOpen() const { return regular.font != nullptr; }

  // The runs inside box: lines broken at the box's width (a single word wider than the box is
  // broken inside), each line placed by its alignment, the block placed vertically by vertical.
  // A line break at the very end of the text opens no empty line, here and in Measure.
  // alpha multiplies every run's own alpha. Inline sprites take a square of the line's height
  // and are handed to drawSprite (nothing is drawn for them without one).
  void Draw(std::span<const TextRun> runs, const PixelRect& box, float pixelsPerUnit, float alpha = 1.0f,
            VerticalAlignment vertical = VerticalAlignment::Middle);
  // The runs of a label whose own colour is labelColor. A run in a colour of its own (from a
  // colour tag) fades with the label: the label's alpha multiplies it. Runs in the label's colour
  // already carry that alpha.
  void Draw(std::span<const TextRun> runs, Color labelColor, const PixelRect& box, float pixelsPerUnit,
            float alpha = 1.0f, VerticalAlignment vertical = VerticalAlignment::Middle);
  // The same as Draw of the same runs and label colour, after a Measure of them with no width
  // limit and nothing else drawn or measured since: the layout Measure made is drawn without
  // being worked out again (a box no wider than that size then breaks no line).
  void DrawMeasured(std::span<const TextRun> runs, Color labelColor, const PixelRect& box, float pixelsPerUnit,
                    float alpha = 1.0f, VerticalAlignment vertical = VerticalAlignment::Middle);
  // One plain line with its top-left corner at topLeft, size in pixels.
  void DrawLine(std::string_view text, Vector2 topLeft, float pixelSize, Color color, bool bold = false);

  // From now on every run of the labels drawn and measured with runs is laid out at least this
  // many interface units tall (0: as authored), until it is set again.
  void SetSizeFloor(float units) { sizeFloor = units > 0.0f ? units : 0.0f; }
  float SizeFloor() const { return sizeFloor; }

  // The size the runs take when broken at maxWidth pixels (0: only at line breaks).
  Vector2 Measure(std::span<const TextRun> runs, float maxWidth, float pixelsPerUnit);
  Vector2 MeasureLine(std::string_view text, float pixelSize, bool bold = false);
  // Whether the last text laid out (drawn or measured) had a word cut inside for want of width.
  bool CutAWord() const { return cutWord; }

  std::function<void(const TextRun& sprite, const PixelRect& square, float alpha)> drawSprite;

  // How many glyph textures are held now (never more than kMaxCachedFaces once a frame's
  // drawing is done).
  std::size_t CachedFaces() const { return faces.size(); }

 private:
  struct Typeface {
    std::string path;
    std::vector<unsigned char> bytes;  // SDL_ttf reads the file from here for every size
    void* font = nullptr;              // a TTF_Font, kept open to check the file
  };
  struct Glyph;
  struct Face;
  // A stretch of equally styled text (or one sprite) as the layout reads it.
  struct Segment {
    std::string_view text;
    float pixelSize = 0.0f;
    bool bold = false;
    bool italic = false;
    Color color{};
    TextAlignment alignment = TextAlignment::Left;
    const TextRun* sprite = nullptr;
  };
  // One character, space, line break or sprite of the laid-out text.
  struct Piece {
    enum class Kind : std::uint8_t { Glyph, Space, Break, Sprite };
    Kind kind = Kind::Glyph;
    std::uint32_t segment = 0;
    Face* face = nullptr;
    const Glyph* glyph = nullptr;
    float x = 0.0f;        // the pen from the line's start
    float kern = 0.0f;     // against the character before it, dropped at a line's start
    float advance = 0.0f;
    float inkLeft = 0.0f;  // the ink's reach from the pen (a slanted or wide letter passes its advance)
    float inkRight = 0.0f;
  };
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;    // past the last piece that shows (spaces at its end are left out)
    float left = 0.0f;      // ink left of the first pen position (0 or less)
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
    int spaces = 0;
    bool wrapped = false;   // broken at the box's width rather than at a line break
    TextAlignment alignment = TextAlignment::Left;
  };

  bool EnsureOpen();
  void CloseAll();
  Face* FaceFor(int pixelSize, bool bold, bool italic);
  const Glyph* GlyphOf(Face& face, char32_t character);
  void TrimFaces();
  // Breaks the segments into pieces and lines (in the members below) at maxWidth (0: never);
  // false when there is nothing to show.
  bool Layout(std::span<const Segment> parts, float maxWidth);
  void AddPieces(std::span<const Segment> parts, Face*& firstFace);
  void BreakLines(std::span<const Segment> parts, Face* firstFace, float maxWidth);
  void DrawLaidOut(const PixelRect& box, float alpha, VerticalAlignment vertical, bool justify);
  Vector2 LaidOutSize() const;
  void SegmentsOf(std::span<const TextRun> runs, float pixelsPerUnit, const Color* labelColor = nullptr);

  Renderer2D& renderer;
  std::string fontDirectory;
  Typeface regular;
  Typeface bold;
  bool ttfStarted = false;
  bool openTried = false;
  std::vector<std::unique_ptr<Face>> faces;
  std::uint64_t useClock = 0;
  // Counts glyph textures let go, so a kept layout knows whether its faces are still there.
  std::uint64_t facesDropped = 0;
  // What the last Measure laid out, while its layout is still in the members below.
  const TextRun* measuredRuns = nullptr;
  std::size_t measuredCount = 0;
  float measuredPixelsPerUnit = 0.0f;
  float measuredFloor = 0.0f;
  float sizeFloor = 0.0f;
  bool cutWord = false;
  std::uint64_t measuredDropped = 0;
  // Reused by every call, so a steady frame asks for no memory.
  std::vector<Segment> segments;
  std::vector<Piece> pieces;
  std::vector<Line> lines;
};

}  // namespace redoubt
