#pragma once
// Plain RGBA pictures in memory: what a frame showed, and PNG files.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  Color at(int x, int y) const;
};

// Both throw std::runtime_error naming the file.
Image readPng(const std::filesystem::path& file);
void writePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
