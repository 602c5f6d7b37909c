// The diagnostic log: levels, the log file and captures.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "tests/engine/temp_folder.h"

namespace {

TEST(Log, LinesBelowTheLevelSkipTheFileButCapturesSeeAll) {
  const testing_support::TempFolder folder{"ragduel-log-"};
  const auto file = folder.path() / "log.txt";
  engine::log::setStderr(false);
  engine::log::setFile(file);
  engine::log::setMinLevel(engine::LogLevel::Warning);
  {
    engine::LogCapture capture;
    engine::log::info("quiet ", 1);
    engine::log::warn("loud ", 2, " and ", 2.5);
    engine::log::error("broken");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"info: quiet 1", "warning: loud 2 and 2.5", "error: broken"}));
  }
  engine::log::setFile({});
  engine::log::setMinLevel(engine::LogLevel::Info);
  engine::log::setStderr(true);

  std::stringstream written;
  written << std::ifstream(file).rdbuf();
  EXPECT_EQ(written.str(), "warning: loud 2 and 2.5\nerror: broken\n");
}

}  // namespace
