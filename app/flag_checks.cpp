#include "app/flag_checks.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace ragduel {

CLI::Validator realWithin(double low, double high, bool lowIncluded) {
  std::ostringstream written;
  written << (lowIncluded ? "[" : "(") << low << ", " << high << "]";
  const std::string range = written.str();
  return CLI::Validator(
      [low, high, lowIncluded, range](std::string& input) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(input, value)) return input + " is not a number";
        const bool above = lowIncluded ? value >= low : value > low;
        if (!std::isfinite(value) || !above || value > high) return input + " is not in " + range;
        return {};
      },
      "FLOAT in " + range);
}

CLI::Validator oneOf(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  return CLI::Validator(
      [names, listed](std::string& input) -> std::string {
        for (const std::string& name : names) {
          if (input == name) return {};
        }
        return input + " is not one of " + listed;
      },
      "one of " + listed);
}

std::string assetsFolderProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return "--assets: no folder " + folder.string();
  if (!std::filesystem::is_directory(folder, ec)) return "--assets: " + folder.string() + " is not a folder";
  // The first file will do: the command's own database reads the whole tree.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) return {};
  }
  return "--assets: the folder " + folder.string() + " holds no assets";
}

std::string unwritableFile(const std::string& flag, const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return flag + ": cannot make the folder " + file.parent_path().string() + ": " + ec.message();
  if (std::filesystem::is_directory(file, ec)) return flag + ": " + file.string() + " is a folder";
  const bool existed = std::filesystem::exists(file, ec);
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::app);  // app: what is there stays
  if (!out) return flag + ": cannot write " + file.string() + (errno ? std::string(": ") + std::strerror(errno) : "");
  out.close();
  if (!existed) std::filesystem::remove(file, ec);
  return {};
}

}  // namespace ragduel
