#pragma once
// What the game asks of the device it runs on, behind one interface: the
// desktop build answers with SDL, tests with a double that records the calls.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace engine {

class Device {
public:
  virtual ~Device() = default;

  virtual void vibrate(int milliseconds) = 0;  // where it can; nothing where it cannot
  virtual bool openAddress(const std::string& url) = 0;  // in the system browser or store
  virtual void quit() = 0;                               // asks the app to end
  virtual std::string operatingSystem() const = 0;
  virtual int memoryMegabytes() const = 0;
  virtual std::string platform() const = 0;
  virtual bool isNetworkReachable() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  // The device of a world; the desktop one unless a test put its own.
  static Device& of(World& world);
  static void use(World& world, Device* device);  // null: back to the desktop device
};

class DesktopDevice : public Device {
public:
  void vibrate(int milliseconds) override;  // rumbles the gamepads plugged in that can
  bool openAddress(const std::string& url) override;
  void quit() override;
  std::string operatingSystem() const override;
  int memoryMegabytes() const override;
  std::string platform() const override;
  bool isNetworkReachable() const override { return true; }
  int screenWidth() const override;
  int screenHeight() const override;
};

// The desktop's answers, never shaking anything: for runs with no player
// holding a device (simulations, screenshots).
class HeadlessDevice : public DesktopDevice {
public:
  void vibrate(int) override {}
};

// Records what the game asked for; answers are set by the test.
class TestDevice : public Device {
public:
  int vibrations = 0;
  int lastVibrationMilliseconds = 0;
  int quits = 0;
  std::string lastAddress;
  std::string os = "Test OS";
  int memory = 4096;
  std::string platformName = "Test";
  bool reachable = true;
  int width = 1280, height = 720;

  void vibrate(int milliseconds) override {
    ++vibrations;
    lastVibrationMilliseconds = milliseconds;
  }
  bool openAddress(const std::string& url) override {
    lastAddress = url;
    return true;
  }
  void quit() override { ++quits; }
  std::string operatingSystem() const override { return os; }
  int memoryMegabytes() const override { return memory; }
  std::string platform() const override { return platformName; }
  bool isNetworkReachable() const override { return reachable; }
  int screenWidth() const override { return width; }
  int screenHeight() const override { return height; }
};

}  // namespace engine
