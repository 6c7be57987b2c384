#include "files/game_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

namespace valdo {

namespace {

// Closes the descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the error a close can bring (a delayed write failure).
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The new file keeps the permissions of the one it replaces; a first file gets the usual ones.
mode_t modeFor(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0644;
}

// The rename is only durable once the folder itself is synced. Failing to sync the folder
// loses nothing that was there before, so it is not reported.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Whether the link at `link` may be followed: it belongs to the player, or to the owner of the
// folder it stands in (who could have put anything there anyway).
bool followable(const std::filesystem::path& link) {
  struct stat st {};
  if (::lstat(link.c_str(), &st) != 0) return false;
  if (st.st_uid == ::geteuid()) return true;
  const std::filesystem::path folder = link.has_parent_path() ? link.parent_path() : ".";
  struct stat dir {};
  return ::stat(folder.c_str(), &dir) == 0 && dir.st_uid == st.st_uid;
}

// The file that `path` stands for under the rule: the end of its chain of symbolic links, or
// `path` itself; nothing when the chain holds a link the rule does not follow. A chain that
// loops or runs too long is left to the kernel, which then refuses it.
std::optional<std::filesystem::path> fileFor(const std::filesystem::path& path, Links links) {
  std::filesystem::path target = path;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
      return target;
    }
    if (links == Links::never || !followable(target)) return std::nullopt;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return path;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return path;
}

constexpr std::string_view kTempSuffix = ".XXXXXX";

std::string temporaryName(const std::filesystem::path& path) {
  return "." + path.filename().string() + std::string(kTempSuffix);
}

}  // namespace

FileRead readGameFile(const std::filesystem::path& name, std::size_t limit, Links links) {
  FileRead result;
  const auto path = fileFor(name, links);
  if (!path) {
    result.error = kRefusedLink;
    result.status = FileRead::Status::kUnreadable;
    return result;
  }
  // The end of the chain is opened as it is: should a link have been put there since, the
  // open fails instead of following it.
  Descriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (file.get() < 0) {
    result.error = errno;
    result.status = (errno == ENOENT || errno == ENOTDIR) ? FileRead::Status::kMissing
                                                          : FileRead::Status::kUnreadable;
    return result;
  }
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) {
    result.error = errno;
    result.status = FileRead::Status::kUnreadable;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    // A folder, a device or a pipe of that name: nothing the game wrote.
    result.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    result.status = FileRead::Status::kUnreadable;
    return result;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.status = FileRead::Status::kUnreadable;
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    const std::size_t room = limit - result.bytes.size();
    if (static_cast<std::size_t>(n) > room) {
      result.bytes.append(buffer, room);
      result.tooLong = true;
      break;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  result.status = FileRead::Status::kRead;
  return result;
}

int writeGameFile(const std::filesystem::path& linkOrFile, std::string_view bytes, Links links) {
  const auto target = fileFor(linkOrFile, links);
  if (!target) return kRefusedLink;
  const std::filesystem::path& path = *target;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The temporary file sits beside the target, so that the rename never crosses a disk.
  std::string temp = (folder / temporaryName(path)).string();
  Descriptor file(::mkostemp(temp.data(), O_CLOEXEC));
  if (file.get() < 0) return errno;
  int error = 0;
  if (::fchmod(file.get(), modeFor(path)) != 0) error = errno;
  if (error == 0) error = writeAll(file.get(), bytes);
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  const int closeError = file.close();
  if (error == 0) error = closeError;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  syncFolder(folder);
  return 0;
}

FileLock::FileLock(const std::filesystem::path& name) {
  // A link the rule does not follow is not opened (nor created through) for the lock either.
  const auto target = fileFor(name, Links::protectedOnly);
  if (!target) return;
  const std::filesystem::path& path = *target;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The chain was checked above: a link put at its end since is refused, not followed.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != ELOOP) {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    }
    if (fd < 0) return;
    int locked = -1;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    struct stat held {};
    struct stat named {};
    if (locked != 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      ::close(fd);
      return;
    }
    // Another game may have replaced the file while this one waited: lock the new one.
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderClaim::FolderClaim(const std::filesystem::path& folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int locked = -1;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) held_ = false;
}

bool FolderClaim::claimAgain() {
  if (held_) return true;
  int locked = -1;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  held_ = locked == 0;
  return held_;
}

void FolderClaim::release() {
  if (fd_ >= 0 && held_) ::flock(fd_, LOCK_UN);
  held_ = false;
}

FolderClaim::~FolderClaim() {
  if (fd_ >= 0) ::close(fd_);
}

void removeStaleTemporaryFiles(const std::filesystem::path& folder,
                               std::initializer_list<std::string_view> names) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return;
  const auto minuteAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    bool ours = false;
    for (std::string_view target : names) {
      const std::string pattern = temporaryName(target);
      const std::size_t stem = pattern.size() - kTempSuffix.size() + 1;  // up to the dot
      if (name.size() != pattern.size() || name.compare(0, stem, pattern, 0, stem) != 0) continue;
      // mkostemp fills the six places with letters and digits.
      ours = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
      if (ours) break;
    }
    if (!ours) continue;
    std::error_code statError;
    if (!entry.is_regular_file(statError) || statError) continue;
    const auto written = entry.last_write_time(statError);
    if (statError || written > minuteAgo) continue;
    std::filesystem::remove(entry.path(), statError);
  }
}

std::string diskProblem(int error, std::string_view fileName) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "THE DISK IS FULL";
    case EROFS:
    case EACCES:
    case EPERM:
      return "THE DISK IS WRITE PROTECTED";
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
      return std::string(fileName) + " IS A FOLDER";
    case ENOENT:
    case ENOTDIR:
      return "THE FOLDER ISN'T THERE";
    case kRefusedLink:
      return std::string(fileName) + " IS A LINK";
    default:
      return "DISK ERROR";
  }
}

std::string readProblem(int error, std::string_view fileName) {
  switch (error) {
    case EISDIR:
      return std::string(fileName) + " IS A FOLDER";
    case EACCES:
    case EPERM:
      return std::string(fileName) + " IS LOCKED";
    case EINVAL:
      return std::string(fileName) + " IS NOT A FILE";
    case kRefusedLink:
      return std::string(fileName) + " IS A LINK";
    default:
      return "DISK ERROR";
  }
}

}  // namespace valdo
