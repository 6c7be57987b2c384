/*
 * Turns the secrets of a game into a file of links and back again. loadOrCreateInvitations reads
 * the old file through parse, draws fresh secrets when a link is missing from it, and writes the
 * file out with fileText before it returns. What fileText writes and what parse looks for must
 * stay in step: with a changed prefix or marker, a host that starts again would draw new secrets.
 * seatOf tells from a secret which link it belongs to.
 */
#include "net/invitations.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace valdo::net {
namespace {

std::string pathIn(const std::string& dir, std::string_view name) {
  return (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
}

// getrandom may give fewer bytes than asked for, or be interrupted by a signal, so the loop goes
// on from `got` until the whole secret is filled.
void fillRandom(Secret& secret) {
  std::size_t got = 0;
  while (got < secret.size()) {
    const ssize_t n = ::getrandom(secret.data() + got, secret.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("no random source for the invitations: ") +
                               std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
}

// The hex digits after `marker` up to the end of the line or the next '&'.
bool secretAfter(std::string_view line, std::string_view marker, Secret& secret) {
  const std::size_t at = line.find(marker);
  if (at == std::string_view::npos) return false;
  std::string_view hex = line.substr(at + marker.size());
  // With no '&' or blank after the digits, find_first_of gives npos and substr keeps the rest of
  // the line. The '\r' lets a file with CRLF line ends be read.
  hex = hex.substr(0, hex.find_first_of("& \r"));
  return fromHex(hex, secret);
}

}  // namespace

Invitations Invitations::fresh() {
  Invitations inv;
  for (Secret& s : inv.secrets) fillRandom(s);
  return inv;
}

bool Invitations::parse(std::string_view text, Invitations& out) {
  std::array<bool, kSeats + 1> found{};
  Invitations inv;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    int seat = -1;
    if (line.rfind("watch ", 0) == 0 && secretAfter(line, "#watch=", inv.secrets[0])) seat = 0;
    if (line.rfind("seat ", 0) == 0 && line.size() > 5 && line[5] >= '1' && line[5] <= '4') {
      seat = line[5] - '0';
      if (!secretAfter(line, "&key=", inv.secrets[seat])) seat = -1;
    }
    if (seat >= 0) found[seat] = true;
  }
  for (const bool f : found) {
    if (!f) return false;
  }
  // Set only when every link was found, so a failed parse leaves the caller's value as it was.
  out = inv;
  return true;
}

std::string Invitations::link(std::string_view base, int seat) const {
  std::string out(base);
  // The secret stands after the '#': a browser does not send that part with its page request.
  if (seat == 0) return out + "/#watch=" + toHex(secrets[0]);
  return out + "/#seat=" + std::to_string(seat) + "&key=" + toHex(secrets[seat]);
}

std::string Invitations::fileText(std::string_view base) const {
  std::string out =
      "# The links of this game: give each player the link of a seat, keep the rest to "
      "yourself.\n";
  for (int seat = 1; seat <= kSeats; ++seat) {
    out += "seat " + std::to_string(seat) + " " + link(base, seat) + "\n";
  }
  out += "watch " + link(base, 0) + "\n";
  return out;
}

int Invitations::seatOf(const Secret& secret) const {
  int seat = -1;
  for (int i = 0; i <= kSeats; ++i) {
    if (sameSecret(secrets[i], secret)) seat = i;
  }
  return seat;
}

Invitations loadOrCreateInvitations(const std::string& dir, std::string_view base) {
  const std::string path = pathIn(dir, kInvitationsFile);
  Invitations inv;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  if (!in.is_open() || !Invitations::parse(text.str(), inv)) inv = Invitations::fresh();
  // Written anew each time, since the address may have changed; through a temporary file so
  // that a crash halfway never loses the secrets of a game going on.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  const std::string body = inv.fileText(base);
  bool ok = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
  // fsync and close stand before `&& ok` so that both run even after a failed write. The data is
  // on the disk before the rename gives it the real name.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot write " + path);
  }
  return inv;
}

void removeInvitations(const std::string& dir) {
  std::remove(pathIn(dir, kInvitationsFile).c_str());
}

}  // namespace valdo::net
