#pragma once
// An ad network driven by the test: loads fill or fail as scripted, callbacks
// come at the next update as from a real network, and a full-screen ad stays
// open until the test ends it, watched or closed early.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/ads/ad_network.h"
#include "game/ads/ad_networks.h"

namespace testing_support {

class ScriptedAdNetwork : public game::AdNetwork {
public:
  explicit ScriptedAdNetwork(std::string name = "Scripted") : name_(std::move(name)) {}

  bool fills = true;      // loads find an ad
  int failNextLoads = 0;  // ... except the next this many
  bool silent = false;    // never calls back, as a network that hangs
  bool initFails = false;

  std::vector<std::string> loads, shows;                // units, in the order asked
  std::map<std::string, game::BannerPosition> banners;  // shown ones

  std::string name() const override { return name_; }
  void initialize(const std::string&, bool, game::AdListener* listener) override {
    later(listener, [this](game::AdListener& l) {
      if (initFails) return l.onInitializationFailed({"INTERNAL_ERROR", "scripted"});
      initialized_ = true;
      l.onInitialized();
    });
  }
  bool isInitialized() const override { return initialized_; }

  void load(const std::string& unit, game::AdFormat format, game::AdListener* listener) override {
    loads.push_back(unit);
    formats_[unit] = format;
    const bool fail = !fills || failNextLoads > 0;
    if (failNextLoads > 0) --failNextLoads;
    later(listener, [this, unit, fail](game::AdListener& l) {
      if (fail) return l.onAdFailedToLoad(unit, {"NO_FILL", "scripted"});
      loaded_[unit] = true;
      l.onAdLoaded(unit);
    });
  }
  bool isLoaded(const std::string& unit) const override {
    auto it = loaded_.find(unit);
    return it != loaded_.end() && it->second;
  }
  void show(const std::string& unit, game::AdListener* listener) override {
    shows.push_back(unit);
    const bool ready = isLoaded(unit);
    loaded_[unit] = false;
    later(listener, [this, unit, ready, listener](game::AdListener& l) {
      if (!ready) return l.onAdFailedToShow(unit, {"NOT_READY", "scripted"});
      open_ = {unit, listener, listener->lifetime(), formats_[unit] == game::AdFormat::Rewarded};
      l.onAdOpened(unit);
    });
  }

  void showBanner(const std::string& unit, game::BannerPosition position) override { banners[unit] = position; }
  void hideBanner(const std::string& unit) override { banners.erase(unit); }
  void destroyBanner(const std::string& unit) override { banners.erase(unit); }

  void update(double) override {
    if (silent) return pending_.clear();
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& call : due) {
      if (!call.lifetime.expired()) call.run(*call.listener);
    }
  }

  bool isOpen() const { return !open_.unit.empty(); }
  const std::string& openUnit() const { return open_.unit; }
  // The open ad ends at the next update: watched to the end (a rewarded one
  // earns its reward first) or closed before it.
  void finish(bool watched = true) {
    Open ad = std::exchange(open_, {});
    if (ad.unit.empty()) return;
    pending_.push_back({ad.listener, ad.lifetime, [ad, watched](game::AdListener& l) {
                          if (watched && ad.rewarded) l.onUserEarnedReward(ad.unit);
                          l.onAdClosed(ad.unit, watched ? game::AdCompletion::Completed : game::AdCompletion::Skipped);
                        }});
  }

private:
  struct Call {
    game::AdListener* listener;
    std::weak_ptr<const void> lifetime;
    std::function<void(game::AdListener&)> run;
  };
  struct Open {
    std::string unit;
    game::AdListener* listener = nullptr;
    std::weak_ptr<const void> lifetime;
    bool rewarded = false;
  };
  void later(game::AdListener* listener, std::function<void(game::AdListener&)> run) {
    if (listener) pending_.push_back({listener, listener->lifetime(), std::move(run)});
  }

  std::string name_;
  bool initialized_ = false;
  std::map<std::string, bool> loaded_;
  std::map<std::string, game::AdFormat> formats_;
  std::vector<Call> pending_;
  Open open_;
};

// Puts two scripted networks, named "Primary" and "Secondary", in the world.
struct ScriptedAdNetworks {
  ScriptedAdNetwork* primary;
  ScriptedAdNetwork* secondary;
};
inline ScriptedAdNetworks useScriptedAdNetworks(engine::World& world, bool fill) {
  auto primary = std::make_unique<ScriptedAdNetwork>("Primary");
  auto secondary = std::make_unique<ScriptedAdNetwork>("Secondary");
  const ScriptedAdNetworks both{primary.get(), secondary.get()};
  primary->fills = secondary->fills = fill;
  game::AdNetworks::of(world).use(std::move(primary), std::move(secondary));
  return both;
}

}  // namespace testing_support
