#include "engine/draw/render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/draw/picture.h"
#include "engine/draw/picture_decode.h"
#include "engine/draw/renderer_choice.h"
#include "engine/draw/text_cache.h"

namespace engine {

struct DeviceTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;
  Uint64 usedInFrame = 0;  // of a picture's texture, for letting go of old sizes
};

namespace {

// The whole pixels a picture is rasterised at for a height on screen; a
// bitmap keeps its own (none given).
struct RasterSize {
  int height = 0;
  int width = 0;
  auto operator<=>(const RasterSize&) const = default;
};

RasterSize rasterSize(const Picture& picture, float pixelHeight) {
  if (picture.format != Picture::Format::Svg) return {};
  // A hair over a whole pixel is float error (a height worked out through
  // another view), not a bigger picture. The width is that of the height
  // asked, not of the rounded one, which a wide picture would widen by pixels.
  const int height = std::clamp(static_cast<int>(std::ceil(pixelHeight - 1e-3f)), 1, 4096);
  const int width = std::clamp(static_cast<int>(std::lround(pixelHeight * picture.size.x / picture.size.y)), 1, 4096);
  return {height, width};
}

// Frames a size must be asked for before it is rasterised, while the picture
// has a texture of another size to stretch: a sixth of a second.
constexpr Uint64 HoldFrames = 10;

// Frames a texture may go unused while a newer size of its picture is drawn.
constexpr Uint64 SupersededFrames = 120;

// Clamps before the cast, because a float outside the range of Uint8 has no defined conversion.
// The added half rounds to the nearest value: 0.5 gives 128.
Uint8 channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Returns true only when no pixel can let the background through. Formats it cannot judge count as
// not opaque, which costs a blend but leaves the look unchanged.
bool opaque(SDL_Surface* surface) {
  // Palettes and colour keys hide transparency outside the alpha channel.
  if (surface->format->palette || SDL_HasColorKey(surface)) return false;
  const Uint32 alpha = surface->format->Amask;
  if (alpha == 0) return true;
  // The scan below reads each pixel as one 32-bit word, so other pixel sizes that carry alpha are
  // turned away here.
  if (surface->format->BytesPerPixel != 4) return false;
  SDL_LockSurface(surface);
  bool all = true;
  // `all` is part of the condition because the break inside leaves only the current row. Rows are
  // stepped by the pitch in bytes, which can be larger than the width times four.
  for (int y = 0; y < surface->h && all; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & alpha) != alpha) {
        all = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return all;
}

// GL_RENDERER of the OpenGL context current now: what draws. Empty when
// unknown; a web page's WebGL does not say whether a GPU is behind it.
std::string currentGlRenderer() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
#endif
}

SDL_Renderer* softwareRenderer(SDL_Window* window, const std::string& why) {
  // The window's own surface in memory too, not a texture of that same OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer && !why.empty()) log::info("drawing with the software renderer: ", why);
  return renderer;
}

// The accelerated renderer over a GPU, otherwise SDL's software one; SDL's
// own hint or RAGDUEL_RENDERER decides instead when set.
SDL_Renderer* openRenderer(SDL_Window* window, bool screenless) {
  const std::optional<RendererKind> forced = forcedRenderer(SDL_getenv(RendererVariable));
  const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!forced && hinted && *hinted && !screenless) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer) log::info("drawing with the ", hinted, " renderer: ", SDL_HINT_RENDER_DRIVER, " asks for it");
    return renderer;
  }
  if (forced == RendererKind::Software) return softwareRenderer(window, std::string(RendererVariable) + " asks for it");
  if (screenless && !forced) return softwareRenderer(window, "");  // screenshots and tests: nothing to say
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Asking OpenGL would load its software rasteriser, tens of megabytes, only to leave it.
  std::error_code unused;
  if (!forced && !std::filesystem::exists("/dev/dri", unused)) return softwareRenderer(window, "no GPU (no /dev/dri)");
#endif
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return softwareRenderer(window, std::string("no accelerated renderer (") + SDL_GetError() + ")");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const std::string name = info.name ? info.name : "accelerated";
  const std::string gl = name.starts_with("opengl") ? currentGlRenderer() : "";
  if (forced) {
    log::info("drawing with the ", name, " renderer: ", RendererVariable, " asks for it");
  } else if (softwareGl(gl)) {
    SDL_DestroyRenderer(renderer);
    return softwareRenderer(window, "the OpenGL (" + gl + ") runs on the processor");
  } else {
    log::info("drawing with the ", name, " renderer", gl.empty() ? "" : " over " + gl);
  }
  return renderer;
}

}  // namespace

struct RenderDevice::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;
  std::map<std::pair<const Picture*, RasterSize>, DeviceTexture> textures;
  // The sizes each picture is being asked for and since which frame: a size
  // held is rasterised, a size passing by in a zoom is not.
  struct Asked {
    RasterSize size;
    Uint64 since = 0, last = 0;  // frames
  };
  std::unordered_map<const Picture*, std::vector<Asked>> askedSizes;
  Uint64 frame = 0;
  std::unordered_map<DeviceTexture*, std::unique_ptr<DeviceTexture>> made;  // from images
  std::vector<SDL_Vertex> scratch;
  Stats stats;
  // The frame's background, cleared before the first drawing unless that
  // covers the whole screen solid (a backdrop): a pass over every pixel saved.
  std::optional<SDL_Color> clearPending;

  // Runs in reverse order of creation, since textures belong to the renderer and the renderer to
  // the window. The null checks matter when the constructor throws halfway: impl_ already exists
  // by then and cleans up what was opened.
  ~Impl() {
    for (auto& [key, t] : textures) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : made) SDL_DestroyTexture(t->texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  DeviceTexture rasterise(const Picture& picture, RasterSize size) {
    const int width = size.width, height = size.height;
    SDL_Surface* decoded = decodePicture(picture.bytes, picture.format, width, height);
    if (!decoded) {
      log::error("cannot rasterise ", picture.path(), ": ", IMG_GetError());
      return {};
    }
    // SVG sizes are rounded up, which can add a sliver of an empty row and
    // column; the picture is what was asked for.
    const bool svg = picture.format == Picture::Format::Svg;
    SDL_Surface* asked = SDL_CreateRGBSurfaceWithFormatFrom(
        decoded->pixels, svg ? std::min(decoded->w, width) : decoded->w, svg ? std::min(decoded->h, height) : decoded->h,
        decoded->format->BitsPerPixel, decoded->pitch, decoded->format->format);
    if (!asked) {
      log::error("cannot rasterise ", picture.path(), ": ", SDL_GetError());
      SDL_FreeSurface(decoded);
      return {};
    }
    DeviceTexture built{nullptr, asked->w, asked->h, opaque(asked)};
    // In the screen's own format, copying an opaque picture is a plain row copy.
    SDL_Surface* converted = built.opaque ? SDL_ConvertSurfaceFormat(asked, SDL_GetWindowPixelFormat(window), 0) : nullptr;
    if (converted) {
      // A full-screen picture is megabytes: not three copies of it at once.
      SDL_FreeSurface(asked);
      SDL_FreeSurface(decoded);
      asked = decoded = nullptr;
    }
    built.texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : asked);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(asked);
    SDL_FreeSurface(decoded);
    if (built.texture) {
      SDL_SetTextureBlendMode(built.texture, SDL_BLENDMODE_BLEND);
      // The software renderer samples triangles at the nearest texel; copies
      // do the same there, so both look alike and stretch without a scratch picture.
      SDL_SetTextureScaleMode(built.texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    ++stats.rasterised;
    return built;
  }

  // Of the picture's textures, the one nearest `height`; null when none.
  DeviceTexture* nearest(const Picture& picture, int height) {
    DeviceTexture* best = nullptr;
    for (auto it = textures.lower_bound({&picture, {}}); it != textures.end() && it->first.first == &picture; ++it) {
      if (it->second.texture && (!best || std::abs(it->second.height - height) < std::abs(best->height - height))) {
        best = &it->second;
      }
    }
    return best;
  }

  // Before drawing over `covered` pixels (null: part of the screen, or not solid).
  void clearUnlessCovered(const SDL_FRect* covered) {
    if (!clearPending) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool whole = covered && covered->x <= 0 && covered->y <= 0 && covered->x + covered->w >= static_cast<float>(w) &&
                       covered->y + covered->h >= static_cast<float>(h);
    if (!whole) {
      SDL_SetRenderDrawColor(renderer, clearPending->r, clearPending->g, clearPending->b, 255);
      SDL_RenderClear(renderer);
    }
    clearPending.reset();
  }

  void startFrame() {
    ++frame;
    if (frame % SupersededFrames == 0) dropSuperseded();
  }

  // Whether a size of the picture should be rasterised rather than another
  // stretched: one asked for in each of the last frames, or one that comes
  // beside the sizes drawn already rather than in the place of one of them.
  bool held(const Picture& picture, RasterSize size) {
    std::vector<Asked>& sizes = askedSizes[&picture];
    auto it = std::find_if(sizes.begin(), sizes.end(), [&](const Asked& a) { return a.size == size; });
    if (it == sizes.end()) {
      const bool replacing = std::any_of(sizes.begin(), sizes.end(), [&](const Asked& a) { return a.last + 1 == frame; });
      // In the place of a size no longer asked for, if there is one.
      it = std::find_if(sizes.begin(), sizes.end(), [&](const Asked& a) { return a.last + 1 < frame; });
      if (it == sizes.end()) it = sizes.insert(sizes.end(), Asked{});
      *it = {size, frame, frame};
      return !replacing;
    }
    if (it->last + 1 < frame) it->since = frame;
    it->last = frame;
    return frame - it->since >= HoldFrames;
  }

  // Textures of a size no longer drawn, while a newer size of the same
  // picture is. A picture's textures sit together in the map.
  void dropSuperseded() {
    for (auto first = textures.begin(); first != textures.end();) {
      auto end = first;
      Uint64 newest = 0;
      for (; end != textures.end() && end->first.first == first->first.first; ++end) {
        newest = std::max(newest, end->second.usedInFrame);
      }
      while (first != end) {
        if (first->second.usedInFrame + SupersededFrames < frame && first->second.usedInFrame < newest) {
          SDL_DestroyTexture(first->second.texture);
          first = textures.erase(first);
          stats.kept = static_cast<int>(textures.size());
        } else {
          ++first;
        }
      }
    }
  }
};

RenderDevice::RenderDevice(const Options& options) : impl_(std::make_unique<Impl>()) {
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  }
  // Without a screen (offscreen and dummy video) an accelerated renderer is a
  // software OpenGL on a dozen threads that also piles up memory.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const bool screenless = driver == "offscreen" || driver == "dummy";
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (!impl_->window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  impl_->renderer = openRenderer(impl_->window, screenless);
  if (!impl_->renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  impl_->software = SDL_GetRendererInfo(impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() = default;

int RenderDevice::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int RenderDevice::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

int RenderDevice::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

void RenderDevice::beginFrame(Color background) {
  impl_->startFrame();
  impl_->stats.batches = 0;
  impl_->stats.triangles = 0;
  impl_->stats.copies = 0;
  impl_->clearPending = SDL_Color{channel(background.r), channel(background.g), channel(background.b), 255};
}

void RenderDevice::drawTriangles(DeviceTexture* texture, const std::vector<DrawVertex>& vertices,
                                 const std::vector<int>& indices) {
  if (indices.empty()) return;
  impl_->clearUnlessCovered(nullptr);
  auto& out = impl_->scratch;
  out.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = vertices[i];
    out[i] = {{v.position.x, v.position.y},
              {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
              {v.uv.x, v.uv.y}};
  }
  if (texture) {
    // A copy may have left its tint and blending on the texture.
    SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture, 255);
    SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(impl_->renderer, texture ? texture->texture : nullptr, out.data(), static_cast<int>(out.size()),
                     indices.data(), static_cast<int>(indices.size()));
  ++impl_->stats.batches;
  impl_->stats.triangles += static_cast<int>(indices.size() / 3);
}

bool RenderDevice::copiesUpright() const { return impl_->software; }

namespace {

// One axis of a copy cut to what the screen shows: the screen span [low,
// high) is kept within [0, limit), and the texture span [from, to) shrinks
// with it, running the other way when mirrored. False when nothing shows.
bool clipSpan(float& low, float& high, float limit, float& from, float& to, bool mirrored) {
  // Take a span from -10 to 90 on a screen of 50, showing texels 0 to 200, two per pixel. The low
  // side loses 20 texels and the high side 80, leaving 20 to 120. Mirrored, the cuts change ends
  // and leave 80 to 180.
  const float visibleLow = std::max(low, 0.0f), visibleHigh = std::min(high, limit);
  // This also protects the division below: a visible part exists only if high is greater than low.
  if (visibleHigh <= visibleLow) return false;
  const float perPixel = (to - from) / (high - low);
  const float cutLow = (visibleLow - low) * perPixel, cutHigh = (high - visibleHigh) * perPixel;
  from += mirrored ? cutHigh : cutLow;
  to -= mirrored ? cutLow : cutHigh;
  low = visibleLow;
  high = visibleHigh;
  return true;
}

// One axis of a copy's texels [from, to) of a texture `limit` texels long,
// made as long as the `pixels` it is drawn on when they are within a texel:
// the rounding of a picture's edges, which would otherwise make a copy pixel
// for pixel a stretched one.
void fitSpan(int& from, int& to, int pixels, int limit) {
  const int off = pixels - (to - from);
  if (off == -1) {
    --to;
  } else if (off == 1 && to < limit) {
    ++to;
  } else if (off == 1 && from > 0) {
    --from;
  }
}

}  // namespace

void RenderDevice::fill(Vec2 screenMin, Vec2 screenMax, Color color) {
  // Whole pixels, edges rounded as triangles cover them: pixel centres inside.
  const float left = std::max(std::round(screenMin.x), 0.0f);
  const float top = std::max(std::round(screenMin.y), 0.0f);
  const float right = std::min(std::round(screenMax.x), static_cast<float>(outputWidth()));
  const float bottom = std::min(std::round(screenMax.y), static_cast<float>(outputHeight()));
  if (right <= left || bottom <= top) return;
  const Uint8 alpha = channel(color.a);
  const SDL_FRect target{left, top, right - left, bottom - top};
  impl_->clearUnlessCovered(alpha == 255 ? &target : nullptr);
  SDL_SetRenderDrawBlendMode(impl_->renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(impl_->renderer, channel(color.r), channel(color.g), channel(color.b), alpha);
  SDL_RenderFillRectF(impl_->renderer, &target);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  ++impl_->stats.copies;
}

void RenderDevice::copy(DeviceTexture& texture, const UprightCopy& copy, Color tint) {
  // Whole pixels, edges rounded as triangles cover them: pixel centres inside.
  float left = std::round(copy.screenMin.x), right = std::round(copy.screenMax.x);
  float top = std::round(copy.screenMin.y), bottom = std::round(copy.screenMax.y);
  float u0 = copy.uvMin.x * static_cast<float>(texture.width), u1 = copy.uvMax.x * static_cast<float>(texture.width);
  float v0 = copy.uvMin.y * static_cast<float>(texture.height), v1 = copy.uvMax.y * static_cast<float>(texture.height);
  // Cut here: the software renderer stretches a copy that runs off the
  // screen through a scratch picture of its whole size.
  if (!clipSpan(left, right, static_cast<float>(outputWidth()), u0, u1, copy.mirrorX) ||
      !clipSpan(top, bottom, static_cast<float>(outputHeight()), v0, v1, copy.mirrorY)) {
    return;
  }
  int x0 = static_cast<int>(std::lround(u0)), x1 = static_cast<int>(std::lround(u1));
  int y0 = static_cast<int>(std::lround(v0)), y1 = static_cast<int>(std::lround(v1));
  fitSpan(x0, x1, static_cast<int>(right - left), texture.width);
  fitSpan(y0, y1, static_cast<int>(bottom - top), texture.height);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
  const SDL_FRect target{left, top, right - left, bottom - top};
  const Uint8 alpha = channel(tint.a);
  const bool solid = texture.opaque && alpha == 255;
  impl_->clearUnlessCovered(solid ? &target : nullptr);
  SDL_SetTextureColorMod(texture.texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture.texture, alpha);
  // An opaque picture drawn solid needs no blending: a plain copy of rows.
  SDL_SetTextureBlendMode(texture.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const int flip = (copy.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (copy.mirrorY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0) {
    SDL_RenderCopyF(impl_->renderer, texture.texture, &source, &target);
  } else {
    SDL_RenderCopyExF(impl_->renderer, texture.texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  ++impl_->stats.copies;
}

void RenderDevice::present() {
  impl_->clearUnlessCovered(nullptr);
  SDL_RenderPresent(impl_->renderer);
}

DeviceTexture* RenderDevice::texture(const Picture& picture, float pixelHeight, Sizing sizing) {
  // At the size drawn, so copies are pixel for pixel: stretching a copy
  // costs the software renderer several times a plain one.
  const RasterSize size = rasterSize(picture, pixelHeight);
  const bool held = sizing == Sizing::Exact && impl_->held(picture, size);
  auto it = impl_->textures.find(std::make_pair(&picture, size));
  if (it == impl_->textures.end()) {
    DeviceTexture* near = held ? nullptr : impl_->nearest(picture, size.height);
    if (near) {
      near->usedInFrame = impl_->frame;
      return near;
    }
    it = impl_->textures.emplace(std::make_pair(&picture, size), impl_->rasterise(picture, size)).first;
    impl_->stats.kept = static_cast<int>(impl_->textures.size());
  }
  it->second.usedInFrame = impl_->frame;
  return it->second.texture ? &it->second : nullptr;
}

void RenderDevice::prepare(const std::vector<const Picture*>& pictures, float pixelsPerUnit) {
  // Works by filling the cache of texture(). It helps only if drawing later asks for the same size
  // step: 2 units at 50 pixels a unit is 100, stored as 104.
  for (const Picture* picture : pictures) texture(*picture, pixelsPerUnit * picture->size.y);
}

DeviceTexture* RenderDevice::createTexture(const Image& image) {
  SDL_Texture* texture =
      SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  // Rows are packed without padding, so the image must hold width × height × 4 bytes, in the order
  // red, green, blue, alpha.
  if (!texture || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
    log::error("cannot make a ", image.width, "x", image.height, " texture: ", SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // The alpha is not scanned here, so the texture is marked as not opaque and copies of it keep
  // blending.
  auto made = std::make_unique<DeviceTexture>(DeviceTexture{texture, image.width, image.height, false});
  DeviceTexture* handle = made.get();
  impl_->made.emplace(handle, std::move(made));
  return handle;
}

void RenderDevice::releaseTexture(DeviceTexture* texture) {
  // The look-up compares addresses without reading through them. Null, or a pointer from
  // texture(), is not in this table and is left alone.
  auto it = impl_->made.find(texture);
  if (it == impl_->made.end()) return;
  SDL_DestroyTexture(it->second->texture);
  impl_->made.erase(it);
}

Image RenderDevice::capture() const {
  Image image{outputWidth(), outputHeight(), {}};
  image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
  impl_->clearUnlessCovered(nullptr);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
    throw std::runtime_error(std::string("cannot read the frame back: ") + SDL_GetError());
  }
  return image;
}

const RenderDevice::Stats& RenderDevice::stats() const { return impl_->stats; }

}  // namespace engine
