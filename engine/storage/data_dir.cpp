/*
 * Picks the folder for writable files from three sources in order of precedence and makes sure it
 * exists. SDL is asked only when neither override gives a value, so its failure cannot stop a run
 * that names a folder.
 */
#include "engine/storage/data_dir.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path sdlPrefPath(const char* organisation, const char* application) {
  char* raw = SDL_GetPrefPath(organisation, application);
  if (!raw) throw std::runtime_error(std::string("no user data directory: ") + SDL_GetError());
  // SDL hands back UTF-8 on every platform.
  fs::path path(std::u8string(reinterpret_cast<const char8_t*>(raw)));
  SDL_free(raw);
  // SDL ends it with a separator; drop it so filename() names the directory.
  return path.has_filename() ? path : path.parent_path();
}

}  // namespace

fs::path resolveDataDir(const std::string& commandLineOverride, const char* environmentVariable,
                        const char* organisation, const char* application) {
  // getenv must not be given a null name. A variable set to an empty string is passed over below
  // like an unset one.
  const char* fromEnvironment = environmentVariable ? std::getenv(environmentVariable) : nullptr;
  fs::path dir;
  if (!commandLineOverride.empty()) {
    dir = commandLineOverride;
  } else if (fromEnvironment && *fromEnvironment) {
    dir = fromEnvironment;
  } else {
    dir = sdlPrefPath(organisation, application);
  }

  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false for a folder already there, so the error code is what
  // tells failure.
  if (ec) throw std::runtime_error("cannot create data directory " + dir.string() + ": " + ec.message());
  return dir;
}

}  // namespace engine
