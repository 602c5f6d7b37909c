#pragma once
// The window (or an offscreen surface) and its renderer, behind which SDL
// stays hidden: clear, draw batches of triangles and upright copies of
// pictures, present, read back.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/canvas.h"
#include "engine/draw/image.h"

namespace engine {

class Picture;
class TextCache;
struct DeviceTexture;

// A picture upright on the screen: the part of its texture between two
// texture coordinates (0 to 1, y down) onto a rectangle of pixels, mirrored
// across either axis.
struct UprightCopy {
  Vec2 uvMin, uvMax;
  Vec2 screenMin, screenMax;  // pixels, y down
  bool mirrorX = false;
  bool mirrorY = false;
};

class RenderDevice {
public:
  struct Options {
    std::string title = "Window";
    int width = 1280;
    int height = 720;
    // Offscreen video with the software renderer: screenshots and tests.
    bool headless = false;
  };

  // Throws std::runtime_error saying what could not be opened.
  explicit RenderDevice(const Options& options);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  int outputWidth() const;   // pixels, high-density screens included
  int outputHeight() const;
  // Frames a second the window's display shows; 60 when it does not say.
  int refreshRate() const;

  void beginFrame(Color background);
  // Vertices in screen pixels; a null texture draws flat colour.
  void drawTriangles(DeviceTexture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
  // Whether upright pictures should go as copies: the software renderer
  // blits many times faster than it fills textured triangles, while other
  // renderers draw a batch of triangles as cheaply as one copy.
  bool copiesUpright() const;
  void copy(DeviceTexture& texture, const UprightCopy& copy, Color tint);
  // Flat colour over an upright rectangle of pixels (y down), as copies go on
  // the software renderer: a row fill instead of two filled triangles.
  void fill(Vec2 screenMin, Vec2 screenMax, Color color);
  // Shows the frame; the renderer then lets go of what the frame queued.
  void present();

  // How a picture's texture is sized: to the pixel, or (a view that closes in
  // for a moment) whichever size is kept nearest.
  enum class Sizing { Exact, Kept };
  // The picture rasterised for `pixelHeight` pixels of height (cached). Exact
  // sizing stretches the nearest size kept for a size that takes the place of
  // another until it has held a few frames, as while a view zooms; sizes no
  // longer drawn are let go after a while.
  DeviceTexture* texture(const Picture& picture, float pixelHeight, Sizing sizing = Sizing::Exact);
  // Rasterises every picture of the list now, at the size a screen showing
  // `pixelsPerUnit` pixels a world unit needs, so the first frames do not stutter.
  void prepare(const std::vector<const Picture*>& pictures, float pixelsPerUnit);

  // A texture of a straight-alpha picture, drawn smooth, kept until released
  // (or the device closes).
  DeviceTexture* createTexture(const Image& image);
  void releaseTexture(DeviceTexture* texture);

  // What the frame drawn last shows (read before it is presented); throws
  // std::runtime_error on failure.
  Image capture() const;

  struct Stats {
    // This frame's batches of triangles, their triangles, and upright copies.
    int batches = 0;
    int triangles = 0;
    int copies = 0;
    int rasterised = 0;  // pictures rasterised since opening
    int kept = 0;        // textures of pictures kept now
  };
  const Stats& stats() const;

private:
  friend class TextCache;  // TextCache::of keeps the device's own here

  struct Impl;
  std::unique_ptr<Impl> impl_;
  // After impl_, so it closes first, while the renderer is still open.
  std::unique_ptr<TextCache> textCache_;
};

}  // namespace engine
