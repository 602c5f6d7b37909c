#pragma once
// Every object authored under the assets folder, in its template or scene,
// with its place in the tree ("Menus/MainMenu/SettingsButton") and its file:
// for content checks that look at objects rather than files.

#include <functional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"

namespace engine {

using AuthoredObjectVisit = std::function<void(const GameObject& object, const std::string& place, const std::string& file)>;

// Files that do not load are passed by: their own read reports them.
void visitAuthoredObjects(AssetDatabase& assets, const AuthoredObjectVisit& visit);

}  // namespace engine
