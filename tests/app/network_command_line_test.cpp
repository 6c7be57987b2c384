// The command line of network play: where the host listens, and the links a client takes.
#include <gtest/gtest.h>

#include "net/join_client.h"
#include "support/command_line_args.h"

namespace valdo::test {
namespace {

TEST(NetworkCommandLine, TheHostListensOnTheLoopbackUnlessAnAddressIsNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* address;  // "" for an error
    int port;
  };
  // A bare number is a port on 127.0.0.1. With an address, the port follows the last colon and the
  // brackets are dropped, so [::1]:9 gives ::1 and 9. Port 0 is accepted, 65536 is one too many,
  // and --host excludes both --simulate and --join.
  const Case cases[] = {
      {{"--host", "8080"}, "127.0.0.1", 8080},
      {{"--host", "0.0.0.0:8080"}, "0.0.0.0", 8080},
      {{"--host", "[::1]:9"}, "::1", 9},
      {{"--host", "0"}, "127.0.0.1", 0},
      {{"--host", "65536"}, "", 0},
      {{"--host", "8080x"}, "", 0},
      {{"--host", ":80"}, "", 0},
      {{"--host-log", "f"}, "", 0},  // no host to log for
      {{"--host", "80", "--simulate", "1"}, "", 0},
      {{"--host", "80", "--join", "http://h:1/#watch=00"}, "", 0},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseArgs(c.args);
    const std::string shown = testing::PrintToString(c.args);
    // An empty address marks a row that must fail; its port is not looked at.
    if (*c.address == '\0') {
      EXPECT_EQ(line.action, CommandLine::Action::Error) << shown;
      continue;
    }
    ASSERT_EQ(line.action, CommandLine::Action::Play) << shown << line.error;
    EXPECT_TRUE(line.host.on) << shown;
    EXPECT_EQ(line.host.address, c.address) << shown;
    EXPECT_EQ(line.host.port, c.port) << shown;
  }
}

TEST(NetworkCommandLine, AJoinLinkNamesTheHostTheSeatAndTheWholeKey) {
  const std::string key = "00112233445566778899aabbccddeeff";
  struct Case {
    std::string url;
    bool ok;
    const char* host;
    const char* port;
    int seat;
  };
  // The key is 32 hex digits, and substr(1) leaves 31, which is refused. A watch link gives seat
  // 0, a missing port becomes 80, and seat 5 is out of range. Unlike --host, the link's host keeps
  // its brackets.
  const Case cases[] = {
      {"http://127.0.0.1:8080/#seat=2&key=" + key, true, "127.0.0.1", "8080", 2},
      {"http://game.example/#watch=" + key, true, "game.example", "80", 0},
      {"http://[::1]:9/#seat=4&key=" + key, true, "[::1]", "9", 4},
      {"http://h:1/#seat=5&key=" + key, false, "", "", 0},
      {"http://h:1/#seat=1&key=" + key.substr(1), false, "", "", 0},
      {"http://h:1/#seat=1", false, "", "", 0},
      {"http://h:x/#watch=" + key, false, "", "", 0},
      {"https://h/#watch=" + key, false, "", "", 0},
      {"h:1/#watch=" + key, false, "", "", 0},
  };
  for (const Case& c : cases) {
    net::JoinLink link;
    std::string error;
    EXPECT_EQ(net::parseJoinLink(c.url, link, error), c.ok) << c.url;
    // A refused link must come with a message; the link's fields are not checked then.
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    EXPECT_EQ(link.host, c.host) << c.url;
    EXPECT_EQ(link.port, c.port) << c.url;
    EXPECT_EQ(link.seat, c.seat) << c.url;
    EXPECT_EQ(net::toHex(link.secret), key) << c.url;
  }
  // The command line takes the link as it stands: x is no valid link, yet the action is Join. Only
  // parseJoinLink judges it.
  EXPECT_EQ(parseArgs({"--join", "x"}).action, CommandLine::Action::Join);
}

}  // namespace
}  // namespace valdo::test
