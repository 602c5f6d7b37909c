/*
 * Finds the data folder with the same names as the play command, so it reads that command's log,
 * and prints a summary; a folder that cannot be resolved returns 1.
 */
#include <exception>
#include <iostream>

#include "app/commands.h"
#include "engine/storage/data_dir.h"
#include "game/ads/event_report.h"

namespace ragduel {

int report(const CommonOptions& options) {
  std::filesystem::path dataDir;
  try {
    dataDir = engine::resolveDataDir(options.dataDir, "RAGDUEL_DATA_DIR", "RagDuelStudio", "RagDuel");
  } catch (const std::exception& e) {
    std::cerr << "no data folder: " << e.what() << "\n";
    return 1;
  }
  std::cout << game::formatEventSummary(game::summarizeEventLog(dataDir));
  return 0;
}

}  // namespace ragduel
