// The game in a browser page. The browser runs the frames, one per display
// refresh from its main loop; the data folder is the page's IndexedDB,
// mounted and read by app/web/pre.js before main starts and written back
// after every save (never over a stored folder it could not read). The
// address may start a level straight away (?level=classic:3), as --level
// does on the desktop. A small debug hook lets a test read the fighters and
// win the match being fought.

#include <emscripten.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/commands.h"
#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "engine/platform/window_loop.h"
#include "engine/register_types.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"
#include "game/register_types.h"

namespace {

constexpr const char* AssetsFolder = "/assets";  // packed with the page
constexpr const char* DataFolder = "/data";      // IndexedDB, mounted by app/web/pre.js
constexpr const char* CouldNotStart = "Rag Duel could not start; the browser's console says why.";

// The copy to IndexedDB runs in the background; pre.js takes the saves that
// come meanwhile into one more copy.
EM_JS(void, storeDataFolder, (), { Module.ragduelStoreDataFolder(); });
// The page keeps the game for the debug hook.
EM_JS(void, announceGame, (void* game), { Module.ragduelGame = game; });
// Words in place of the game: a page cannot close itself, and a start that
// failed (a wrong address) has nothing to show.
EM_JS(void, showNotice, (const char* text), { Module.ragduelNotice(UTF8ToString(text)); });
// The page keeps the screen awake while a fight is on (app/web/phone.js).
EM_JS(void, tellFighting, (bool on), { Module.ragduelFighting(on); });

// A phone's vibration, where the browser has one (navigator.vibrate). The
// browser refuses it, with an error on the console, before the player's first
// touch: a fight started from the address can knock out before any.
EM_JS(void, vibrateFor, (int milliseconds), {
  const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
  if (navigator.vibrate && touched) navigator.vibrate(milliseconds);
});

// The desktop's answers, but a shake goes to the browser.
class WebDevice : public engine::DesktopDevice {
public:
  void vibrate(int milliseconds) override { vibrateFor(milliseconds); }
};

class WebGame {
public:
  WebGame() : assets_(AssetsFolder), world_(&assets_) {
    engine::Device::use(world_, &device_);
    engine::AppStorage::open(world_, DataFolder).saved().subscribe(this, [] { storeDataFolder(); });
    physics_ = std::make_unique<engine::PhysicsSystem>(world_);
  }
  ~WebGame() { engine::AppStorage::of(world_).saved().unsubscribe(this); }
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  bool start(const ragduel::LevelShortcut& shortcut) {
    if (!ragduel::startGame(world_, shortcut)) return false;
    // The canvas follows the page (its CSS size) and the device pixel ratio;
    // the window's size is only the first guess.
    try {
      loop_ = std::make_unique<engine::WindowLoop>(world_, ragduel::gameWindow());
    } catch (const std::exception& e) {
      engine::log::error(e.what());
      return false;
    }
    return true;
  }

  void frame() {
    const double began = emscripten_get_now();
    if (!loop_->step()) {
      emscripten_cancel_main_loop();
      showNotice("Rag Duel has ended. Reload the page to play again.");
      return;
    }
    const game::MatchController* match = game::MatchController::instance(world_);
    if (const bool fighting = match && !match->matchHasEnded; fighting != fighting_) {
      fighting_ = fighting;
      tellFighting(fighting);
    }
    const double ended = emscripten_get_now();
    if (firstFrameAt_ < 0) firstFrameAt_ = ended;
    frameMilliseconds_ += ended - began;
  }

  // What a test reads: the scene, the frames run and their cost, each fighter.
  const char* state() {
    nlohmann::json fighters = nlohmann::json::array();
    for (game::Character* c : world_.findObjectsOfType<game::Character>()) {
      const engine::Vec3 at = c->transform().position();
      fighters.push_back({{"side", c->Side == game::Side::Left ? "left" : "right"},
                          {"x", at.x},
                          {"y", at.y},
                          {"splitting", c->Movement && c->Movement->IsSplitting},
                          {"knockedOut", c->IsKnockedOut},
                          {"reviving", c->IsBeingRevived}});
    }
    state_ = nlohmann::json{{"scene", world_.sceneName()},
                            {"frames", loop_ ? loop_->frames() : 0},
                            {"firstFrameAt", firstFrameAt_},
                            {"frameMilliseconds", frameMilliseconds_},
                            {"fighters", fighters}}
                 .dump();
    return state_.c_str();
  }

  // Scores every round for the left side until the match is won, through the
  // match's own scoring, so the victory writes what a real one writes.
  bool winMatch() {
    game::MatchController* match = game::MatchController::instance(world_);
    if (!match) return false;
    for (int round = 0; round < 100 && !match->matchHasEnded; ++round) match->IncrementLeftScorePanel();
    return match->matchHasEnded && match->VictorySide() == game::Side::Left;
  }

private:
  WebDevice device_;  // outlives the world that points to it
  engine::AssetDatabase assets_;
  engine::World world_;
  std::unique_ptr<engine::PhysicsSystem> physics_;  // before the world it steps goes
  std::unique_ptr<engine::WindowLoop> loop_;
  double firstFrameAt_ = -1;  // milliseconds since the page began loading
  double frameMilliseconds_ = 0;
  bool fighting_ = false;  // as the page was last told
  std::string state_;
};

}  // namespace

extern "C" {

// `game` is Module.ragduelGame.
EMSCRIPTEN_KEEPALIVE const char* ragduel_debug_state(void* game) { return static_cast<WebGame*>(game)->state(); }
EMSCRIPTEN_KEEPALIVE int ragduel_debug_win(void* game) { return static_cast<WebGame*>(game)->winMatch() ? 1 : 0; }

}  // extern "C"

int main(int argc, char** argv) {
  CLI::App app{"Rag Duel in a browser page", "ragduel"};
  ragduel::LevelShortcut shortcut;
  ragduel::addLevelShortcutOptions(app, shortcut);
  app.allow_extras();  // addresses carry parameters of others too (?utm_source=...)
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    showNotice(CouldNotStart);
    return app.exit(e);
  }

  engine::registerEngineTypes();
  game::registerTypes();
  // Lives as long as the page: the browser calls its frames after main returns.
  auto* game = new WebGame();
  if (!game->start(shortcut)) {
    showNotice(CouldNotStart);
    return 1;
  }
  announceGame(game);
  emscripten_set_main_loop_arg([](void* g) { static_cast<WebGame*>(g)->frame(); }, game, 0, false);
  return 0;
}
