#pragma once
// Problems of one kind are logged once, with how many there were: a file with
// a million unknown ids makes one line, not a million.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ProblemTally {
public:
  // Counts `message` under `kind`; digits in `kind` do not tell kinds apart
  // (`items[3]` and `items[40]` are one kind). The first message of a kind is kept.
  void add(std::string_view kind, std::string message);
  // One error per kind, in the order they were first met: its first message,
  // and how many more there were.
  void logErrors() const;

private:
  struct Kind {
    std::string first;
    std::size_t count;
  };
  std::vector<Kind> kinds_;
  std::unordered_map<std::string, std::size_t> indexByKind_;
};

}  // namespace engine
