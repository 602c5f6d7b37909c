/*
 * Draws styled text into an image once and keeps its texture, so repeated text costs only a
 * look-up. Both render and measure reduce the style to whole pixels and search the index; on a
 * miss they lay out the lines. From there render paints the glyphs on float layers, uploads the
 * result, puts it at the front of the list and evicts from the back while over budget. The list
 * owns the entries and the index points into it, so the two must change together.
 */
#include "engine/draw/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/draw/image.h"
#include "engine/draw/render_device.h"

namespace engine {

namespace {

// The style as SDL_ttf draws it, in whole pixels, with what does not show
// cleared, so styles that draw alike share one texture.
struct Shape {
  int pixelSize = 0;
  int outline = 0;
  int shadowX = 0, shadowY = 0;
  int wrapWidth = 0;  // 0: lines break only at '\n'
  float lineSpacing = 1;
  TextStyle::Align align = TextStyle::Align::Center;
  Color color, outlineColor, shadowColor;
  friend bool operator==(const Shape&, const Shape&) = default;
};

int whole(float pixels) { return static_cast<int>(std::lround(pixels)); }

// Rounding comes before the tests for what shows. A shadow offset of (0.3, -0.4) becomes (0, 0),
// its colour is left at the default, and the text shares a texture with the same style without a
// shadow. Outline and wrap width cannot go below 0, nor the font size below 1.
Shape shapeOf(const TextStyle& style) {
  Shape shape;
  shape.pixelSize = std::max(1, whole(style.pixelSize));
  shape.outline = std::max(0, whole(style.outlinePixels));
  if (shape.outline > 0) shape.outlineColor = style.outlineColor;
  if (style.shadowColor.a > 0) {
    shape.shadowX = whole(style.shadowOffset.x);
    shape.shadowY = whole(style.shadowOffset.y);
  }
  if (shape.shadowX != 0 || shape.shadowY != 0) shape.shadowColor = style.shadowColor;
  if (style.wrap) shape.wrapWidth = std::max(0, whole(style.wrapWidth));
  shape.lineSpacing = style.lineSpacing;
  shape.align = style.align;
  shape.color = style.color;
  return shape;
}

// What the cache tells texts apart by. Its text views the entry's own copy
// (or, on a look-up, the caller's text), so a look-up builds no string.
struct Key {
  const ObjectHandle* face;
  std::string_view text;
  Shape shape;
  friend bool operator==(const Key&, const Key&) = default;
};

// Only some fields are hashed. That is allowed because equal keys still hash alike; keys that
// differ just in alignment or shadow, say, meet in one bucket and are told apart by ==.
struct KeyHash {
  size_t operator()(const Key& key) const {
    size_t h = std::hash<const void*>()(key.face);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string_view>()(key.text));
    mix(static_cast<size_t>(key.shape.pixelSize) * 31 + static_cast<size_t>(key.shape.outline));
    // The weights keep swapped channels apart: pure red gives 1, pure green 2 and pure blue 4.
    mix(std::hash<float>()(key.shape.color.r + 2 * key.shape.color.g + 4 * key.shape.color.b));
    return h;
  }
};

struct Line {
  std::string text;  // null-terminated for SDL_ttf
  int width = 0;
};

// Lines of fill, before outline and shadow.
struct Layout {
  std::vector<Line> lines;
  int blockWidth = 0;
  int lineStep = 0;
  int lineHeight = 0;

  // The outline adds its width on both sides, the shadow only on the side it falls to, whatever
  // its sign.
  int width(const Shape& s) const { return blockWidth + 2 * s.outline + std::abs(s.shadowX); }
  int height(const Shape& s) const {
    // The last line counts with its full height, the ones before it with the step. Three lines
    // with step 20, height 24, outline 2 and a shadow of -3 need 40 + 24 + 4 + 3 = 71 pixels.
    return (static_cast<int>(lines.size()) - 1) * lineStep + lineHeight + 2 * s.outline + std::abs(s.shadowY);
  }
  // True when no line has any width, as with text made of line breaks alone.
  bool empty() const { return blockWidth <= 0; }
};

// Bytes of the first `count` characters of `text` from `from`.
size_t utf8Bytes(const std::string& text, size_t from, int count) {
  // SDL_ttf counts characters while the string is cut by bytes. Bytes of the form 10xxxxxx
  // continue a character, so each step skips past them: two characters of "aé" are three bytes.
  size_t at = from;
  for (int i = 0; i < count && at < text.size(); ++i) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at - from;
}

// Greedy word wrap: as many words as fit, a word longer than the line broken
// where it reaches the edge, at least one character a line.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth, std::vector<Line>& lines) {
  size_t from = 0;
  do {
    int extent = 0, count = 0;
    // Only `count`, the number of characters that fit from here on, is used.
    TTF_MeasureUTF8(font, paragraph.c_str() + from, wrapWidth, &extent, &count);
    size_t end = from + utf8Bytes(paragraph, from, count);
    if (end < paragraph.size()) {
      // The search includes `end` itself, so a word that ends exactly at the edge stays. With
      // "hello big world" and room for 8 characters, the cut at 8 falls inside "big", moves back
      // to the space at 5, and the next line starts at "big".
      const size_t space = paragraph.rfind(' ', end);
      if (space != std::string::npos && space > from) {
        end = space;
      } else if (end == from) {
        // Taking one character even when none fits keeps the loop moving forward.
        end = from + utf8Bytes(paragraph, from, 1);
      }
    }
    // Spaces around the break belong to neither line, so they do not shift centred or
    // right-aligned text.
    size_t last = end;
    while (last > from && paragraph[last - 1] == ' ') --last;
    lines.push_back({paragraph.substr(from, last - from)});
    from = end;
    while (from < paragraph.size() && paragraph[from] == ' ') ++from;
  } while (from < paragraph.size());
}

Layout layOut(TTF_Font* font, std::string_view utf8, const Shape& shape) {
  Layout layout;
  size_t from = 0;
  // The <= gives text that ends in a line break its last, empty line: "a\n" yields "a" and "".
  // After the final piece `from` is one past the size, which ends the loop.
  while (from <= utf8.size()) {
    const size_t end = std::min(utf8.find('\n', from), utf8.size());
    const std::string paragraph(utf8.substr(from, end - from));
    if (shape.wrapWidth > 0 && !paragraph.empty()) {
      wrapParagraph(font, paragraph, shape.wrapWidth, layout.lines);
    } else {
      layout.lines.push_back({paragraph});
    }
    from = end + 1;
  }
  for (Line& line : layout.lines) {
    int height = 0;
    if (!line.text.empty()) TTF_SizeUTF8(font, line.text.c_str(), &line.width, &height);
    // The block is as wide as its widest line, not as the wrap width, and lines are aligned within
    // that.
    layout.blockWidth = std::max(layout.blockWidth, line.width);
  }
  layout.lineHeight = TTF_FontHeight(font);
  // At least one pixel, so a spacing of zero or less cannot stack lines upwards.
  layout.lineStep = std::max(1, whole(static_cast<float>(TTF_FontLineSkip(font)) * shape.lineSpacing));
  return layout;
}

// Colour in premultiplied floats, so layers stack with a plain "over".
class Layer {
public:
  Layer(int width, int height) : width_(width), height_(height), px_(static_cast<size_t>(width * height) * 4, 0.0f) {}

  // Paints `color` where the rendered glyphs of `surface` cover, its corner at (x, y).
  void cover(SDL_Surface* surface, int x, int y, Color color) {
    const SDL_PixelFormat& format = *surface->format;
    for (int row = 0; row < surface->h; ++row) {
      const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
      for (int column = 0; column < surface->w; ++column) {
        // Only the alpha of the glyph surface is read, as coverage from 0 to 1; the colour comes
        // from the argument.
        const float coverage = static_cast<float>((source[column] & format.Amask) >> format.Ashift) / 255.0f;
        paint(x + column, y + row, color, coverage * color.a);
      }
    }
  }

  // Paints `color` where `other` covers, moved by (dx, dy).
  void shadowOf(const Layer& other, int dx, int dy, Color color) {
    // The alpha of `other` already includes any outline, so the outline casts a shadow too. Both
    // layers must have the same size; what moves past the edge is dropped by paint().
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) paint(x + dx, y + dy, color, other.px_[index(x, y) + 3] * color.a);
    }
  }

  void over(const Layer& top) {
    for (size_t i = 0; i < px_.size(); i += 4) {
      // What lies below shows through by the share the top leaves free: a top alpha of 0.25 keeps
      // 0.75 of it. Both layers must be equal in size.
      const float keep = 1 - top.px_[i + 3];
      for (size_t c = 0; c < 4; ++c) px_[i + c] = top.px_[i + c] + px_[i + c] * keep;
    }
  }

  Image image() const {
    Image out{width_, height_, std::vector<std::uint8_t>(px_.size())};
    for (size_t i = 0; i < px_.size(); i += 4) {
      const float alpha = px_[i + 3];
      // Textures take straight alpha, so the colour is divided by its alpha again: red 0.5 at
      // alpha 0.5 becomes 255 with alpha 128. Fully clear pixels become black, which avoids
      // dividing by zero.
      for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = byte(alpha > 0 ? px_[i + c] / alpha : 0);
      out.rgba[i + 3] = byte(alpha);
    }
    return out;
  }

private:
  size_t index(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 4; }
  static std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

  // `color` is straight and `alpha` already contains its alpha. Half-covering red over solid blue
  // stores (0.5, 0, 0.5, 1).
  void paint(int x, int y, Color color, float alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = &px_[index(x, y)];
    const float keep = 1 - alpha;
    p[0] = color.r * alpha + p[0] * keep;
    p[1] = color.g * alpha + p[1] * keep;
    p[2] = color.b * alpha + p[2] * keep;
    p[3] = alpha + p[3] * keep;
  }

  int width_, height_;
  std::vector<float> px_;
};

// Coverage of one line in white; null for an empty line.
SDL_Surface* glyphs(TTF_Font* font, const std::string& text, int outline) {
  if (text.empty()) return nullptr;
  // The outline is a setting of the font itself. It goes back to 0 afterwards because layOut
  // measures with the same font and Layout adds the outline separately. The caller frees the
  // surface.
  TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontOutline(font, 0);
  return surface;
}

// The share of a line's free space that goes to its left: a line of 60 in a block of 100 starts at
// 20 when centred.
float alignShare(TextStyle::Align align) {
  switch (align) {
    case TextStyle::Align::Left: return 0;
    case TextStyle::Align::Center: return 0.5f;
    case TextStyle::Align::Right: return 1;
  }
  return 0.5f;
}

Image rasterise(TTF_Font* font, const Layout& layout, const Shape& shape) {
  const int width = layout.width(shape), height = layout.height(shape);
  Layer text(width, height);
  // The fill's corner; the shadow goes the other way from it.
  const int left = shape.outline + std::max(0, -shape.shadowX);
  const int top = shape.outline + std::max(0, -shape.shadowY);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const Line& line = layout.lines[i];
    const int x = left + static_cast<int>(static_cast<float>(layout.blockWidth - line.width) * alignShare(shape.align));
    const int y = top + static_cast<int>(i) * layout.lineStep;
    if (shape.outline > 0) {
      if (SDL_Surface* ring = glyphs(font, line.text, shape.outline)) {
        // The outlined glyphs are larger by the outline on each side, hence the shift back. They
        // go down before the fill, which would otherwise be covered.
        text.cover(ring, x - shape.outline, y - shape.outline, shape.outlineColor);
        SDL_FreeSurface(ring);
      }
    }
    if (SDL_Surface* fill = glyphs(font, line.text, 0)) {
      text.cover(fill, x, y, shape.color);
      SDL_FreeSurface(fill);
    }
  }
  if (shape.shadowX == 0 && shape.shadowY == 0) return text.image();
  // The shadow is painted on its own layer from the finished text, and the text is then laid over
  // it, so no line's shadow falls on another line.
  Layer shadowed(width, height);
  shadowed.shadowOf(text, shape.shadowX, shape.shadowY, shape.shadowColor);
  shadowed.over(text);
  return shadowed.image();
}

}  // namespace

struct TextCache::Impl {
  struct Entry {
    std::string text;
    std::weak_ptr<ObjectHandle> face;  // keeps the handle's address from being reused while the key names it
    // Views `text` of the same entry. List nodes do not move, so the view holds as long as `text`
    // is left unchanged.
    Key key;
    Rendered rendered;
    size_t bytes = 0;
  };

  RenderDevice& device;
  size_t budgetBytes;
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
  Stats stats;
  const Rendered none{};

  ~Impl() {
    for (Entry& entry : entries) device.releaseTexture(entry.rendered.texture);
  }

  const Entry* find(const Key& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &*it->second;
  }

  void evictOverBudget() {
    // The newest entry stays even if it alone exceeds the budget, because render returns a
    // reference into it. With a budget of 8 and entries of 4, 3 and 5, oldest first, only the 4
    // goes.
    while (stats.bytes > budgetBytes && entries.size() > 1) {
      Entry& oldest = entries.back();
      // The index goes first, while the text its key views still exists.
      index.erase(oldest.key);
      device.releaseTexture(oldest.rendered.texture);
      stats.bytes -= oldest.bytes;
      ++stats.evictions;
      entries.pop_back();
    }
  }
};

TextCache::TextCache(RenderDevice& device, size_t budgetBytes)
    : impl_(new Impl{device, budgetBytes, {}, {}, {}}) {}

TextCache::~TextCache() = default;

TextCache& TextCache::of(RenderDevice& device) {
  if (!device.textCache_) device.textCache_ = std::make_unique<TextCache>(device);
  return *device.textCache_;
}

const TextCache::Rendered& TextCache::render(const FontFace& face, std::string_view utf8, const TextStyle& style) {
  Impl& cache = *impl_;
  const Key key{face.handle().get(), utf8, shapeOf(style)};
  if (auto it = cache.index.find(key); it != cache.index.end()) {
    ++cache.stats.hits;
    // Splicing relinks the node without copying it, so the iterator in the index and references
    // given out earlier stay valid.
    cache.entries.splice(cache.entries.begin(), cache.entries, it->second);
    return it->second->rendered;
  }
  TTF_Font* font = face.font(key.shape.pixelSize);
  // Nothing is stored on these early returns, so a font or texture that failed is tried again on
  // the next call.
  if (!font || utf8.empty()) return cache.none;
  const Layout layout = layOut(font, utf8, key.shape);
  if (layout.empty()) return cache.none;
  const Image image = rasterise(font, layout, key.shape);
  DeviceTexture* texture = cache.device.createTexture(image);
  if (!texture) return cache.none;

  Impl::Entry& entry = cache.entries.emplace_front();
  entry.text = utf8;
  entry.face = face.handle();
  // The look-up key views the caller's text, which may be gone after this call. The stored key is
  // therefore built from the entry's own copy, which has to be filled in first.
  entry.key = {key.face, entry.text, key.shape};
  entry.rendered = {texture, image.width, image.height};
  entry.bytes = image.rgba.size();
  cache.index.emplace(entry.key, cache.entries.begin());
  ++cache.stats.renders;
  cache.stats.bytes += entry.bytes;
  cache.evictOverBudget();
  // Valid until a later render evicts the entry.
  return entry.rendered;
}

// Gives the size render would produce without making a texture. A hit here neither counts in the
// statistics nor moves the entry forward, so measuring does not protect text from eviction.
Vec2 TextCache::measure(const FontFace& face, std::string_view utf8, const TextStyle& style) {
  const Key key{face.handle().get(), utf8, shapeOf(style)};
  if (auto it = impl_->index.find(key); it != impl_->index.end()) {
    const Rendered& rendered = it->second->rendered;
    return {static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
  }
  TTF_Font* font = face.font(key.shape.pixelSize);
  if (!font || utf8.empty()) return {0, 0};
  const Layout layout = layOut(font, utf8, key.shape);
  if (layout.empty()) return {0, 0};
  return {static_cast<float>(layout.width(key.shape)), static_cast<float>(layout.height(key.shape))};
}

const TextCache::Stats& TextCache::stats() const { return impl_->stats; }

}  // namespace engine
