#pragma once
// What the game asks of an advertising network, whichever it is: the game's
// own offline house networks, a scripted one in tests, or a real network's
// client later. Calls return at once; results come back as callbacks to the
// listener given with the call, from the network's update on the frame loop.

#include <memory>
#include <string>

namespace game {

enum class AdFormat { Banner, Interstitial, Rewarded };

// How a full-screen ad ended: watched to its end, closed before it, or the
// network cannot tell.
enum class AdCompletion { Completed, Skipped, Unknown };

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdError {
  std::string name;  // "NO_FILL", "NOT_READY", "INVALID_ARGUMENT", ...
  std::string message;
};

// Receives a network's callbacks. A listener that is destroyed is never
// called again: the network holds a weak handle on its lifetime.
class AdListener {
public:
  AdListener() = default;
  AdListener(const AdListener&) = delete;
  AdListener& operator=(const AdListener&) = delete;
  virtual ~AdListener() = default;

  virtual void onInitialized() {}
  virtual void onInitializationFailed(const AdError&) {}
  virtual void onAdLoaded(const std::string& /*unit*/) {}
  virtual void onAdFailedToLoad(const std::string& /*unit*/, const AdError&) {}
  virtual void onAdOpened(const std::string& /*unit*/) {}
  virtual void onAdFailedToShow(const std::string& /*unit*/, const AdError&) {}
  virtual void onAdClicked(const std::string& /*unit*/) {}
  virtual void onUserEarnedReward(const std::string& /*unit*/) {}  // before the close of a watched video
  virtual void onAdClosed(const std::string& /*unit*/, AdCompletion) {}

  std::weak_ptr<const void> lifetime() const { return alive_; }

private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

class AdNetwork {
public:
  virtual ~AdNetwork() = default;

  // How the network names itself in the usage reports.
  virtual std::string name() const = 0;

  // Networks that need no initialisation report themselves initialised.
  virtual void initialize(const std::string& gameId, bool testMode, AdListener* listener) = 0;
  virtual bool isInitialized() const = 0;

  // A load of a unit that is loading or loaded changes nothing but the listener.
  virtual void load(const std::string& unit, AdFormat format, AdListener* listener) = 0;
  virtual bool isLoaded(const std::string& unit) const = 0;
  // Shows the loaded full-screen ad of `unit` and uses it up; without one the
  // listener hears onAdFailedToShow.
  virtual void show(const std::string& unit, AdListener* listener) = 0;

  // The banner of `unit` docked at `position`; shown once loaded, until hidden.
  virtual void showBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void hideBanner(const std::string& unit) = 0;
  virtual void destroyBanner(const std::string& unit) = 0;

  // Advances loads and open ads by real time and delivers the callbacks due.
  virtual void update(double realDelta) = 0;
};

}  // namespace game
