#pragma once
// Reading and writing the game's files in the folder the players chose. A file is written
// atomically: a temporary file in the same folder is written, flushed and synced, then renamed
// over the old one, so that a crash, a full disk or a killed program never leaves half a file
// and never destroys the previous one.
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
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

// How a file's name may lead elsewhere. The folder can be one that others write to (/tmp),
// where a link planted under the game's file name would have the game overwrite whatever it
// points to.
enum class Links {
  // Followed only when the link belongs to the player or to the folder's owner, as the kernel's
  // protected links do in a shared folder: a player's own link to a saved game keeps working.
  protectedOnly,
  // Never followed: the file is the game's own and nobody has a reason to link it.
  never,
};
// The error of a name that is a link the rule does not follow.
inline constexpr int kRefusedLink = ELOOP;

// Reads at most `limit` bytes of the file at `path`. A folder or other non-file is unreadable,
// and so is a link the rule does not follow (error kRefusedLink).
FileRead readGameFile(const std::filesystem::path& path, std::size_t limit,
                      Links links = Links::protectedOnly);

// Replaces the file at `path` with `bytes`, or leaves it as it was. Returns 0 or the errno of
// the step that failed. A symbolic link the rule follows stays a link: the file it leads to is
// replaced; one it does not follow is left alone and the write fails with kRefusedLink.
int writeGameFile(const std::filesystem::path& path, std::string_view bytes,
                  Links links = Links::protectedOnly);

// The game's claim on its folder for as long as it lives (flock(2) on the folder itself, so no
// file is added to it): a second game started in the same folder sees that the first is still
// being played. Where the folder cannot be locked at all (a file system without locks, the
// browser's storage) the claim counts as held, and the game behaves as it does alone.
class FolderClaim {
 public:
  explicit FolderClaim(const std::filesystem::path& folder);
  ~FolderClaim();
  FolderClaim(const FolderClaim&) = delete;
  FolderClaim& operator=(const FolderClaim&) = delete;
  // False when another running game holds the folder.
  bool held() const { return held_; }
  // Tries once more, without waiting, to take a folder another game held; true when held.
  bool claimAgain();
  // Lets the folder go to the next game that claims it.
  void release();

 private:
  int fd_ = -1;
  bool held_ = true;
};

// An exclusive lock on the file at `path` (flock(2)) for as long as it lives, so that two games
// ending together in one folder take turns at reading, changing and writing it. The file is
// created empty when it is missing. Since a write replaces the file, the lock is taken on the
// file the name stands for once the lock is held. Where no lock can be had (a folder that
// cannot be written, a name that is a folder) nothing is held, and the reading and writing
// report what is wrong as they would without it.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes the temporary files that a write of one of `names` left in `folder` when the program
// was killed in the middle of it: only names of the form the writer gives them, and only those
// older than a minute, so that a write of another game running in the folder is left alone.
void removeStaleTemporaryFiles(const std::filesystem::path& folder,
                               std::initializer_list<std::string_view> names);

// The reason a file could not be written or read, in the game's words: "THE DISK IS FULL".
std::string diskProblem(int error, std::string_view fileName);
// The same for a file that is there but cannot be read: "VALDO.DAT IS A FOLDER".
std::string readProblem(int error, std::string_view fileName);

}  // namespace valdo
