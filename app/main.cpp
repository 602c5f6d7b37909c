#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "game/register_types.h"

int main(int argc, char** argv) {
  CLI::App app{"Rag Duel: one-touch ragdoll fighting", "ragduel"};
  app.set_version_flag("--version", std::string("ragduel ") + RAGDUEL_VERSION);

  ragduel::CommonOptions options;
  std::string assetsDir = RAGDUEL_ASSETS_DIR;
  app.add_option("--assets", assetsDir, "Folder of the game's content")->capture_default_str();
  app.add_option("--data-dir", options.dataDir,
                 "Folder for saves, preferences and the log (also RAGDUEL_DATA_DIR)");

  auto* check = app.add_subcommand("check-assets", "Check every asset and list every problem");
  app.require_subcommand(0, 1);
  check->fallthrough();  // --assets and --data-dir may follow the command too

  CLI11_PARSE(app, argc, argv);
  options.assetsDir = assetsDir;
  game::registerTypes();
  if (check->parsed()) return ragduel::checkAssets(options);
  return ragduel::play(options);
}
