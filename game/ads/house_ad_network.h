#pragma once
// An offline advertising network that serves the game's own creatives (the
// store's new items, the versus mode, the tutorial) as a banner strip and as
// full-screen panels. It behaves like a real network: loads take time and
// may find no ad, full-screen ads open a frame after the show, and every
// callback comes from update on the frame loop.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/ads/ad_network.h"
#include "game/ads/house_ad_panel.h"
#include "game/ads/house_ad_settings.h"

namespace game {

class HouseAdNetwork : public AdNetwork {
public:
  // The network described by the data asset at `path` (e.g.
  // "ads/primary-network.json"); a missing or broken asset is logged with its
  // path and gives a network whose every load fails.
  static std::unique_ptr<HouseAdNetwork> fromAsset(engine::World& world, const std::string& path, unsigned seed);

  // `settings` must be sound (see problems()) and outlive the network; the
  // same seed gives the same fills, delays and creatives.
  HouseAdNetwork(engine::World& world, const HouseAdNetworkSettings& settings, unsigned seed);
  // A network that cannot serve: every load, show and initialisation fails with `why`.
  HouseAdNetwork(engine::World& world, std::string name, std::string why);
  ~HouseAdNetwork() override;  // its panels go with it

  std::string name() const override { return name_; }
  void initialize(const std::string& gameId, bool testMode, AdListener* listener) override;
  bool isInitialized() const override;
  void load(const std::string& unit, AdFormat format, AdListener* listener) override;
  bool isLoaded(const std::string& unit) const override;
  void show(const std::string& unit, AdListener* listener) override;
  void showBanner(const std::string& unit, BannerPosition position) override;
  void hideBanner(const std::string& unit) override;
  void destroyBanner(const std::string& unit) override;
  void update(double realDelta) override;

  // The full-screen panel on the screen, and the banner of `unit`; null when there is none.
  HouseAdPanel* openPanel() const;
  HouseAdPanel* banner(const std::string& unit) const;

private:
  // A listener held with its lifetime, so one destroyed is never called.
  struct Caller {
    AdListener* listener = nullptr;
    std::weak_ptr<const void> lifetime;
    static Caller of(AdListener* listener);
    AdListener* get() const { return lifetime.expired() ? nullptr : listener; }
  };
  using Notice = std::function<void()>;

  enum class LoadState { Idle, Loading, Loaded };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    LoadState state = LoadState::Idle;
    double loadLeft = 0;
    Caller listener{};
    size_t creative = 0;
    // The banner's: asked to show, where, and since when it shows its creative.
    bool bannerShown = false;
    BannerPosition position = BannerPosition::Bottom;
    double sinceRefresh = 0;
    engine::Ref<HouseAdPanel> bannerPanel{};
  };
  struct OpenAd {
    std::string unit;
    AdFormat format = AdFormat::Interstitial;
    Caller listener{};
    size_t creative = 0;
    engine::Ref<HouseAdPanel> panel{};
    bool opened = false;
    double elapsed = 0;
    bool rewardEarned = false;
  };
  struct Initialization {
    double left = 0;
    std::string gameId;
    Caller listener{};
  };

  static Notice notice(const Caller& caller, std::function<void(AdListener&)> call);
  void later(Notice n) { next_.push_back(std::move(n)); }
  // The unit named `unit` when it exists and is of `format` (none: any
  // full-screen format); otherwise null, and `fail` hears why at the next update.
  Unit* checkedUnit(const std::string& unit, std::optional<AdFormat> format,
                    std::function<void(AdListener&, const AdError&)> fail, const Caller& caller);

  void advanceInitialization(double dt, std::vector<Notice>& due);
  void advanceLoads(double dt, std::vector<Notice>& due);
  void advanceBanners(double dt, std::vector<Notice>& due);
  void advanceOpenAd(double dt, std::vector<Notice>& due);
  void openFullScreen();

  HouseAdPanel* makePanel(const engine::Template& panelTemplate, size_t creative);
  void fill(HouseAdPanel& panel, size_t creative) const;
  void drive(HouseAdPanel& panel, const OpenAd& ad) const;
  // The banner unit named `unit`; otherwise null, and `call` is reported.
  Unit* bannerUnit(const std::string& unit, const char* call);
  void placeBanner(Unit& unit);
  static bool gone(const engine::Ref<HouseAdPanel>& panel);

  double chance();  // 0 <= chance < 1, the same on every platform for a seed
  size_t pickCreative();

  engine::World& world_;
  const HouseAdNetworkSettings* settings_ = nullptr;  // null: the network cannot serve
  std::string name_;
  std::string unavailable_;  // why it cannot serve
  std::mt19937 random_;
  std::map<std::string, Unit, std::less<>> units_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::optional<Initialization> initialization_;
  std::optional<OpenAd> open_;  // from the show until the close
  std::vector<Notice> next_;    // for the next update
};

}  // namespace game
