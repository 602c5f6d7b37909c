// An authored JSON file as check-assets reads it: the input is "fuzz.json"
// in a content folder whose other entries lead to the shipped content, so
// its references can reach real items, templates and pictures.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/register_types.h"
#include "game/control/ai/state_machine_check.h"
#include "game/register_types.h"
#include "game/ui/option_names_check.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

const std::filesystem::path& contentFolder() {
  static const std::filesystem::path content = [] {
    engine::registerEngineTypes();
    game::registerTypes();
    const std::filesystem::path made = fuzz_support::folder() / "content";
    std::filesystem::create_directory(made);
    for (const auto& entry : std::filesystem::directory_iterator(RAGDUEL_ASSETS_DIR)) {
      std::filesystem::create_symlink(entry.path(), made / entry.path().filename());
    }
    return made;
  }();
  return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& content = contentFolder();
  std::ofstream(content / "fuzz.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::AssetDatabase assets(content);
  assets.checkAll();
  game::checkStateMachines(assets);
  game::checkOptionNames(assets);
  return 0;
}
