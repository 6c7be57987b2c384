#include "net/host_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace valdo::net {

HostLog::HostLog(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
  if (file_ == nullptr) {
    throw std::runtime_error("--host-log: cannot open " + path + ": " + std::strerror(errno));
  }
}

HostLog::~HostLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void HostLog::line(std::string_view text) {
  if (file_ == nullptr) return;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  const std::lock_guard lock(mutex_);
  std::fprintf(file_, "%s %.*s\n", stamp, static_cast<int>(text.size()), text.data());
  // Each line at once: the log is read while the game goes on, and after a crash.
  std::fflush(file_);
}

}  // namespace valdo::net
