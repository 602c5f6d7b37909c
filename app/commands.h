#pragma once
// The commands of the ragduel executable.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window_loop.h"

namespace CLI {
class App;
}
namespace engine {
class World;
}

namespace ragduel {

struct CommonOptions {
  std::filesystem::path assetsDir;
  std::string dataDir;  // empty: the environment variable, then the system's per-app folder
};

// A campaign level to start straight into, without the menus.
struct LevelShortcut {
  std::string level;  // "classic:3", "midboss:N", "boss:N"; empty for none
  int background = -1;  // the gameplay background 0-5; -1: the level's chapter
  int throwing = 0;     // the player's throwing weapon: 0 none, 1 shuriken, 2 knife
};

// The scene a level shortcut starts in.
inline constexpr const char* LevelScene = "Fight";

// Loads the level scene and asks for the level; false, reported, when it cannot.
bool startLevelShortcut(engine::World& world, const LevelShortcut& shortcut);

// The game's first scene, or straight into the shortcut's level when it names one.
bool startGame(engine::World& world, const LevelShortcut& shortcut);

// The game's window: the world, then the interface drawn above it.
engine::WindowOptions gameWindow();

// --level, --background and --throwing on a command.
void addLevelShortcutOptions(CLI::App& command, LevelShortcut& shortcut);

// Opens the game window on the first scene, or straight into a level; returns
// the exit status.
int play(const CommonOptions& options, const LevelShortcut& shortcut);

// A call by name at a moment of a run: "1.5:Fighter:Knockout" sends the
// operation Knockout to the object named Fighter once 1.5 s of game time have
// passed; "0.5:Left:Move:1" passes the number 1 along. Times are finite and
// not negative, numbers finite.
struct TimedMessage {
  double time = 0;
  std::string object;
  std::string operation;
  std::optional<float> argument;
  static bool parse(const std::string& text, TimedMessage& out);
};

// A touch of a headless run, in pixels of the picture (y down): "1:640:360"
// touches (640, 360) from 1 s of game time for 0.1 s ("1:640:360:2" for 2 s);
// a drag "1:100:360:900:360:0.5" moves from its start to its end over 0.5 s.
// Every number is finite; times and seconds are not negative.
struct ScriptedTouch {
  double time = 0;
  float fromX = 0, fromY = 0, toX = 0, toY = 0;
  double seconds = 0.1;
  static bool parseTouch(const std::string& text, ScriptedTouch& out);
  static bool parseDrag(const std::string& text, ScriptedTouch& out);
};

struct ScreenshotOptions {
  static constexpr int MostFrames = 100000;
  static constexpr double LeastDt = 0.0001, MostDt = 1;  // seconds a frame
  static constexpr int LeastSide = 16, MostSide = 4096;  // pixels of the picture
  static constexpr int MostPictures = 32;  // of a sheet, all held until it is written

  std::string scene;
  LevelShortcut shortcut;
  std::vector<TimedMessage> messages;
  std::vector<ScriptedTouch> touches;
  int frames = 1;
  double dt = 1.0 / 60.0;
  int width = 1280;
  int height = 720;
  std::filesystem::path out;
  int sheet = 1;  // pictures taken evenly over the run, tiled four to a row at half size
  double sheetFrom = 0;  // game seconds before the first picture of a sheet
  bool realClock = false;  // sends and touches timed by real seconds, which run on behind an ad

  // "1280x720", each side from LeastSide to MostSide.
  static bool parseSize(const std::string& text, int& width, int& height);
};

// Runs a scene headless for some frames and writes what the screen shows; the
// save, the preferences and the event log live in the --data-dir folder when
// one is given, else in a throwaway one.
int screenshot(const CommonOptions& options, const ScreenshotOptions& shot);

// Loads every asset and lists every problem; 1 when there is any.
int checkAssets(const CommonOptions& options);

// Sums up the local event log of the data folder (`ragduel report`).
int report(const CommonOptions& options);

// Whole matches played headless, summed up per level (`ragduel simulate`).
struct SimulateOptions {
  static constexpr int MostMatches = 10000;  // per level
  static constexpr std::size_t MostMatchesInARun = 1000000;  // every match is set up before the run
  static constexpr int MostThreads = 256;
  static constexpr float MostDifficulty = 100;

  std::vector<std::string> levels;  // "classic:3", ...
  std::vector<std::string> modes;   // every level of these lists
  bool all = false;
  int matches = 20;  // per level
  unsigned seed = 1;  // match m of a level plays seed + m
  int threads = 0;    // 0: one per core
  float playerDifficulty = 1.0f;  // a typical new player's
  std::vector<std::string> playerStyles;  // who plays the left side; none: the computer
  std::string json;
  std::string report;  // markdown, with its chart as an SVG beside it
};

// Plays the matches and reports; 1 when any match had a fault.
int simulate(const CommonOptions& options, const SimulateOptions& sim);

}  // namespace ragduel
