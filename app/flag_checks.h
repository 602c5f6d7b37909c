#pragma once
// Checks of what the command line names, made before a command starts its
// run, so a bad flag is refused at once with the flag and the reason.

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace ragduel {

// A real number from `low` to `high` (above `low` only, when `lowIncluded` is
// false); NaN and the infinities are refused.
CLI::Validator realWithin(double low, double high, bool lowIncluded = true);

// One of `names`, written out in the refusal ("rhythm, hold").
CLI::Validator oneOf(const std::vector<std::string>& names);

// Why the content folder cannot serve, naming the flag; empty when it can.
std::string assetsFolderProblem(const std::filesystem::path& folder);

// Why `file` cannot be written, for the flag named; empty when it can. Makes
// its folder; leaves a file that was there as it was and none that was not.
std::string unwritableFile(const std::string& flag, const std::filesystem::path& file);

}  // namespace ragduel
