/*
 * Plays an ad network without a server: timers and a seeded random generator decide when a load
 * ends and whether it finds an ad. A unit goes from Idle through Loading to Loaded, or back to
 * Idle without a fill; a full-screen show uses the loaded ad up, while a banner keeps it until
 * destroyed. Load and show record state or queue a notice, and update moves the timers, then runs
 * the notices. One full-screen ad at a time lives in open_. The settings are relied on to have
 * passed problems().
 */
#include "game/ads/house_ad_network.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"

namespace game {

namespace {

// Times are sums of frame deltas against authored floats: 0.1 twelve times
// must reach 1.2f.
constexpr double Slack = 1e-5;

const char* formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

engine::Vec2 dockPoint(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top: return {0.5f, 1};
    case BannerPosition::Bottom: return {0.5f, 0};
    case BannerPosition::TopLeft: return {0, 1};
    case BannerPosition::TopRight: return {1, 1};
    case BannerPosition::BottomLeft: return {0, 0};
    case BannerPosition::BottomRight: return {1, 0};
    case BannerPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0};
}

// Rounds up, so 5 s with 3.2 s gone reads 2. Slack keeps a sum that falls just short, such as
// 1.9999999 for 2, from showing 4 where 3 is due.
int secondsLeft(double total, double elapsed) { return std::max(0, static_cast<int>(std::ceil(total - elapsed - Slack))); }

}  // namespace

// Each path ends in a network, so callers get no null: one that serves, or one that carries the
// reason it cannot and gives it to its listeners.
std::unique_ptr<HouseAdNetwork> HouseAdNetwork::fromAsset(engine::World& world, const std::string& path, unsigned seed) {
  const std::string name = "House ads (" + path + ")";
  engine::AssetDatabase* assets = engine::AssetDatabase::of(world);
  if (!assets) {
    engine::log::error("House ad network ", path, ": the world has no assets to read it from; it serves no ads");
    return std::make_unique<HouseAdNetwork>(world, name, "no assets to read " + path + " from");
  }
  try {
    const auto& settings = assets->load<HouseAdNetworkSettings>(path);
    const std::vector<std::string> problems = settings.problems();
    // The network keeps a pointer to these settings, so the loaded asset has to stay in place as
    // long as the network does.
    if (problems.empty()) return std::make_unique<HouseAdNetwork>(world, settings, seed);
    for (const std::string& problem : problems) {
      engine::log::error("House ad network ", path, ": ", problem, "; it serves no ads");
    }
    return std::make_unique<HouseAdNetwork>(world, settings.networkName.empty() ? name : settings.networkName,
                                            "the settings in " + path + " are unusable: " + problems.front());
  } catch (const engine::AssetLoadError& e) {
    for (const engine::AssetError& error : e.errors()) {
      engine::log::error("House ad network: ", error.message(), "; it serves no ads");
    }
  } catch (const std::exception& e) {
    engine::log::error("House ad network ", path, ": ", e.what(), "; it serves no ads");
  }
  return std::make_unique<HouseAdNetwork>(world, name, "the settings in " + path + " could not be read");
}

HouseAdNetwork::HouseAdNetwork(engine::World& world, const HouseAdNetworkSettings& settings, unsigned seed)
    : world_(world), settings_(&settings), name_(settings.networkName), random_(seed) {
  // Entries are made here and never erased, so a Unit pointer stays valid for the network's life;
  // destroyBanner resets a unit in place.
  for (const HouseAdUnit& unit : settings.adUnits) units_[unit.unitId].format = unit.format;
}

HouseAdNetwork::HouseAdNetwork(engine::World& world, std::string name, std::string why)
    : world_(world), name_(std::move(name)), unavailable_(std::move(why)) {}

// The panels were taken out of scene unloading in makePanel, so a scene change would not clear
// them away. The world must still exist at this point.
HouseAdNetwork::~HouseAdNetwork() {
  if (open_ && !gone(open_->panel)) world_.destroy(open_->panel->gameObject());
  for (auto& [id, unit] : units_) {
    if (!gone(unit.bannerPanel)) world_.destroy(unit.bannerPanel->gameObject());
  }
}

HouseAdNetwork::Caller HouseAdNetwork::Caller::of(AdListener* listener) {
  Caller caller;
  caller.listener = listener;
  // Without a listener the lifetime stays empty, which counts as expired, so get gives null and
  // the notice does nothing.
  if (listener) caller.lifetime = listener->lifetime();
  return caller;
}

HouseAdNetwork::Notice HouseAdNetwork::notice(const Caller& caller, std::function<void(AdListener&)> call) {
  // The listener is looked up when the notice runs, since it may have been destroyed while the
  // notice waited in the queue.
  return [caller, call = std::move(call)] {
    if (AdListener* listener = caller.get()) call(*listener);
  };
}

// ---- initialisation ----

void HouseAdNetwork::initialize(const std::string& gameId, bool testMode, AdListener* listener) {
  testMode_ = testMode;
  // A second call before the first has finished replaces it, and the first listener gets no
  // answer. Without settings the delay is 0, so the failure is told at the next update.
  initialization_ = Initialization{settings_ ? settings_->initializationDelay : 0.0, gameId, Caller::of(listener)};
}

// A network that needs no initialisation is ready from the start; one without settings never
// becomes ready.
bool HouseAdNetwork::isInitialized() const { return initialized_ || (settings_ && !settings_->needsInitialization); }

void HouseAdNetwork::advanceInitialization(double dt, std::vector<Notice>& due) {
  if (!initialization_) return;
  initialization_->left -= dt;
  if (initialization_->left > Slack) return;
  // Moved out before the reset, because the game id and the listener are still needed below.
  const Initialization done = std::move(*initialization_);
  initialization_.reset();
  std::optional<AdError> error;
  if (!settings_) {
    error = AdError{"INTERNAL_ERROR", unavailable_};
  } else if (done.gameId.empty()) {
    error = AdError{"INVALID_ARGUMENT", name_ + " was initialised without a game id"};
  }
  if (error) {
    due.push_back(notice(done.listener, [e = *error](AdListener& l) { l.onInitializationFailed(e); }));
  } else {
    initialized_ = true;
    due.push_back(notice(done.listener, [](AdListener& l) { l.onInitialized(); }));
  }
}

// ---- loads ----

HouseAdNetwork::Unit* HouseAdNetwork::checkedUnit(const std::string& unit, std::optional<AdFormat> format,
                                                  std::function<void(AdListener&, const AdError&)> fail,
                                                  const Caller& caller) {
  auto tell = [&](std::string name, std::string message) {
    // Queued for the next update, so the caller of load or show never gets its failure while still
    // inside that call.
    later(notice(caller, [fail, e = AdError{std::move(name), std::move(message)}](AdListener& l) { fail(l, e); }));
  };
  if (!settings_) {
    tell("INTERNAL_ERROR", unavailable_);
    return nullptr;
  }
  auto it = units_.find(unit);
  if (it == units_.end()) {
    tell("INVALID_ARGUMENT", name_ + " has no ad unit \"" + unit + "\"");
    return nullptr;
  }
  const AdFormat own = it->second.format;
  // Loading a banner unit as Rewarded is refused by the first test, showing a banner unit
  // full-screen by the second.
  if (format ? own != *format : own == AdFormat::Banner) {
    tell("INVALID_ARGUMENT", "ad unit \"" + unit + "\" of " + name_ + " is a " + formatName(own) + " unit, not " +
                                 (format ? std::string("a ") + formatName(*format) + " one" : "a full-screen one"));
    return nullptr;
  }
  return &it->second;
}

void HouseAdNetwork::load(const std::string& unit, AdFormat format, AdListener* listener) {
  const Caller caller = Caller::of(listener);
  Unit* u = checkedUnit(
      unit, format, [unit](AdListener& l, const AdError& e) { l.onAdFailedToLoad(unit, e); }, caller);
  if (!u) return;
  // The latest caller takes over the unit. A load repeated while one is running keeps the timer as
  // it is, but the answer, and later the clicks on a banner, go to the new listener.
  u->listener = caller;
  if (u->state == LoadState::Loaded) {
    later(notice(caller, [unit](AdListener& l) { l.onAdLoaded(unit); }));
  } else if (u->state == LoadState::Idle) {
    u->state = LoadState::Loading;
    // The factor runs from -1 to just under 1, so a delay of 2 with a spread of 0.5 gives 1.5 to
    // just under 2.5 seconds. problems() refuses a spread above the delay, which keeps this from
    // going below 0.
    u->loadLeft = settings_->loadDelay + (chance() * 2 - 1) * settings_->loadDelaySpread;
  }
}

bool HouseAdNetwork::isLoaded(const std::string& unit) const {
  auto it = units_.find(unit);
  return it != units_.end() && it->second.state == LoadState::Loaded;
}

void HouseAdNetwork::advanceLoads(double dt, std::vector<Notice>& due) {
  // Loads that end in the same update draw their random numbers in the order of the unit ids, and
  // a creative is drawn only after a fill. Changing this order changes which ads a seed gives.
  for (auto& [id, unit] : units_) {
    if (unit.state != LoadState::Loading) continue;
    unit.loadLeft -= dt;
    if (unit.loadLeft > Slack) continue;
    // chance stays below 1, so a fillRate of 1 fills each load and 0 fills none.
    if (chance() < settings_->fillRate) {
      unit.state = LoadState::Loaded;
      unit.creative = pickCreative();
      due.push_back(notice(unit.listener, [id = id](AdListener& l) { l.onAdLoaded(id); }));
    } else {
      unit.state = LoadState::Idle;
      const AdError error{"NO_FILL", name_ + " has no ad to fill \"" + id + "\" now"};
      due.push_back(notice(unit.listener, [id = id, error](AdListener& l) { l.onAdFailedToLoad(id, error); }));
    }
  }
}

// ---- full-screen ads ----

void HouseAdNetwork::show(const std::string& unit, AdListener* listener) {
  const Caller caller = Caller::of(listener);
  auto fail = [unit](AdListener& l, const AdError& e) { l.onAdFailedToShow(unit, e); };
  Unit* u = checkedUnit(unit, std::nullopt, fail, caller);
  if (!u) return;
  std::optional<AdError> error;
  if (u->state != LoadState::Loaded) {
    error = AdError{"NOT_READY", "no ad of \"" + unit + "\" is loaded on " + name_};
  } else if (open_) {
    error = AdError{"ALREADY_SHOWING", "another ad of " + name_ + " is on the screen"};
  }
  if (error) return later(notice(caller, [fail, e = *error](AdListener& l) { fail(l, e); }));
  // The ad is used up before its panel exists, so the same unit can be loaded again while this ad
  // is on the screen.
  u->state = LoadState::Idle;
  // Set at once, so a second show before the next update is already refused. The creative is
  // copied because a new load of the unit may pick another.
  open_ = OpenAd{.unit = unit, .format = u->format, .listener = caller, .creative = u->creative};
  later([this] { openFullScreen(); });
}

void HouseAdNetwork::openFullScreen() {
  if (!open_ || open_->opened) return;
  const bool rewarded = open_->format == AdFormat::Rewarded;
  // The template depends on the format; checkedUnit has kept banner units out, so what is not
  // rewarded is an interstitial.
  HouseAdPanel* panel = makePanel(*(rewarded ? settings_->videoTemplate : settings_->interstitialTemplate), open_->creative);
  const std::string unit = open_->unit;
  if (!panel) {
    const AdError error{"INTERNAL_ERROR", name_ + " could not make the panel of \"" + unit + "\""};
    // Run directly, not queued: this method is itself a notice called from update.
    notice(open_->listener, [unit, error](AdListener& l) { l.onAdFailedToShow(unit, error); })();
    open_.reset();
    return;
  }
  open_->panel = panel;
  open_->opened = true;
  // Puts the close button and the countdown in their starting state, so the template's own values
  // do not show for a frame.
  drive(*panel, *open_);
  notice(open_->listener, [unit](AdListener& l) { l.onAdOpened(unit); })();
}

void HouseAdNetwork::advanceOpenAd(double dt, std::vector<Notice>& due) {
  if (!open_ || !open_->opened) return;
  OpenAd& ad = *open_;
  const std::string unit = ad.unit;
  // Something other than the close button removed the panel. The listener still hears of the end,
  // but with Unknown in place of Completed, and no reward is given from here on.
  if (gone(ad.panel)) {
    due.push_back(notice(ad.listener, [unit](AdListener& l) { l.onAdClosed(unit, AdCompletion::Unknown); }));
    open_.reset();
    return;
  }
  HouseAdPanel& panel = *ad.panel;
  if (panel.takeClick()) due.push_back(notice(ad.listener, [unit](AdListener& l) { l.onAdClicked(unit); }));
  ad.elapsed += dt;
  bool closable = ad.elapsed + Slack >= settings_->closeButtonDelay;
  if (ad.format == AdFormat::Rewarded) {
    if (!ad.rewardEarned && ad.elapsed + Slack >= settings_->videoLength) {
      ad.rewardEarned = true;
      // Queued ahead of a close in the same update, so the listener hears of the reward before the
      // ad closes.
      due.push_back(notice(ad.listener, [unit](AdListener& l) { l.onUserEarnedReward(unit); }));
    }
    // For a rewarded ad closeButtonDelay plays no part: the button waits for the reward.
    closable = ad.rewardEarned;
  }
  // A press on the close button counts only once it shows.
  if (panel.takeClose() && closable) {
    world_.destroy(panel.gameObject());
    // ad refers into open_, so the notice must be built before the reset.
    due.push_back(notice(ad.listener, [unit](AdListener& l) { l.onAdClosed(unit, AdCompletion::Completed); }));
    open_.reset();
    return;
  }
  drive(panel, ad);
}

void HouseAdNetwork::drive(HouseAdPanel& panel, const OpenAd& ad) const {
  const bool rewarded = ad.format == AdFormat::Rewarded;
  // The same rule as in advanceOpenAd; the two must change together, or the button would show
  // while its press is ignored.
  const bool closable = rewarded ? ad.rewardEarned : ad.elapsed + Slack >= settings_->closeButtonDelay;
  if (panel.closeButton) panel.closeButton->setActive(closable);
  if (rewarded) {
    // A videoLength of 0 passes problems(), and the floor avoids dividing 0 by 0 in the first
    // frame.
    const double length = std::max(static_cast<double>(settings_->videoLength), Slack);
    const float played = static_cast<float>(std::min(1.0, ad.elapsed / length));
    if (panel.countdown) {
      panel.countdown->text = ad.rewardEarned ? "Reward earned"
                                              : "Reward in " + std::to_string(secondsLeft(length, ad.elapsed)) + " s";
    }
    if (panel.progress) panel.progress->anchorMax.x = played;
    // The "video": the poster slowly comes closer.
    if (panel.picture) {
      // Grows from 1 to 1.08 over the video, so it is 1.04 halfway.
      const float zoom = 1 + 0.08f * played;
      panel.picture->gameObject().transform().setLocalScale({zoom, zoom, 1});
    }
  } else if (panel.countdown) {
    panel.countdown->gameObject().setActive(!closable);
    panel.countdown->text = std::to_string(secondsLeft(settings_->closeButtonDelay, ad.elapsed));
  }
}

// ---- banners ----

HouseAdNetwork::Unit* HouseAdNetwork::bannerUnit(const std::string& unit, const char* call) {
  // A network without settings has no units, so its banner calls stop here and placeBanner can use
  // settings_ without a check.
  auto it = units_.find(unit);
  if (it != units_.end() && it->second.format == AdFormat::Banner) return &it->second;
  engine::log::error(name_, ": ", call, " of \"", unit, "\", which is not a banner unit of this network");
  return nullptr;
}

void HouseAdNetwork::showBanner(const std::string& unit, BannerPosition position) {
  Unit* u = bannerUnit(unit, "showBanner");
  if (!u) return;
  // The wish is kept even when nothing is loaded yet; advanceBanners tries again each update, so
  // the banner appears once its load is filled.
  u->bannerShown = true;
  u->position = position;
  placeBanner(*u);
}

void HouseAdNetwork::hideBanner(const std::string& unit) {
  Unit* u = bannerUnit(unit, "hideBanner");
  if (!u) return;
  // The panel is switched off but kept with its ad, so showBanner brings it back without a new
  // load.
  u->bannerShown = false;
  placeBanner(*u);
}

void HouseAdNetwork::destroyBanner(const std::string& unit) {
  Unit* u = bannerUnit(unit, "destroyBanner");
  if (!u) return;
  if (!gone(u->bannerPanel)) world_.destroy(u->bannerPanel->gameObject());
  // Like a real banner view: a new one needs a new load.
  *u = Unit{.format = AdFormat::Banner};
}

void HouseAdNetwork::placeBanner(Unit& unit) {
  const bool shows = unit.bannerShown && unit.state == LoadState::Loaded;
  // The panel is made when it is first needed, and made again with the same creative if something
  // else destroyed it while it should show.
  if (gone(unit.bannerPanel)) {
    if (!shows) return;
    unit.bannerPanel = makePanel(*settings_->bannerTemplate, unit.creative);
    unit.sinceRefresh = 0;
    if (!unit.bannerPanel) return;
  }
  HouseAdPanel& panel = *unit.bannerPanel;
  panel.gameObject().setActive(shows);
  if (panel.frame) {
    const engine::Vec2 point = dockPoint(unit.position);
    // With anchors and pivot on one point and no offset, the strip's own corner or edge meets the
    // parent's: Top puts its top middle at the parent's top middle.
    panel.frame->anchorMin = panel.frame->anchorMax = panel.frame->pivot = point;
    panel.frame->anchoredPosition = {0, 0};
  }
}

void HouseAdNetwork::advanceBanners(double dt, std::vector<Notice>& due) {
  for (auto& [id, unit] : units_) {
    if (unit.format != AdFormat::Banner) continue;
    // Read before placeBanner, which may make the panel. A panel made just now skips this frame's
    // time, which passed before it was there.
    const bool existed = !gone(unit.bannerPanel);
    placeBanner(unit);
    HouseAdPanel* panel = unit.bannerPanel.get();
    // The refresh timer stands still while the banner is hidden.
    if (!panel || !panel->gameObject().activeSelf()) continue;
    if (panel->takeClick()) due.push_back(notice(unit.listener, [id = id](AdListener& l) { l.onAdClicked(id); }));
    if (!existed) continue;
    unit.sinceRefresh += dt;
    if (unit.sinceRefresh + Slack >= settings_->bannerRefreshPeriod) {
      // Starts again from 0 without carrying the rest over, so one long frame changes the creative
      // once.
      unit.sinceRefresh = 0;
      // Goes through the creatives in turn: of three, 2 is followed by 0.
      unit.creative = (unit.creative + 1) % settings_->creatives.size();
      fill(*panel, unit.creative);
    }
  }
}

HouseAdPanel* HouseAdNetwork::banner(const std::string& unit) const {
  auto it = units_.find(unit);
  if (it == units_.end() || gone(it->second.bannerPanel) || !it->second.bannerPanel->gameObject().activeSelf()) {
    return nullptr;
  }
  return it->second.bannerPanel.get();
}

// ---- panels ----

HouseAdPanel* HouseAdNetwork::openPanel() const {
  // Between show and the opening in update, open_ is set but has no panel, so this still gives
  // null.
  return open_ && !gone(open_->panel) ? open_->panel.get() : nullptr;
}

bool HouseAdNetwork::gone(const engine::Ref<HouseAdPanel>& panel) {
  // A panel whose destruction was requested counts as gone even if the reference still finds it,
  // so it is not driven or destroyed a second time.
  return !panel || panel->gameObject().isDestroyRequested();
}

HouseAdPanel* HouseAdNetwork::makePanel(const engine::Template& panelTemplate, size_t creative) {
  engine::GameObject& object = world_.instantiate(panelTemplate.root());
  auto* panel = object.getComponent<HouseAdPanel>();
  if (!panel) {
    engine::log::error(name_, ": the panel template ", panelTemplate.path(), " has no HouseAdPanel on its top object");
    world_.destroy(object);
    return nullptr;
  }
  // An ad stays on the screen whatever scene the game goes to meanwhile.
  world_.dontDestroyOnLoad(object);
  // Set once when the panel is made; a later initialize with another mode leaves existing panels
  // as they are.
  if (panel->testTag) panel->testTag->setActive(testMode_);
  fill(*panel, creative);
  return panel;
}

void HouseAdNetwork::fill(HouseAdPanel& panel, size_t creative) const {
  // at throws on an index out of range. The parts below are each optional, so a template may leave
  // some out.
  const HouseAdCreative& c = settings_->creatives.at(creative);
  if (panel.picture) panel.picture->picture = c.picture;
  if (panel.accent) panel.accent->color = c.accent;
  if (panel.title) panel.title->text = c.title;
  if (panel.text) panel.text->text = c.text;
}

// ---- the frame ----

void HouseAdNetwork::update(double realDelta) {
  std::vector<Notice> due;
  advanceInitialization(realDelta, due);
  // Initialisation runs even without settings, since that is how its listener hears of the
  // failure; the other steps read settings_.
  if (settings_) {
    advanceLoads(realDelta, due);
    advanceBanners(realDelta, due);
    advanceOpenAd(realDelta, due);
  }
  // What was asked since the last update answers now, after the timers, so
  // a panel opened here starts its countdown from this frame.
  for (Notice& n : std::exchange(next_, {})) due.push_back(std::move(n));
  for (Notice& n : due) n();
}

// Keeps the upper 24 of 32 bits and divides by 2 to the 24th, so the largest result is 16777215 /
// 16777216, just under 1.
double HouseAdNetwork::chance() { return static_cast<double>(random_() >> 8) / 16777216.0; }

size_t HouseAdNetwork::pickCreative() { return random_() % settings_->creatives.size(); }

}  // namespace game
