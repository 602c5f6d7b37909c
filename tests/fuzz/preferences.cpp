// The preferences file as the game reads it at start, then saved over once
// a value changed (which sets a damaged original aside first).

#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/storage/preferences.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Preferences prefs(fuzz_support::freshFile("prefs.json", data, size));
  prefs.setInt("Coins", prefs.getInt("Coins") + 1);
  try {
    prefs.save();
  } catch (const std::exception&) {
    // a failed save is reported to the caller, which retries later
  }
  return 0;
}
