#pragma once
// The three outside pages (rate the game, the maker's other games, the
// privacy policy). Their addresses are settings of the game, and only an
// https: address is ever handed to the device: any other value is refused and
// logged, so a bad setting cannot launch a program or open a local file.

#include <string>

#include "engine/core/world.h"

namespace game {

enum class OutsideLink { RateUs, MoreGames, PrivacyPolicy };

// Opens the page through the device; false when it was refused or failed.
bool OpenOutsideLink(engine::World& world, OutsideLink link);
// An address the game may open: "https://", a host, and no spaces or control characters.
bool IsOpenableAddress(const std::string& url);

}  // namespace game
