/*
 * Opens a web page whose address comes from the game settings. OpenOutsideLink finds the settings,
 * picks the address for the link, has IsOpenableAddress check it and only then hands it to the
 * device; a step that fails logs the name of the setting and returns false. A new link needs a
 * case in both nameOf and addressOf.
 */
#include "game/ui/outside_links.h"

#include "engine/log/log.h"
#include "engine/platform/device.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

const char* nameOf(OutsideLink link) {
  switch (link) {
    case OutsideLink::RateUs: return "rateUsUrl";
    case OutsideLink::MoreGames: return "moreGamesUrl";
    case OutsideLink::PrivacyPolicy: return "privacyPolicyUrl";
  }
  return "?";
}

const std::string* addressOf(GameSettings& settings, OutsideLink link) {
  switch (link) {
    case OutsideLink::RateUs: return &settings.rateUsUrl;
    case OutsideLink::MoreGames: return &settings.moreGamesUrl;
    case OutsideLink::PrivacyPolicy: return &settings.privacyPolicyUrl;
  }
  return nullptr;
}

}  // namespace

bool IsOpenableAddress(const std::string& url) {
  constexpr std::string_view Scheme = "https://";
  if (url.size() <= Scheme.size() || url.compare(0, Scheme.size(), Scheme) != 0) return false;
  if (url[Scheme.size()] == '/') return false;  // no host
  // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
  // refused as lower than a space.
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool OpenOutsideLink(engine::World& world, OutsideLink link) {
  GameManager* manager = GameManager::Instance(world);
  GameSettings* settings = manager ? manager->settings.get() : nullptr;
  if (!settings) {
    engine::log::error("Outside link ", nameOf(link), ": no game settings to read the address from");
    return false;
  }
  const std::string& url = *addressOf(*settings, link);
  if (!IsOpenableAddress(url)) {
    engine::log::error("Outside link ", nameOf(link), ": refused \"", url, "\", only https: addresses are opened");
    return false;
  }
  if (!engine::Device::of(world).openAddress(url)) {
    engine::log::error("Outside link ", nameOf(link), ": the device could not open ", url);
    return false;
  }
  return true;
}

}  // namespace game
