// The event log as `ragduel report` reads and sums it up.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/ads/event_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  game::EventSummary summary;
  game::addEventLines(in, "events.log", summary);
  game::formatEventSummary(summary);
  return 0;
}
