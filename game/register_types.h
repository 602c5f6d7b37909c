#pragma once

namespace game {

// Registers every component and data-asset type the game's content may name.
void registerTypes();

}  // namespace game
