/*
 * Hashes an asset path into a positive identity; 0 stays free to mean no asset.
 */
#include "engine/assets/asset.h"

namespace engine {

int stableAssetId(std::string_view path) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 16777619u;
  }
  const int id = static_cast<int>(hash & 0x7fffffffu);
  return id == 0 ? 1 : id;
}

}  // namespace engine
