#include "engine/draw/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/draw/picture.h"
#include "engine/draw/picture_decode.h"

namespace engine {

struct DeviceTexture {
  SDL_Texture* texture = nullptr;
};

namespace {

// Sizes are rounded up to steps so small changes of scale reuse a texture.
int heightBucket(float pixelHeight) {
  const int wanted = std::clamp(static_cast<int>(std::ceil(pixelHeight)), 4, 4096);
  const int step = wanted <= 512 ? 8 : 32;
  return (wanted + step - 1) / step * step;
}

Uint8 channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

struct RenderDevice::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  std::map<std::pair<const Picture*, int>, DeviceTexture> textures;
  std::vector<SDL_Vertex> scratch;
  Stats stats;

  ~Impl() {
    for (auto& [key, t] : textures) SDL_DestroyTexture(t.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Texture* rasterise(const Picture& picture, int height) {
    const int width = std::max(1, static_cast<int>(std::lround(height * picture.size.x / picture.size.y)));
    SDL_Surface* surface = decodePicture(picture.bytes, picture.format, width, height);
    if (!surface) {
      log::error("cannot rasterise ", picture.path(), ": ", IMG_GetError());
      return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    ++stats.rasterised;
    return texture;
  }
};

RenderDevice::RenderDevice(const Options& options) : impl_(std::make_unique<Impl>()) {
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (!impl_->window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  if (!options.headless) {
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  impl_->vsync = SDL_GetRendererInfo(impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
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

bool RenderDevice::hasVsync() const { return impl_->vsync; }

void RenderDevice::beginFrame(Color background) {
  impl_->stats.batches = 0;
  impl_->stats.triangles = 0;
  SDL_SetRenderDrawColor(impl_->renderer, channel(background.r), channel(background.g), channel(background.b), 255);
  SDL_RenderClear(impl_->renderer);
}

void RenderDevice::drawTriangles(DeviceTexture* texture, const std::vector<DrawVertex>& vertices,
                                 const std::vector<int>& indices) {
  if (indices.empty()) return;
  auto& out = impl_->scratch;
  out.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = vertices[i];
    out[i] = {{v.position.x, v.position.y},
              {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
              {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(impl_->renderer, texture ? texture->texture : nullptr, out.data(), static_cast<int>(out.size()),
                     indices.data(), static_cast<int>(indices.size()));
  ++impl_->stats.batches;
  impl_->stats.triangles += static_cast<int>(indices.size() / 3);
}

void RenderDevice::present() { SDL_RenderPresent(impl_->renderer); }

DeviceTexture* RenderDevice::texture(const Picture& picture, float pixelHeight) {
  const int bucket = picture.format == Picture::Format::Svg ? heightBucket(pixelHeight) : 0;
  auto key = std::make_pair(&picture, bucket);
  auto it = impl_->textures.find(key);
  if (it == impl_->textures.end()) {
    it = impl_->textures.emplace(key, DeviceTexture{impl_->rasterise(picture, bucket)}).first;
  }
  return it->second.texture ? &it->second : nullptr;
}

void RenderDevice::prepare(const std::vector<const Picture*>& pictures, float pixelsPerUnit) {
  for (const Picture* picture : pictures) texture(*picture, pixelsPerUnit * picture->size.y);
}

Image RenderDevice::capture() const {
  Image image{outputWidth(), outputHeight(), {}};
  image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
    throw std::runtime_error(std::string("cannot read the frame back: ") + SDL_GetError());
  }
  return image;
}

const RenderDevice::Stats& RenderDevice::stats() const { return impl_->stats; }

}  // namespace engine
