#pragma once
// Reading one JSON object of the recipes: each value with its type and range
// checked, and keys nobody read refused, so a typo is not silently ignored.
// Every error names the file and the place.

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>

namespace synth {

using Json = nlohmann::json;

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A number as an error message shows it: 22050, 0.05.
std::string shown(double value);

class Fields {
public:
  // `where`: the file and the place, as errors print them.
  Fields(const Json& object, std::string where);

  void describeAs(std::string where) { where_ = std::move(where); }
  const std::string& where() const { return where_; }
  [[noreturn]] void fail(const std::string& what) const;

  bool has(const char* key) const { return object_.contains(key); }
  const Json& get(const char* key);
  const Json& array(const char* key);  // non-empty
  std::string text(const char* key);
  double number(const char* key, double low, double high);
  double number(const char* key, double low, double high, double fallback);
  int whole(const char* key, int low, int high);
  int whole(const char* key, int low, int high, int fallback);

  // Call once everything is read.
  void refuseUnread() const;

private:
  const Json& object_;
  std::string where_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace synth
