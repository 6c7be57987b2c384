#pragma once
// Reading and writing the game's files in the folder the players chose. A file is written
// atomically: a temporary file in the same folder is written, flushed and synced, then renamed
// over the old one, so that a crash, a full disk or a killed program never leaves half a file
// and never destroys the previous one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace valdo {

struct FileRead {
  enum class Status { kRead, kMissing, kUnreadable };
  Status status = Status::kMissing;
  std::string bytes;     // at most the limit asked for
  bool tooLong = false;  // the file holds more than that
  int error = 0;         // errno when it could not be read
};

// Reads at most `limit` bytes of the file at `path`. A folder or other non-file is unreadable.
FileRead readGameFile(const std::filesystem::path& path, std::size_t limit);

// Replaces the file at `path` with `bytes`, or leaves it as it was. Returns 0 or the errno of
// the step that failed.
int writeGameFile(const std::filesystem::path& path, std::string_view bytes);

// The reason a file could not be written or read, in the game's words: "THE DISK IS FULL".
std::string diskProblem(int error, std::string_view fileName);
// The same for a file that is there but cannot be read: "VALDO.DAT IS A FOLDER".
std::string readProblem(int error, std::string_view fileName);

}  // namespace valdo
