#pragma once
// The host's log (--host-log FILE): one line for each connection refused or dropped, and for
// each player who joins or leaves, so the host can see who tried what. Lines come from the
// network thread and the game thread alike.
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace valdo::net {

class HostLog {
 public:
  // No file: the lines go nowhere.
  HostLog() = default;
  // Appends to `path`; throws std::runtime_error when it cannot be opened.
  explicit HostLog(const std::string& path);
  ~HostLog();
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

  void line(std::string_view text);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace valdo::net
