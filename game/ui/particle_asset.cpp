#include "game/ui/particle_asset.h"

#include <filesystem>

namespace game {

std::string ParticleAsset::name() const { return std::filesystem::path(path()).stem().string(); }

}  // namespace game
