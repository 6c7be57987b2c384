#include "files/game_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

}  // namespace

FileRead readGameFile(const std::filesystem::path& path, std::size_t limit) {
  FileRead result;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

int writeGameFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The temporary file sits beside the target, so that the rename never crosses a disk.
  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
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
    default:
      return "DISK ERROR";
  }
}

}  // namespace valdo
