#pragma once
// The window (or an offscreen surface) and its renderer, behind which SDL
// stays hidden: clear, draw batches of triangles, present, read back.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/canvas.h"
#include "engine/draw/image.h"

namespace engine {

class Picture;
struct DeviceTexture;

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
  bool hasVsync() const;

  void beginFrame(Color background);
  // Vertices in screen pixels; a null texture draws flat colour.
  void drawTriangles(DeviceTexture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
  void present();

  // The picture rasterised for about `pixelHeight` pixels of height (cached).
  DeviceTexture* texture(const Picture& picture, float pixelHeight);
  // Rasterises every picture of the list now, at the size a screen showing
  // `pixelsPerUnit` pixels a world unit needs, so the first frames do not stutter.
  void prepare(const std::vector<const Picture*>& pictures, float pixelsPerUnit);

  // What the frame drawn last shows (read before it is presented); throws
  // std::runtime_error on failure.
  Image capture() const;

  struct Stats {
    int batches = 0;
    int triangles = 0;
    int rasterised = 0;  // pictures rasterised since opening
  };
  const Stats& stats() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
