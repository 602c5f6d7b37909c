// SimulateMatches: the setups shared out to worker processes, not threads.
// Box2D counts its distance and time-of-impact iterations in a few global
// variables; threads stepping at once keep taking that cache line from each
// other (on 8 threads a match cost about 1.35 times the CPU it costs in 8
// processes). A forked worker writes its own copy. Each worker takes the next
// setup from a counter in shared memory and sends every result back, by
// index, as a line of JSON through its own pipe.

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/match_simulation.h"
#include "engine/assets/asset_database.h"

namespace game {

namespace {

nlohmann::json toJson(size_t index, const MatchResult& r) {
  nlohmann::json faults = nlohmann::json::array();
  for (const MatchFaultReport& f : r.faults) faults.push_back({static_cast<int>(f.fault), f.gameSeconds, f.detail});
  return {{"index", index},
          {"level", r.level},
          {"seed", r.seed},
          {"winner", r.winner ? nlohmann::json(static_cast<int>(*r.winner)) : nlohmann::json()},
          {"gameSeconds", r.gameSeconds},  // written so that it reads back to the same double
          {"rounds", r.rounds},
          {"knockouts", r.knockouts},
          {"faults", faults}};
}

MatchResult fromJson(const nlohmann::json& j) {
  MatchResult r;
  r.level = j.at("level").get<std::string>();
  r.seed = j.at("seed").get<std::uint32_t>();
  if (!j.at("winner").is_null()) r.winner = static_cast<Side>(j.at("winner").get<int>());
  r.gameSeconds = j.at("gameSeconds").get<double>();
  r.rounds = j.at("rounds").get<int>();
  r.knockouts = j.at("knockouts").get<std::array<int, KnockoutCauseCount>>();
  for (const nlohmann::json& f : j.at("faults")) {
    r.faults.push_back({static_cast<MatchFault>(f.at(0).get<int>()), f.at(1).get<double>(), f.at(2).get<std::string>()});
  }
  return r;
}

void writeAll(int fd, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // the parent is gone: nobody wants the rest
    at += static_cast<size_t>(wrote);
  }
}

// The whole life of a forked worker; it never returns into the caller's code.
[[noreturn]] void work(int out, std::atomic<size_t>& next, const std::filesystem::path& assetsDir,
                       const std::vector<MatchSetup>& setups) {
  try {
    engine::AssetDatabase assets(assetsDir);  // one per worker: it is not locked
    for (size_t i = next++; i < setups.size(); i = next++) {
      MatchResult result;
      try {
        result = SimulateMatch(assets, setups[i]);
      } catch (const std::exception& e) {
        // One broken level is reported with the rest rather than ending the run.
        result.level = LevelName(setups[i].level);
        result.seed = setups[i].seed;
        result.faults.push_back({MatchFault::NoStart, 0, e.what()});
      }
      writeAll(out, toJson(i, result).dump() + "\n");
    }
  } catch (const std::exception& e) {
    writeAll(out, nlohmann::json{{"error", e.what()}}.dump() + "\n");
    next = setups.size();
  }
  ::close(out);
  ::_exit(0);  // the caller's exit handlers and destructors belong to the caller
}

struct Worker {
  pid_t pid = -1;
  int in = -1;         // read end of its pipe, -1 once it has ended
  std::string unread;  // a line not yet complete
};

}  // namespace

std::vector<MatchResult> SimulateMatches(const std::filesystem::path& assetsDir, const std::vector<MatchSetup>& setups,
                                         int workers, const std::function<void(size_t done)>& progress) {
  std::vector<MatchResult> results(setups.size());
  static_assert(std::atomic<size_t>::is_always_lock_free, "the counter is shared between processes");
  void* shared = ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error(std::string("cannot share the match counter: ") + std::strerror(errno));
  auto* next = new (shared) std::atomic<size_t>(0);

  const size_t count = std::max<size_t>(1, std::min<size_t>(workers < 1 ? 1 : workers, setups.size()));
  std::vector<Worker> pool;
  std::string failure;
  for (size_t w = 0; w < count && failure.empty(); ++w) {
    int ends[2];
    if (::pipe(ends) != 0) {
      failure = std::string("cannot start a match worker: ") + std::strerror(errno);
      break;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ends[0]);
      for (const Worker& earlier : pool) ::close(earlier.in);
      work(ends[1], *next, assetsDir, setups);
    }
    ::close(ends[1]);
    if (pid < 0) {
      ::close(ends[0]);
      failure = std::string("cannot start a match worker: ") + std::strerror(errno);
      break;
    }
    pool.push_back({pid, ends[0], {}});
  }
  if (!failure.empty()) *next = setups.size();  // the workers already started stop after their match

  size_t done = 0;
  std::vector<bool> received(setups.size(), false);
  auto take = [&](const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || j.contains("error")) {
      if (failure.empty()) failure = j.is_discarded() ? "a match worker sent what is not a result" : j.at("error").get<std::string>();
      return;
    }
    const size_t index = j.at("index").get<size_t>();
    results.at(index) = fromJson(j);  // by index: the order never depends on the workers
    if (!received[index]) ++done;
    received[index] = true;
  };
  for (;;) {
    std::vector<pollfd> open;
    for (const Worker& w : pool) {
      if (w.in >= 0) open.push_back({w.in, POLLIN, 0});
    }
    if (open.empty()) break;
    if (::poll(open.data(), open.size(), 100) < 0 && errno != EINTR) break;
    for (Worker& w : pool) {
      if (w.in < 0) continue;
      pollfd* polled = nullptr;
      for (pollfd& p : open) polled = p.fd == w.in ? &p : polled;
      if (!polled || !(polled->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t got = ::read(w.in, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(w.in);
        w.in = -1;
        continue;
      }
      w.unread.append(buffer, static_cast<size_t>(got));
      for (size_t end; (end = w.unread.find('\n')) != std::string::npos;) {
        take(w.unread.substr(0, end));
        w.unread.erase(0, end + 1);
      }
    }
    if (progress) progress(done);
  }

  std::string ended;
  for (const Worker& w : pool) {
    if (w.in >= 0) ::close(w.in);
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && ended.empty()) ended = std::string("a match worker ended by ") + strsignal(WTERMSIG(status));
  }
  ::munmap(shared, sizeof(std::atomic<size_t>));
  if (!failure.empty()) throw std::runtime_error(failure);
  if (done < setups.size()) {
    throw std::runtime_error((ended.empty() ? std::string("a match worker ended early") : ended) + ": " +
                             std::to_string(setups.size() - done) + " of " + std::to_string(setups.size()) +
                             " matches have no result");
  }
  if (progress) progress(done);
  return results;
}

}  // namespace game
