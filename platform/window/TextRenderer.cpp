/*
 * Lays out styled runs of text and draws them through SDL, with glyphs rasterised once by SDL_ttf
 * and kept in one texture per size and style. A call turns its runs into segments, those into
 * pieces (a character, a sprite or a break), and the pieces into lines, which the drawing then
 * walks. These three lists are shared members, so a layout lasts only until the next one. Pieces
 * point into the cached faces, so faces are trimmed after the drawing, not before it.
 */
#include "platform/window/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/Log.h"
#include "platform/window/Renderer2D.h"

namespace redoubt {

namespace {

// Larger letters than this are not useful on any screen and would not fit a glyph texture.
constexpr int kMaxPixelSize = 512;
// Empty texels around each glyph, so no neighbour shows at a glyph's edge.
constexpr int kGlyphPadding = 1;
// All glyph textures together; beyond it the least recently drawn go even below kMaxCachedFaces.
constexpr std::size_t kMaxFaceBytes = std::size_t{64} << 20;

TTF_Font* AsFont(void* font) { return static_cast<TTF_Font*>(font); }

// A colour part outside 0 to 1 is clamped before it becomes a byte; 0.5 gives 127.5, rounded to
// 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The character at text[index]; index moves past it. A broken sequence is one U+FFFD per byte,
// so a bad label still shows where it went wrong.
char32_t NextCharacter(std::string_view text, std::size_t& index) {
  // The index moves before anything can fail, so a caller's loop over the text always advances. It
  // must be below text.size() on entry.
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t value = 0;
  // The lead byte tells how many bytes follow and holds the top bits. For E2 82 AC, length is 2
  // and value starts at 2; the loop makes it 0x82, then 0x20AC.
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    value = lead & 0x07;
  } else {
    return U'\uFFFD';
  }
  // A sequence cut off by the end of the text leaves index just after the lead byte, so the bytes
  // that remain are decoded one by one.
  if (index + static_cast<std::size_t>(length) > text.size()) return U'\uFFFD';
  for (int i = 0; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return U'\uFFFD';
    value = (value << 6) | (next & 0x3F);
  }
  index += static_cast<std::size_t>(length);
  // By now index is past the whole sequence, so a surrogate or a value above the Unicode range
  // becomes one U+FFFD.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return U'\uFFFD';
  return value;
}

// Room for a few hundred glyphs at the size.
int TextureSideFor(int pixelSize) {
  // At four bytes a texel, a side of 256 costs 256 KiB and a side of 2048 costs 16 MiB, so four of
  // the largest textures reach kMaxFaceBytes.
  if (pixelSize <= 24) return 256;
  if (pixelSize <= 48) return 512;
  if (pixelSize <= 100) return 1024;
  return 2048;
}

// An empty file counts as read; opening it as a font is what fails then.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& reason) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  unsigned char buffer[16384];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + read);
  const bool failed = std::ferror(file) != 0;
  // The reason is taken before fclose, which may change errno.
  if (failed) reason = std::strerror(errno);
  std::fclose(file);
  return !failed;
}

// SDL reads straight from bytes without copying them, so the vector must stay unchanged until the
// font is closed. The 1 hands source to SDL_ttf, which frees it with the font or when opening
// fails.
TTF_Font* OpenAt(const std::vector<unsigned char>& bytes, int pixelSize) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return nullptr;
  return TTF_OpenFontRW(source, 1, pixelSize);
}

}  // namespace

// One cached character. A source of zero width means there is nothing to copy, while the advance
// still moves the pen; ready separates such an entry from one not drawn yet or cleared by Empty.
struct TextRenderer::Glyph {
  SDL_Rect source{};  // in the face's texture; empty for a glyph without ink
  int inkLeft = 0;    // where the ink's box starts, from the pen
  int inkTop = 0;     // and from the top of the face's line
  int advance = 0;
  bool ready = false;
};

// The font at one size and style, with the texture its glyphs are packed in. It owns both, so it
// must be destroyed while the SDL renderer and SDL_ttf are still running.
struct TextRenderer::Face {
  int pixelSize = 0;
  bool bold = false;
  bool italic = false;
  TTF_Font* font = nullptr;
  SDL_Texture* texture = nullptr;
  int side = 0;
  int ascent = 0;
  int descent = 0;  // below the baseline, as a positive distance
  int lineSkip = 0;
  // Glyphs are packed in rows: the row being filled starts at shelfY and is shelfHeight high.
  int shelfX = 0;
  int shelfY = 0;
  int shelfHeight = 0;
  // Pieces hold pointers to these entries. The array never moves, and an unordered_map keeps the
  // addresses of its elements when it grows.
  std::array<Glyph, 128> ascii{};
  std::unordered_map<char32_t, Glyph> others;
  std::uint64_t lastUse = 0;

  ~Face() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (font != nullptr) TTF_CloseFont(font);
  }
  // Four bytes a texel, counted from the side even when the texture could not be made.
  std::size_t Bytes() const { return static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4; }
  // The entries stay where they are (a laid-out line may point at them) and are drawn again
  // when next used.
  void Empty() {
    ascii = {};
    for (auto& entry : others) entry.second = Glyph{};
    shelfX = shelfY = shelfHeight = 0;
    ++emptied;
  }
  // Counts the calls of Empty, so that Layout can tell whether glyphs it had already placed were
  // cleared.
  int emptied = 0;
};

TextRenderer::TextRenderer(Renderer2D& renderer) : renderer(renderer) {}

// Fonts have to be closed before TTF_Quit, and the textures need the renderer to be alive still.
TextRenderer::~TextRenderer() {
  CloseAll();
  if (ttfStarted) TTF_Quit();
}

// An environment variable set to nothing counts as not set.
std::string TextRenderer::DefaultFontDirectory() {
  const char* chosen = std::getenv("REDOUBT_FONT_DIR");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  return kSystemFontDirectory;
}

// The order matters: the fonts in the faces and in each typeface read from the typeface's bytes,
// so they are closed before the bytes are cleared.
void TextRenderer::CloseAll() {
  faces.clear();
  for (Typeface* typeface : {&regular, &bold}) {
    if (typeface->font != nullptr) TTF_CloseFont(AsFont(typeface->font));
    typeface->font = nullptr;
    typeface->bytes.clear();
    typeface->path.clear();
  }
}

// Opens both typefaces or neither: any failure closes what was already open and leaves the reason
// in error. It may be called again, for instance after the directory changed.
bool TextRenderer::Open(std::string& error) {
  CloseAll();
  openTried = true;
  // SDL_ttf is started once however often the fonts are reopened, matching the single TTF_Quit in
  // the destructor.
  if (!ttfStarted) {
    if (TTF_Init() != 0) {
      error = std::string("Text cannot be drawn: SDL_ttf does not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted = true;
  }
  std::string directory = fontDirectory.empty() ? DefaultFontDirectory() : fontDirectory;
  // The file name is appended directly, so "/fonts" has to become "/fonts/" first.
  if (directory.empty() || directory.back() != '/') directory += '/';
  for (auto [typeface, file] : {std::pair{&regular, kRegularFontFile}, std::pair{&bold, kBoldFontFile}}) {
    typeface->path = directory + file;
    std::string reason;
    if (!ReadFile(typeface->path, typeface->bytes, reason)) {
      // The message is built before CloseAll, which clears the path it quotes.
      error = "The font file \"" + typeface->path + "\" cannot be read: " + reason;
      CloseAll();
      return false;
    }
    // Opening at one size shows whether the file is a font at all; FaceFor opens the same bytes
    // again at each size it needs.
    typeface->font = OpenAt(typeface->bytes, 16);
    if (typeface->font == nullptr) {
      error = "The font file \"" + typeface->path + "\" is not a font the game can read: " + TTF_GetError();
      CloseAll();
      return false;
    }
  }
  return true;
}

// Opens the fonts at the first use of text. After a failure it does not try again by itself, so
// the error is logged once and not at every label of every frame.
bool TextRenderer::EnsureOpen() {
  if (IsOpen()) return true;
  if (openTried) return false;
  std::string error;
  if (!Open(error)) Log::Error(error);
  return IsOpen();
}

// Finds the cached face or makes it, marking it as the latest used either way. Returns null when
// the font does not open at this size. The pointer survives later additions, since the vector
// holds owning pointers, but not the face's removal by TrimFaces.
TextRenderer::Face* TextRenderer::FaceFor(int pixelSize, bool boldFace, bool italic) {
  for (const auto& face : faces) {
    if (face->pixelSize == pixelSize && face->bold == boldFace && face->italic == italic) {
      face->lastUse = ++useClock;
      return face.get();
    }
  }
  const Typeface& typeface = boldFace ? bold : regular;
  TTF_Font* font = OpenAt(typeface.bytes, pixelSize);
  if (font == nullptr) {
    Log::Error("The font file \"" + typeface.path + "\" cannot be used at " + std::to_string(pixelSize) +
               " pixels: " + TTF_GetError());
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->pixelSize = pixelSize;
  face->bold = boldFace;
  face->italic = italic;
  face->font = font;
  // Bold has a font file of its own, while the slant is made by SDL_ttf from whichever file was
  // chosen.
  if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  face->ascent = TTF_FontAscent(font);
  // SDL_ttf gives the descent as a negative number: -5 is stored as 5.
  face->descent = -TTF_FontDescent(font);
  face->lineSkip = TTF_FontLineSkip(font);
  face->side = TextureSideFor(pixelSize);
  face->texture = SDL_CreateTexture(renderer.Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, face->side,
                                    face->side);
  if (face->texture == nullptr) {
    // The text still takes its room; it only does not show.
    Log::Warning(std::string("Letters of ") + std::to_string(pixelSize) + " pixels cannot be drawn: " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(face->texture, SDL_BLENDMODE_BLEND);
    // Glyphs are copied at their own size to whole pixels, so no smoothing is wanted.
    SDL_SetTextureScaleMode(face->texture, SDL_ScaleModeNearest);
  }
  face->lastUse = ++useClock;
  faces.push_back(std::move(face));
  return faces.back().get();
}

// Drops the least recently used faces until both limits hold, but keeps the last one whatever its
// size. Five faces of side 2048 take 80 MiB, so at least one goes; the 64 MiB left is not over the
// byte limit. Each drop raises facesDropped, which makes DrawMeasured refuse a layout kept from
// before it.
void TextRenderer::TrimFaces() {
  std::size_t bytes = 0;
  for (const auto& face : faces) bytes += face->Bytes();
  while (faces.size() > 1 && (faces.size() > kMaxCachedFaces || bytes > kMaxFaceBytes)) {
    const auto oldest = std::min_element(faces.begin(), faces.end(),
                                         [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
    bytes -= (*oldest)->Bytes();
    faces.erase(oldest);
    ++facesDropped;
  }
}

// Returns the cached entry or rasterises the character and stores it; the result is never null. A
// character without a picture is stored as well, so it is not tried again at each use.
const TextRenderer::Glyph* TextRenderer::GlyphOf(Face& face, char32_t character) {
  if (character < 128) {
    if (face.ascii[character].ready) return &face.ascii[character];
  } else if (const auto found = face.others.find(character); found != face.others.end() && found->second.ready) {
    return &found->second;
  }
  Glyph glyph;
  glyph.ready = true;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  if (TTF_GlyphMetrics32(face.font, character, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) glyph.advance = 0;
  // Drawn in white, so that the colour set on the texture later gives any tint without a second
  // copy of the glyph.
  SDL_Surface* surface = character == U' ' ? nullptr : TTF_RenderGlyph32_Blended(face.font, character, {255, 255, 255, 255});
  // The code below reads four bytes a pixel with alpha on top, and the texture takes the same
  // format. A failed conversion leaves null, which is handled like a glyph without ink.
  if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (surface != nullptr && face.texture != nullptr && SDL_LockSurface(surface) == 0) {
    // Only the inked part goes into the texture: a glyph's picture is as tall as the line.
    const auto alphaAt = [surface](int x, int y) {
      const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
      return pixel >> 24;
    };
    // The box starts inside out: a picture without any ink leaves right at -1, and the check below
    // then skips the texture.
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        if (alphaAt(x, y) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // A glyph larger than a whole empty texture is left out here; otherwise emptying the face
    // would not make room for it either.
    if (right >= 0 && width + kGlyphPadding <= face.side && height + kGlyphPadding <= face.side) {
      // The row is full. With side 256 and shelfX 250, a glyph 9 wide would need 260, so a new row
      // starts below the tallest glyph of this one.
      if (face.shelfX + width + kGlyphPadding > face.side) {
        face.shelfY += face.shelfHeight + kGlyphPadding;
        face.shelfX = 0;
        face.shelfHeight = 0;
      }
      if (face.shelfY + height + kGlyphPadding > face.side) {
        // Full: start the texture again with the characters in use from now on.
        face.Empty();
      }
      // Read after a possible Empty, which moves the shelf back to the corner. A first glyph 9
      // wide covers columns 1 to 9 and the next begins at 11, leaving column 10 between them.
      glyph.source = {face.shelfX + kGlyphPadding, face.shelfY + kGlyphPadding, width, height};
      face.shelfX += width + kGlyphPadding;
      face.shelfHeight = std::max(face.shelfHeight, height);
      // SDL_ttf puts the picture's left edge at the pen, or at the ink when it reaches behind it.
      glyph.inkLeft = std::min(0, minX) + left;
      glyph.inkTop = top;
      // Points at the first texel of the ink box; the pitch stays that of the whole picture, so
      // SDL steps over the rest of each row.
      const auto* first = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(top) * surface->pitch +
                          static_cast<std::ptrdiff_t>(left) * 4;
      // If the upload fails, the entry is kept as one without ink, so it is not drawn from texels
      // that were never written.
      if (SDL_UpdateTexture(face.texture, &glyph.source, first, surface->pitch) != 0) glyph.source = {};
    }
    SDL_UnlockSurface(surface);
  }
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (glyph.source.w == 0) {
    // Measured from the outline instead.
    glyph.inkLeft = std::min(0, minX);
  }
  // Stored last, because Empty above may have cleared the entries. A glyph drawn again lands in
  // the same slot, so pieces already pointing there see the new position.
  Glyph* slot = character < 128 ? &face.ascii[character] : &face.others[character];
  *slot = glyph;
  return slot;
}

// Turns the caller's runs into segments with sizes in pixels: a size of 10 under a floor of 12, at
// 2 pixels per unit, gives 24. A sprite's segment points at its run, so the runs must live until
// the drawing is done.
void TextRenderer::SegmentsOf(std::span<const TextRun> runs, float pixelsPerUnit, const Color* labelColor) {
  segments.clear();
  for (const TextRun& run : runs) {
    Color color = run.style.color;
    // A run in the label's own colour already carries the label's alpha, so it is left alone. With
    // a label alpha of 0.5, a red run of alpha 1 becomes 0.5, while a run in the label's colour
    // stays at 0.5 and not 0.25.
    if (labelColor != nullptr && !(color == *labelColor)) color.a *= labelColor->a;
    segments.push_back({run.text, std::max(run.style.size, sizeFloor) * pixelsPerUnit, run.style.bold, run.style.italic, color,
                        run.style.alignment, run.isSprite ? &run : nullptr});
  }
}

// Fills pieces and lines from the parts. Returns false when there is nothing to draw: no parts, no
// font, or no usable piece. A maxWidth of zero or less means no wrapping.
bool TextRenderer::Layout(std::span<const Segment> parts, float maxWidth) {
  pieces.clear();
  lines.clear();
  if (parts.empty() || !EnsureOpen()) return false;
  // A face whose texture filled up during the layout has lost glyphs laid out before; once more
  // puts them back.
  Face* firstFace = nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int emptiedBefore = 0;
    for (const auto& face : faces) emptiedBefore += face->emptied;
    pieces.clear();
    firstFace = nullptr;
    AddPieces(parts, firstFace);
    int emptiedAfter = 0;
    for (const auto& face : faces) emptiedAfter += face->emptied;
    // The second pass is the last in any case. Glyphs cleared during it have an empty source and
    // are skipped in the drawing, while their pieces keep the advance copied earlier.
    if (emptiedAfter == emptiedBefore) break;
  }
  // A label without characters takes no room, not one empty line.
  if (firstFace == nullptr || pieces.empty()) return false;
  BreakLines(parts, firstFace, maxWidth);
  return true;
}

// Makes one piece per character, sprite or line break and rasterises missing glyphs on the way.
// Each x stays 0 until BreakLines sets it. firstFace receives the first face that could be used.
void TextRenderer::AddPieces(std::span<const Segment> parts, Face*& firstFace) {
  char32_t previous = 0;
  const Face* previousFace = nullptr;
  for (std::size_t s = 0; s < parts.size(); ++s) {
    const Segment& part = parts[s];
    // Written as a negation so that a size that is not a number is skipped too.
    if (!(part.pixelSize > 0.0f)) continue;
    // Capping before the rounding keeps a huge or infinite size within int; 900 then becomes 512,
    // and 0.3 rounds to 0 and is raised to 1.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(std::min(part.pixelSize, 4096.0f))), 1, kMaxPixelSize);
    Face* face = FaceFor(pixelSize, part.bold, part.italic);
    if (face == nullptr) continue;
    if (firstFace == nullptr) firstFace = face;
    const auto segment = static_cast<std::uint32_t>(s);
    if (part.sprite != nullptr) {
      // A sprite is a square as high as its face's line.
      const auto side = static_cast<float>(std::max(face->lineSkip, face->ascent + face->descent));
      pieces.push_back({Piece::Kind::Sprite, segment, face, nullptr, 0.0f, 0.0f, side, 0.0f, side});
      previousFace = nullptr;
      continue;
    }
    for (std::size_t i = 0; i < part.text.size();) {
      char32_t character = NextCharacter(part.text, i);
      // Dropped, so "\r\n" makes a single line break.
      if (character == U'\r') continue;
      if (character == U'\n') {
        pieces.push_back({Piece::Kind::Break, segment, face, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
        previousFace = nullptr;
        continue;
      }
      if (character == U'\t') character = U' ';
      const Glyph* glyph = GlyphOf(*face, character);
      float kern = 0.0f;
      // Kerning needs two neighbours in the same face; a break or a sprite resets previousFace. It
      // is kept apart from the advance, so that the first piece of a line can go without it.
      if (previousFace == face) {
        kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->font, previous, character));
      }
      const auto advance = static_cast<float>(glyph->advance);
      const auto inkLeft = static_cast<float>(glyph->inkLeft);
      // Slanted ink can reach past the advance: inkLeft 1 and width 10 give 11 where the advance
      // may be 9. Line widths use the larger of the two.
      const float inkRight = glyph->source.w > 0 ? inkLeft + static_cast<float>(glyph->source.w) : advance;
      pieces.push_back({character == U' ' ? Piece::Kind::Space : Piece::Kind::Glyph, segment, face, glyph, 0.0f, kern,
                        advance, inkLeft, inkRight});
      previous = character;
      previousFace = face;
    }
  }
}

// Places pieces from left to right and, when one does not fit, goes back to the last space or cuts
// the word. With 10 pixels a character and a width of 60, the last letter of "one two" would end
// at 70, so the line ends after "one" and "tw" moves to the start of the next.
void TextRenderer::BreakLines(std::span<const Segment> parts, Face* firstFace, float maxWidth) {
  cutWord = false;
  Face* lineFace = firstFace;
  // Closes the line of pieces from begin up to, not including, end. Trailing spaces are left out
  // of its width and drawing, so they do not shift centred or right-aligned text, but their faces
  // still count for its height.
  const auto endLine = [&](std::size_t begin, std::size_t end, bool wrapped) {
    Line line;
    line.begin = begin;
    line.wrapped = wrapped;
    std::size_t shown = end;
    while (shown > begin && pieces[shown - 1].kind == Piece::Kind::Space) --shown;
    line.end = shown;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
    const auto take = [&](const Face& face) {
      ascent = std::max(ascent, face.ascent);
      descent = std::max(descent, face.descent);
      skip = std::max(skip, face.lineSkip);
    };
    for (std::size_t i = begin; i < end; ++i) take(*pieces[i].face);
    // An empty line is as tall as the text it stands in.
    if (end == begin) take(end < pieces.size() ? *pieces[end].face : *lineFace);
    // Kept for an empty line at the end of the text, which has no piece of its own to take a
    // height from.
    if (end > begin) lineFace = pieces[end - 1].face;
    line.ascent = static_cast<float>(ascent);
    line.height = static_cast<float>(std::max(skip, ascent + descent));
    if (begin < pieces.size()) {
      line.alignment = parts[pieces[begin].segment].alignment;
    } else if (!pieces.empty()) {
      line.alignment = parts[pieces.back().segment].alignment;
    }
    if (shown > begin) {
      // Ink reaching behind the pen makes left negative. At -2 the line is 2 wider, and the
      // drawing moves it 2 to the right, so its ink starts at the box's edge.
      line.left = std::min(0.0f, pieces[begin].inkLeft);
      float right = 0.0f;
      for (std::size_t i = begin; i < shown; ++i) {
        right = std::max(right, pieces[i].x + std::max(pieces[i].advance, pieces[i].inkRight));
        if (pieces[i].kind == Piece::Kind::Space) ++line.spaces;
      }
      line.width = right - line.left;
    }
    lines.push_back(line);
  };

  const bool wraps = maxWidth > 0.0f;
  std::size_t start = 0;
  std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
  float pen = 0.0f;
  bool inked = false;  // the line has something other than spaces before the current piece
  // Places the pieces carried over to a new line again from zero; the first loses its kerning, as
  // nothing stands before it.
  const auto reflow = [&](std::size_t from, std::size_t to) {
    pen = 0.0f;
    inked = false;
    for (std::size_t j = from; j < to; ++j) {
      pieces[j].x = pen + (j == from ? 0.0f : pieces[j].kern);
      pen = pieces[j].x + pieces[j].advance;
      inked = inked || pieces[j].kind != Piece::Kind::Space;
    }
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Piece& piece = pieces[i];
    if (piece.kind == Piece::Kind::Break) {
      endLine(start, i, false);
      start = i + 1;
      lastSpace = std::numeric_limits<std::size_t>::max();
      pen = 0.0f;
      inked = false;
      continue;
    }
    float x = pen + (i == start ? 0.0f : piece.kern);
    // Spaces never start a new line; they may hang over the end. Requiring inked leaves at least
    // one piece on each line, even when a single letter is wider than maxWidth.
    if (piece.kind != Piece::Kind::Space && wraps && inked && x + std::max(piece.advance, piece.inkRight) > maxWidth) {
      // Goes back to the first of several spaces in a row, so the line ends before all of them and
      // the next starts after the last.
      std::size_t spaceBegin = lastSpace;
      if (lastSpace != std::numeric_limits<std::size_t>::max()) {
        while (spaceBegin > start && pieces[spaceBegin - 1].kind == Piece::Kind::Space) --spaceBegin;
      }
      // If only spaces stand before the word, breaking there would leave a line that looks empty,
      // so the word is cut instead.
      bool wordBefore = false;
      if (lastSpace != std::numeric_limits<std::size_t>::max()) {
        for (std::size_t j = start; j < spaceBegin && !wordBefore; ++j) wordBefore = pieces[j].kind != Piece::Kind::Space;
      }
      if (wordBefore) {
        endLine(start, spaceBegin, true);
        start = lastSpace + 1;
        lastSpace = std::numeric_limits<std::size_t>::max();
        reflow(start, i);
        x = pen + (i == start ? 0.0f : piece.kern);
      }
      // A word longer than the line is cut where it stops fitting.
      if (inked && x + std::max(piece.advance, piece.inkRight) > maxWidth) {
        cutWord = true;
        // Marked as wrapped, since the width ended it and not a line break; only such lines are
        // justified.
        endLine(start, i, true);
        start = i;
        lastSpace = std::numeric_limits<std::size_t>::max();
        pen = 0.0f;
        inked = false;
        x = 0.0f;
      }
    }
    piece.x = x;
    pen = x + piece.advance;
    if (piece.kind == Piece::Kind::Space) {
      lastSpace = i;
    } else {
      inked = true;
    }
  }
  // The line break a label's text ends with ("Damage Lv. 19\n") opens no empty line: it would
  // make the label a line taller than what it shows and lift the text out of its box's middle.
  if (start < pieces.size() || start == 0) endLine(start, pieces.size(), false);
}

Vector2 TextRenderer::LaidOutSize() const {
  Vector2 size{};
  for (const Line& line : lines) {
    size.x = std::max(size.x, line.width);
    size.y += line.height;
  }
  return size;
}

// Draws the lines of the last Layout, taking colours and sprites from segments, which must still
// be the ones it was given. Text larger than the box is not clipped: centred, it hangs over both
// sides equally.
void TextRenderer::DrawLaidOut(const PixelRect& box, float alpha, VerticalAlignment vertical, bool justify) {
  const float height = LaidOutSize().y;
  float top = box.y;
  if (vertical == VerticalAlignment::Middle) top += (box.height - height) * 0.5f;
  if (vertical == VerticalAlignment::Bottom) top += box.height - height;
  // Shapes waiting in a batch lie under these letters.
  renderer.Flush();
  SDL_Renderer* sdl = renderer.Sdl();
  // The tint is stored in the texture, so it is set only when the texture or segment changes. It
  // starts unknown, because an earlier call may have left another colour there.
  const SDL_Texture* tinted = nullptr;
  std::uint32_t tintedSegment = std::numeric_limits<std::uint32_t>::max();
  for (const Line& line : lines) {
    float origin = box.x - line.left;
    float gap = 0.0f;
    switch (line.alignment) {
      case TextAlignment::Left: break;
      case TextAlignment::Center: origin += (box.width - line.width) * 0.5f; break;
      case TextAlignment::Right: origin += box.width - line.width; break;
      case TextAlignment::Justified:
        // The last line of a paragraph stays as it is, as in print.
        if (justify && line.wrapped && line.spaces > 0 && box.width > line.width) {
          // A line of 180 in a box of 200 with 4 spaces widens each by 5; spread adds these up
          // along the line.
          gap = (box.width - line.width) / static_cast<float>(line.spaces);
        }
        break;
    }
    origin = std::round(origin);
    // All faces of a line share this baseline: beside an ascent of 30, a face with 20 starts 10
    // lower.
    const float baseline = std::round(top + line.ascent);
    float spread = 0.0f;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Piece& piece = pieces[i];
      if (piece.kind == Piece::Kind::Space) {
        spread += gap;
        continue;
      }
      const float x = std::round(origin + piece.x + spread);
      const float faceTop = baseline - static_cast<float>(piece.face->ascent);
      const Segment& part = segments[piece.segment];
      if (piece.kind == Piece::Kind::Sprite) {
        // Without a drawSprite the sprite's room stays empty.
        if (drawSprite) drawSprite(*part.sprite, {x, faceTop, piece.advance, piece.advance}, alpha);
        // A sprite drawn as shapes inside a batch goes out before the letters after it.
        renderer.Flush();
        continue;
      }
      const Glyph& glyph = *piece.glyph;
      if (glyph.source.w == 0 || piece.face->texture == nullptr) continue;
      if (tinted != piece.face->texture || tintedSegment != piece.segment) {
        SDL_SetTextureColorMod(piece.face->texture, Channel(part.color.r), Channel(part.color.g), Channel(part.color.b));
        SDL_SetTextureAlphaMod(piece.face->texture, Channel(part.color.a * alpha));
        tinted = piece.face->texture;
        tintedSegment = piece.segment;
      }
      const SDL_FRect target{x + static_cast<float>(glyph.inkLeft), faceTop + static_cast<float>(glyph.inkTop),
                             static_cast<float>(glyph.source.w), static_cast<float>(glyph.source.h)};
      SDL_RenderCopyF(sdl, piece.face->texture, &glyph.source, &target);
    }
    top += line.height;
  }
}

// Wraps at the box's width, or not at all when that is zero. The shared lists are overwritten, so
// a layout kept by Measure is forgotten first.
void TextRenderer::Draw(std::span<const TextRun> runs, const PixelRect& box, float pixelsPerUnit, float alpha,
                        VerticalAlignment vertical) {
  measuredRuns = nullptr;
  SegmentsOf(runs, pixelsPerUnit);
  if (Layout(segments, box.width)) DrawLaidOut(box, alpha, vertical, true);
  TrimFaces();
}

void TextRenderer::Draw(std::span<const TextRun> runs, Color labelColor, const PixelRect& box, float pixelsPerUnit,
                        float alpha, VerticalAlignment vertical) {
  measuredRuns = nullptr;
  SegmentsOf(runs, pixelsPerUnit, &labelColor);
  if (Layout(segments, box.width)) DrawLaidOut(box, alpha, vertical, true);
  TrimFaces();
}

// With an empty box aligned left and top, the text begins at topLeft and is not wrapped.
void TextRenderer::DrawLine(std::string_view text, Vector2 topLeft, float pixelSize, Color color, bool boldFace) {
  measuredRuns = nullptr;
  segments.clear();
  segments.push_back({text, pixelSize, boldFace, false, color, TextAlignment::Left, nullptr});
  if (Layout(segments, 0.0f)) DrawLaidOut({topLeft.x, topLeft.y, 0.0f, 0.0f}, 1.0f, VerticalAlignment::Top, false);
  TrimFaces();
}

Vector2 TextRenderer::Measure(std::span<const TextRun> runs, float maxWidth, float pixelsPerUnit) {
  SegmentsOf(runs, pixelsPerUnit);
  const bool laidOut = Layout(segments, maxWidth);
  const Vector2 size = laidOut ? LaidOutSize() : Vector2{};
  TrimFaces();
  // Only an unwrapped layout is kept for DrawMeasured. The values recorded below are those that
  // must still match then.
  const bool kept = laidOut && maxWidth <= 0.0f;
  measuredRuns = kept ? runs.data() : nullptr;
  measuredCount = runs.size();
  measuredPixelsPerUnit = pixelsPerUnit;
  measuredFloor = sizeFloor;
  measuredDropped = facesDropped;
  return size;
}

// Draws the layout left by Measure without doing it again, or falls back to Draw when anything
// recorded has changed. Runs are recognised by address and count alone, so their contents must not
// change between the two calls.
void TextRenderer::DrawMeasured(std::span<const TextRun> runs, Color labelColor, const PixelRect& box,
                                float pixelsPerUnit, float alpha, VerticalAlignment vertical) {
  const bool kept = measuredRuns != nullptr && measuredRuns == runs.data() && measuredCount == runs.size() &&
                    measuredPixelsPerUnit == pixelsPerUnit && measuredFloor == sizeFloor && measuredDropped == facesDropped &&
                    segments.size() == runs.size();
  // A kept layout serves once: the label's alpha is multiplied into the segments below, and a
  // second use would apply it twice.
  measuredRuns = nullptr;
  if (!kept) {
    Draw(runs, labelColor, box, pixelsPerUnit, alpha, vertical);
    return;
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // Measure knew no label colour, so the rule of SegmentsOf is applied here.
    if (!(runs[i].style.color == labelColor)) segments[i].color.a *= labelColor.a;
  }
  DrawLaidOut(box, alpha, vertical, true);
  TrimFaces();
}

// Gives the room DrawLine would need for the same text; like it, this discards a layout kept by
// Measure.
Vector2 TextRenderer::MeasureLine(std::string_view text, float pixelSize, bool boldFace) {
  measuredRuns = nullptr;
  segments.clear();
  segments.push_back({text, pixelSize, boldFace, false, Color{}, TextAlignment::Left, nullptr});
  const Vector2 size = Layout(segments, 0.0f) ? LaidOutSize() : Vector2{};
  TrimFaces();
  return size;
}

}  // namespace redoubt
