#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/commands.h"
#include "app/flag_checks.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/image.h"
#include "engine/draw/render_device.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/storage/throwaway_folder.h"
#include "engine/ui/ui_system.h"

namespace ragduel {

bool TimedMessage::parse(const std::string& text, TimedMessage& out) {
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return false;
  try {
    size_t used = 0;
    out.time = std::stod(text.substr(0, first), &used);
    if (used != first) return false;
  } catch (const std::exception&) {
    return false;
  }
  if (!std::isfinite(out.time) || out.time < 0) return false;
  out.object = text.substr(first + 1, second - first - 1);
  const size_t third = text.find(':', second + 1);
  out.operation = text.substr(second + 1, third == std::string::npos ? third : third - second - 1);
  if (third != std::string::npos) {
    try {
      size_t used = 0;
      out.argument = std::stof(text.substr(third + 1), &used);
      if (used != text.size() - third - 1 || !std::isfinite(*out.argument)) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return !out.object.empty() && !out.operation.empty();
}

namespace {

// Every field a number, `count` of them.
bool parseNumbers(const std::string& text, size_t count, std::vector<double>& out) {
  out.clear();
  size_t from = 0;
  while (true) {
    const size_t colon = text.find(':', from);
    const std::string field = text.substr(from, colon == std::string::npos ? colon : colon - from);
    try {
      size_t used = 0;
      out.push_back(std::stod(field, &used));
      if (used != field.size() || !std::isfinite(out.back())) return false;
    } catch (const std::exception&) {
      return false;
    }
    if (colon == std::string::npos) return out.size() == count;
    from = colon + 1;
  }
}

// An object by name, or by its path from a top object ("Menus/MainMenu/SettingsButton"),
// so one of many buttons of the same name can be pressed.
engine::GameObject* findTarget(engine::World& world, const std::string& path) {
  const size_t slash = path.find('/');
  // Without a slash substr takes the whole text, and this lookup is already the answer. A path has
  // its remainder looked up below that object, and the result counts only while it is active
  // together with its parents.
  engine::GameObject* top = world.find(path.substr(0, slash));
  if (!top || slash == std::string::npos) return top;
  engine::GameObject* found = top->find(path.substr(slash + 1));
  return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace

bool ScriptedTouch::parseTouch(const std::string& text, ScriptedTouch& out) {
  std::vector<double> n;
  if (!parseNumbers(text, 3, n) && !parseNumbers(text, 4, n)) return false;
  out.time = n[0];
  out.fromX = out.toX = static_cast<float>(n[1]);
  out.fromY = out.toY = static_cast<float>(n[2]);
  out.seconds = n.size() == 4 ? n[3] : 0.1;
  return out.time >= 0 && out.seconds >= 0;
}

bool ScriptedTouch::parseDrag(const std::string& text, ScriptedTouch& out) {
  std::vector<double> n;
  if (!parseNumbers(text, 6, n)) return false;
  out.time = n[0];
  out.fromX = static_cast<float>(n[1]);
  out.fromY = static_cast<float>(n[2]);
  out.toX = static_cast<float>(n[3]);
  out.toY = static_cast<float>(n[4]);
  out.seconds = n[5];
  return out.time >= 0 && out.seconds >= 0;
}

bool ScreenshotOptions::parseSize(const std::string& text, int& width, int& height) {
  const char* end = text.data() + text.size();
  const auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
  const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  const auto fits = [](int side) { return side >= LeastSide && side <= MostSide; };
  return heightError == std::errc() && afterHeight == end && fits(width) && fits(height);
}

namespace {

// Feeds the scripted touches to Input between frames, as a screen would:
// down at their time, moved along a drag, up once their seconds are over.
// Each takes the lowest id not down, as fingers on a screen do.
class TouchScript {
public:
  explicit TouchScript(const std::vector<ScriptedTouch>& touches)
      : touches_(touches), stage_(touches.size()), ids_(touches.size()) {}

  // Expects `now` to grow from call to call. A touch passes through its stages once, and its id
  // counts as taken only while it is down.
  void advance(engine::Input& input, double now) {
    for (size_t i = 0; i < touches_.size(); ++i) {
      const ScriptedTouch& t = touches_[i];
      // Times are sums of frame steps and can fall a hair short of a round value; the small margin
      // keeps a touch from slipping to the next frame.
      if (stage_[i] == Stage::Waiting && now + 1e-9 >= t.time) {
        ids_[i] = freeId();
        input.touchDown(ids_[i], {t.fromX, t.fromY});
        stage_[i] = Stage::Down;
      }
      if (stage_[i] != Stage::Down) continue;
      // Tested before the division below, so a touch of zero seconds is lifted here and never
      // divides by zero.
      if (now + 1e-9 >= t.time + t.seconds) {
        input.touchUp(ids_[i], {t.toX, t.toY});
        stage_[i] = Stage::Done;
        continue;
      }
      // The position follows from the time passed, not from the number of frames: a drag from x
      // 100 to 900 over 0.5 s stands at 260 after 0.1 s.
      const float along = static_cast<float>((now - t.time) / t.seconds);
      input.touchMove(ids_[i], {t.fromX + (t.toX - t.fromX) * along, t.fromY + (t.toY - t.fromY) * along});
    }
  }

private:
  enum class Stage { Waiting, Down, Done };

  bool isDown(int id) const {
    for (size_t i = 0; i < touches_.size(); ++i) {
      if (stage_[i] == Stage::Down && ids_[i] == id) return true;
    }
    return false;
  }

  // With 0 and 1 down the next touch gets 2; once 0 is lifted, the next one gets 0 again.
  int freeId() const {
    int id = 0;
    while (isDown(id)) ++id;
    return id;
  }

  std::vector<ScriptedTouch> touches_;
  std::vector<Stage> stage_;
  std::vector<int> ids_;
};

// The pictures in rows of four at half size, in the order taken.
engine::Image contactSheet(const std::vector<engine::Image>& pictures) {
  const int w = pictures.front().width / 2, h = pictures.front().height / 2;
  const int columns = std::min<int>(4, static_cast<int>(pictures.size()));
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  engine::Image sheet{w * columns, h * rows, {}};
  sheet.rgba.assign(static_cast<size_t>(sheet.width * sheet.height * 4), 0);
  for (size_t n = 0; n < pictures.size(); ++n) {
    const int ox = static_cast<int>(n) % columns * w, oy = static_cast<int>(n) / columns * h;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Takes every second pixel of every second row without averaging; the factor 4 is the
        // bytes of one RGBA pixel.
        const size_t from = (static_cast<size_t>(2 * y) * pictures[n].width + 2 * x) * 4;
        const size_t to = (static_cast<size_t>(oy + y) * sheet.width + ox + x) * 4;
        std::copy_n(pictures[n].rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                    sheet.rgba.begin() + static_cast<std::ptrdiff_t>(to));
      }
    }
  }
  return sheet;
}

}  // namespace

int screenshot(const CommonOptions& options, const ScreenshotOptions& shot) {
  if (const std::string problem = unwritableFile("--out", shot.out); !problem.empty()) {
    std::cerr << problem << '\n';
    return 2;
  }
  // The folder given, so a player's folder can be reproduced; otherwise a
  // throwaway one of its own, which never touches the player's files nor
  // those of another screenshot run at the same time.
  std::optional<engine::ThrowawayFolder> throwaway;
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) dataDir = throwaway.emplace("ragduel-screenshot-").path();
  std::error_code made;
  std::filesystem::create_directories(dataDir, made);
  if (made) {
    std::cerr << "--data-dir: cannot make the folder " << dataDir.string() << ": " << made.message() << '\n';
    return 2;
  }
  try {
    engine::RenderDevice device({"Rag Duel", shot.width, shot.height, true});
    engine::AssetDatabase assets(options.assetsDir);
    engine::HeadlessDevice still;  // a picture shakes nothing; it outlives the world
    engine::World world(&assets);
    engine::Audio::useSilentOutput(world);  // a picture needs no sound device
    engine::Device::use(world, &still);
    engine::AppStorage::open(world, dataDir);
    engine::PhysicsSystem physics(world);
    engine::DrawSystem drawing(world, device);
    engine::UiSystem interface(world, device);
    if (!shot.shortcut.level.empty()) {
      if (!startLevelShortcut(world, shot.shortcut)) return 1;
    } else {
      world.loadScene(shot.scene);
      if (world.sceneName() != shot.scene) {
        std::cerr << "cannot load scene \"" << shot.scene << "\"\n";
        return 1;
      }
    }
    std::vector<TimedMessage> pending = shot.messages;
    engine::Input& input = engine::Input::of(world);
    input.setScreenSize(device.outputWidth(), device.outputHeight());
    TouchScript touches(shot.touches);
    const int frames = std::max(1, shot.frames);
    // A sheet spreads its pictures over the frames after its start.
    const int firstSheetFrame = std::clamp(static_cast<int>(std::lround(shot.sheetFrom / shot.dt)), 0, frames - 1);
    const int sheetFrames = frames - firstSheetFrame;
    const int pictures = std::clamp(shot.sheet, 1, sheetFrames);
    std::vector<engine::Image> taken;
    for (int i = 0; i < frames; ++i) {
      world.frame(shot.dt);
      const double now = shot.realClock ? world.time().unscaledTime() : world.time().time();
      const int n = i - firstSheetFrame + 1;
      if (n > 0 && n * pictures % sheetFrames < pictures) taken.push_back(device.capture());
      device.present();  // lets the renderer drop the frame's queued drawing
      for (auto it = pending.begin(); it != pending.end();) {
        if (now + 1e-9 < it->time) {
          ++it;
          continue;
        }
        if (engine::GameObject* target = findTarget(world, it->object)) {
          world.sendMessage(*target, it->operation,
                            it->argument ? engine::CallArg{*it->argument} : engine::CallArg{});
        } else {
          std::cerr << "no object \"" << it->object << "\" for " << it->operation << '\n';
        }
        it = pending.erase(it);
      }
      touches.advance(input, now);
    }
    engine::writePng(pictures == 1 ? taken.front() : contactSheet(taken), shot.out);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  std::cout << "wrote " << shot.out.string() << '\n';
  return 0;
}

}  // namespace ragduel
