#include <CLI/CLI.hpp>

#include <iostream>

#include "app/commands.h"
#include "app/flag_checks.h"
#include "app/player_styles.h"
#include "engine/register_types.h"
#include "game/register_types.h"

int main(int argc, char** argv) {
  CLI::App app{"Rag Duel: one-touch ragdoll fighting", "ragduel"};
  app.set_version_flag("--version", std::string("ragduel ") + RAGDUEL_VERSION);

  ragduel::CommonOptions options;
  std::string assetsDir = RAGDUEL_ASSETS_DIR;
  app.add_option("--assets", assetsDir, "Folder of the game's content")->capture_default_str();
  app.add_option("--data-dir", options.dataDir,
                 "Folder for saves, preferences and the log (also RAGDUEL_DATA_DIR; screenshot: this flag only, "
                 "else a throwaway folder)");

  auto* check = app.add_subcommand("check-assets", "Check every asset and list every problem");
  ragduel::LevelShortcut playShortcut;
  auto* play = app.add_subcommand("play", "Open the game window (the default command)");
  ragduel::addLevelShortcutOptions(*play, playShortcut);
  play->fallthrough();
  ragduel::ScreenshotOptions shot;
  std::string size = "1280x720";
  std::string out;
  auto* screenshot = app.add_subcommand("screenshot", "Run a scene headless and write what the screen shows");
  screenshot->add_option("--scene", shot.scene, "Scene to load");
  ragduel::addLevelShortcutOptions(*screenshot, shot.shortcut);  // instead of --scene
  using Shot = ragduel::ScreenshotOptions;
  screenshot->add_option("--frames", shot.frames, "Frames to run before the picture")
      ->check(CLI::Range(1, Shot::MostFrames))
      ->capture_default_str();
  screenshot->add_option("--dt", shot.dt, "Seconds of real time per frame")
      ->check(ragduel::realWithin(Shot::LeastDt, Shot::MostDt))
      ->capture_default_str();
  const std::string sizes = std::to_string(Shot::LeastSide) + " to " + std::to_string(Shot::MostSide);
  screenshot->add_option("--size", size, "Picture size, WIDTHxHEIGHT, each " + sizes)->capture_default_str();
  screenshot->add_option("--out", out, "PNG file to write")->required();
  screenshot->add_option("--sheet", shot.sheet, "Pictures taken evenly over the run, tiled into one (a contact sheet)")
      ->check(CLI::Range(1, Shot::MostPictures));
  screenshot->add_option("--sheet-from", shot.sheetFrom, "Game seconds before the first picture of the sheet")
      ->check(ragduel::realWithin(0, Shot::MostFrames * Shot::MostDt));
  screenshot->add_flag("--real-clock", shot.realClock,
                       "Time --send, --touch and --drag by real seconds, which run on while the game's clock stands still (behind an ad)");
  std::vector<std::string> sends;
  screenshot->add_option("--send", sends,
                         "TIME:OBJECT:OPERATION[:NUMBER], a call by name once TIME seconds of game time passed; "
                         "OBJECT is a name or a path from a top object (Menus/MainMenu/SettingsButton:Click)");
  std::vector<std::string> touches, drags;
  screenshot->add_option("--touch", touches,
                         "TIME:X:Y[:SECONDS], a touch at pixel X,Y (y down) from TIME seconds of game time, "
                         "held SECONDS (0.1)");
  screenshot->add_option("--drag", drags,
                         "TIME:X1:Y1:X2:Y2:SECONDS, a touch from pixel X1,Y1 to X2,Y2 over SECONDS");
  screenshot->fallthrough();

  ragduel::SimulateOptions sim;
  auto* simulate = app.add_subcommand("simulate", "Play whole matches headless, computer against computer, and sum them up per level");
  simulate->add_option("--level", sim.levels, "A campaign level to play: classic:3, midboss:N, boss:N (repeatable)");
  simulate->add_option("--mode", sim.modes, "Every level of a list: classic, midboss or boss (repeatable)");
  simulate->add_flag("--all", sim.all, "Every level of every list");
  using Sim = ragduel::SimulateOptions;
  simulate->add_option("--matches", sim.matches,
                       "Matches per level; a run holds at most " + std::to_string(Sim::MostMatchesInARun))
      ->check(CLI::Range(1, Sim::MostMatches))
      ->capture_default_str();
  simulate->add_option("--seed", sim.seed, "Seed of a level's first match; match M plays SEED+M")->capture_default_str();
  simulate->add_option("--threads", sim.threads, "Matches played at once, each by a worker process of its own (0: one per core)")
      ->check(CLI::Range(0, Sim::MostThreads))
      ->capture_default_str();
  simulate->add_option("--player-difficulty", sim.playerDifficulty, "Difficulty of the computer playing the left side")
      ->check(ragduel::realWithin(0, Sim::MostDifficulty, false))
      ->capture_default_str();
  std::vector<std::string> styles;
  for (game::PlayerStyle style : game::PlayerStyles) styles.emplace_back(game::PlayerStyleName(style));
  simulate->add_option("--player-style", sim.playerStyles,
                       "Who plays the left side: the computer, or a player who holds the arrow towards the opponent, "
                       "walks in and out in a rhythm, or double-taps specials in reach (repeatable; default computer)")
      ->check(ragduel::oneOf(styles));
  simulate->add_option("--json", sim.json, "Write every match and the run's wall time to this JSON file");
  simulate->add_option("--report", sim.report, "Write the balance table to this markdown file, its chart beside it (.svg); every level unless some are chosen");
  simulate->fallthrough();

  auto* report = app.add_subcommand("report", "Sum up the local event log: events per name, levels started, won and lost");
  report->fallthrough();  // --data-dir may follow the command

  app.require_subcommand(0, 1);
  check->fallthrough();  // --assets and --data-dir may follow the command too

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version end well; a bad flag exits 2, as the commands' own checks do.
    return app.exit(e) == 0 ? 0 : 2;
  }
  options.assetsDir = assetsDir;
  // Every command but the report reads the content; without it there is nothing to show.
  // A folder named on the command line is checked for the report too.
  if (!report->parsed() || app.get_option("--assets")->count() > 0) {
    if (const std::string problem = ragduel::assetsFolderProblem(options.assetsDir); !problem.empty()) {
      std::cerr << problem << '\n';
      return 2;
    }
  }
  engine::registerEngineTypes();
  game::registerTypes();
  if (check->parsed()) return ragduel::checkAssets(options);
  if (simulate->parsed()) return ragduel::simulate(options, sim);
  if (report->parsed()) return ragduel::report(options);
  if (screenshot->parsed()) {
    if (shot.scene.empty() == shot.shortcut.level.empty()) {
      std::cerr << "screenshot wants --scene NAME or --level MODE:N\n";
      return 2;
    }
    if (!Shot::parseSize(size, shot.width, shot.height)) {
      std::cerr << "--size wants WIDTHxHEIGHT, each " << sizes << ", for example 1280x720\n";
      return 2;
    }
    shot.out = out;
    for (const std::string& text : sends) {
      ragduel::TimedMessage message;
      if (!ragduel::TimedMessage::parse(text, message)) {
        std::cerr << "--send wants TIME:OBJECT:OPERATION[:NUMBER], for example 1.5:Fighter:Knockout or 0.5:Left:Move:1\n";
        return 2;
      }
      shot.messages.push_back(message);
    }
    const auto addTouches = [&shot](const std::vector<std::string>& texts,
                                    bool (*parse)(const std::string&, ragduel::ScriptedTouch&), const char* usage) {
      for (const std::string& text : texts) {
        ragduel::ScriptedTouch touch;
        if (!parse(text, touch)) {
          std::cerr << usage;
          return false;
        }
        shot.touches.push_back(touch);
      }
      return true;
    };
    if (!addTouches(touches, ragduel::ScriptedTouch::parseTouch,
                    "--touch wants TIME:X:Y[:SECONDS], for example 1.5:640:360 or 1.5:640:360:2\n") ||
        !addTouches(drags, ragduel::ScriptedTouch::parseDrag,
                    "--drag wants TIME:X1:Y1:X2:Y2:SECONDS, for example 1:100:360:900:360:0.5\n")) {
      return 2;
    }
    return ragduel::screenshot(options, shot);
  }
  return ragduel::play(options, playShortcut);
}
