#include "game/effects/particle_asset.h"

namespace game {

std::string_view ParticleAsset::name() const {
  std::string_view name = path();
  name.remove_prefix(name.find_last_of('/') + 1);  // npos + 1 is 0: no folder
  return name.substr(0, name.find_last_of('.'));
}

}  // namespace game
