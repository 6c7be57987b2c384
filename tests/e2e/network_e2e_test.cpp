// A hosted game on 127.0.0.1: the host in one tmux pane, each joining player in a pane of its
// own running valdo --join. Every screen shows the host's picture cell for cell; a key counts
// only from the holder of the seat the game waits on; a client that drops comes back to its
// seat, and a host that is killed goes on from its automatic save with the same links.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/game_driver.h"
#include "net/beast.h"
#include "net/join_client.h"
#include "net/protocol.h"

namespace valdo::e2e {
namespace {

// The link of `seat` ("seat 2", "watch") in the invitations file the host keeps.
std::string linkFrom(const std::string& file, const std::string& seat) {
  std::istringstream in(readFile(file));
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(seat + " ")) return line.substr(seat.size() + 1);
  }
  return {};
}

// The first cell of the 80 x 25 picture where two screens differ, "" when none does.
std::string firstDifference(const CapturedScreen& a, const CapturedScreen& b) {
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const ScreenCell& x = a.cell(r, c);
      const ScreenCell& y = b.cell(r, c);
      // A blank shows no foreground: how a terminal got there (erased, or written over)
      // leaves it any colour.
      const bool blank = x.ch == " " && y.ch == " " && !x.reverse && !y.reverse;
      if (x.ch != y.ch || x.bg != y.bg || x.reverse != y.reverse ||
          (!blank && (x.fg != y.fg || x.bold != y.bold || x.blink != y.blink))) {
        const auto look = [](const ScreenCell& l) {
          return "'" + l.ch + "' " + std::to_string(l.fg) + "/" + std::to_string(l.bg) +
                 (l.bold ? " bold" : "") + (l.blink ? " blink" : "") + (l.reverse ? " rev" : "");
        };
        return "row " + std::to_string(r) + " col " + std::to_string(c) + ": " + look(x) +
               " against " + look(y);
      }
    }
  }
  return {};
}

bool sameCells(const CapturedScreen& a, const CapturedScreen& b) {
  return firstDifference(a, b).empty();
}

class HostedGame : public testing::Test {
 protected:
  void SetUp() override {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }

  // The host on a free port of 127.0.0.1 (or on `port`), in a pane with a row for the status.
  void startHost(int port = 0) {
    host = std::make_unique<TmuxPane>(valdoCommand({}, dir.file(""),
                                                   {"--host", "127.0.0.1:" + std::to_string(port),
                                                    "--host-log", dir.file("host.log")}),
                                      dir, 80, 26);
    host->waitForText("Press Enter to start the game...");
    host->keys({"Enter"});
  }
  std::string link(const std::string& seat) { return linkFrom(dir.file("VALDO.NET"), seat); }
  std::unique_ptr<TmuxPane> join(const std::string& seat) {
    return std::make_unique<TmuxPane>(
        std::vector<std::string>{"env", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                 VALDO_BINARY, "--sound", "off", "--join", link(seat)},
        dir, 80, 26);
  }

  // Every pane shows what the host's shows, once the changes have travelled.
  void expectSameScreens(const std::vector<TmuxPane*>& clients) {
    const CapturedScreen want =
        host->waitUntil([](const CapturedScreen&) { return true; }, "a steady host screen");
    for (TmuxPane* client : clients) {
      try {
        client->waitUntil([&](const CapturedScreen& s) { return sameCells(s, want); },
                          "the host's screen, cell for cell");
      } catch (const WaitTimedOut& e) {
        FAIL() << e.what() << "\nfirst difference: " << firstDifference(client->capture(), want);
      }
    }
  }

  // A key from `who` that must change nothing: the screens stay as they are.
  void expectRefused(TmuxPane& who, std::string_view key, const std::vector<TmuxPane*>& clients) {
    const CapturedScreen before = host->capture();
    who.keys({key});
    // Long enough for a key to travel, be judged and its picture come back: a refused key
    // leaves the host's screen as it was, and the log holds no move.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(sameCells(host->capture(), before)) << host->capture().dump();
    expectSameScreens(clients);
  }

  ScratchDir dir;
  std::unique_ptr<TmuxPane> host;
};

// The idle loop: the game screen waits for the listed seat's command.
CapturedScreen waitForIdle(TmuxPane& pane) {
  return pane.waitUntil(
      [](const CapturedScreen& s) {
        const std::string area = messageArea(s);
        return s.text(25, 1, static_cast<int>(kMenuLine.size())) == kMenuLine &&
               area.find(std::string(kEndOfTurn)) == std::string::npos &&
               area.find("...") == std::string::npos;
      },
      "the idle loop");
}

// Until the end-of-turn prompt: the questions of the move answered by `pane`, that seat's own.
void finishTurn(TmuxPane& pane) {
  // The questions a move may ask on its way, each answered once: buy, and leave jail.
  std::array<bool, 3> answered{};
  const std::array<std::string_view, 3> questions = {
      "DO YOU WANT TO BUY IT...", "DO YOU WISH TO PAY THE $50 FINE", "DO YOU WISH TO USE YOUR"};
  pane.waitUntil(
      [&](const CapturedScreen& s) {
        const std::string area = messageArea(s);
        for (std::size_t i = 0; i < questions.size(); ++i) {
          if (!answered[i] && area.find(questions[i]) != std::string::npos) {
            pane.keys({"y"});
            answered[i] = true;
            return false;
          }
        }
        return area.find(std::string(kEndOfTurn)) != std::string::npos ||
               area.find("DO YOU WANT TO PAY $200..") != std::string::npos ||
               area.find("PASSING GO") != std::string::npos;
      },
      "the end of the move");
  finishMove(pane);
}

TEST_F(HostedGame, EachSeatPlaysFromItsOwnTerminalAndEveryKeyOutOfTurnIsRefused) {
  startHost();
  // The players join while the host sets the game up: setup is the host's alone.
  auto ann = join("seat 1");
  auto bob = join("seat 2");
  const std::vector<TmuxPane*> clients = {ann.get(), bob.get()};
  host->waitForTextAt(1, 34, "VALDORIN IV");
  expectRefused(*ann, "Enter", clients);
  passHelpScreens(*host);
  setUpNewGame(*host, {"ANN", "BOB"}, false, false);
  host->waitForTextAt(26, 1, "SEAT 1 TO PLAY");
  ann->waitForTextAt(26, 1, "SEAT 1 TO PLAY");
  expectSameScreens(clients);
  // ANN's turn: neither BOB nor the host's keyboard may throw for her.
  expectRefused(*bob, "F3", clients);
  expectRefused(*host, "F3", clients);
  // The turns go round: each throw from the seat listed, the other seat refused each time.
  for (int turn = 0; turn < 4; ++turn) {
    const CapturedScreen s = waitForIdle(*host);
    const bool annsTurn = readListing(s).header.starts_with("ANN");
    TmuxPane& mover = annsTurn ? *ann : *bob;
    TmuxPane& other = annsTurn ? *bob : *ann;
    expectRefused(other, "F3", clients);
    mover.keys({"F3"});
    finishTurn(mover);
    expectSameScreens(clients);
    // The end-of-turn prompt is the mover's too.
    expectRefused(other, "Enter", clients);
    mover.keys({"Enter"});
  }
  // The end of the game is the host's, even from the idle loop of a seat's turn.
  const CapturedScreen idle = waitForIdle(*host);
  TmuxPane& listed = readListing(idle).header.starts_with("ANN") ? *ann : *bob;
  expectRefused(listed, "F10", clients);
  host->keys({"F10"});
  host->waitForText("DO YOU WISH TO SAVE THE BOARD");
  expectSameScreens(clients);
  const std::string log = readFile(dir.file("host.log"));
  EXPECT_NE(log.find("joined: seat 1"), std::string::npos) << log;
  EXPECT_NE(log.find("joined: seat 2"), std::string::npos) << log;
}

TEST_F(HostedGame, AClientKilledAtAQuestionRejoinsAndAnswersIt) {
  startHost();
  auto ann = join("seat 1");
  passHelpScreens(*host);
  setUpNewGame(*host, {"ANN", "BOB"}, false, false);
  ann->waitForTextAt(26, 1, "SEAT 1 TO PLAY");
  ann->keys({"F3"});
  finishTurn(*ann);
  // Killed at the end-of-turn prompt: the game waits for ANN and every screen says so.
  ann.reset();
  host->waitForTextAt(26, 1, "SEAT 1 IS AWAY");
  expectRefused(*host, "Enter", {});
  auto again = join("seat 1");
  again->waitForText(std::string(kEndOfTurn));
  expectSameScreens({again.get()});
  again->waitForTextAt(26, 1, "SEAT 1 TO PLAY");
  again->keys({"Enter"});
  waitForIdle(*host);
  // Away again: the host takes the seat back to its own keyboard with F12.
  again.reset();
  const CapturedScreen s = waitForIdle(*host);
  if (readListing(s).header.starts_with("ANN")) {
    host->waitForTextAt(26, 1, "SEAT 1 IS AWAY");
    host->keys({"F12"});
    host->waitForTextAt(26, 1, "SEAT 1 PLAYS AT THE HOST'S KEYBOARD");
  }
}

TEST_F(HostedGame, AHostKilledGoesOnFromItsAutomaticSaveWithTheSameLinks) {
  startHost();
  auto ann = join("seat 1");
  passHelpScreens(*host);
  setUpNewGame(*host, {"ANN", "BOB"}, false, false);
  ann->waitForTextAt(26, 1, "SEAT 1 TO PLAY");
  ann->keys({"F3"});
  finishTurn(*ann);
  ann->keys({"Enter"});
  waitForIdle(*host);
  const std::string links = readFile(dir.file("VALDO.NET"));
  const std::string annLink = link("seat 1");
  const std::string port = annLink.substr(annLink.rfind(':') + 1, 5);
  // The host's terminal goes away: the automatic save of the turn's end stays.
  host.reset();
  ann->waitForTextAt(26, 1, "CONNECTION LOST");
  startHost(std::stoi(port));
  EXPECT_EQ(link("seat 1"), annLink);
  passHelpScreens(*host);
  answer(*host, kColourQuestion, "y");
  answer(*host, "Continue the game that was interrupted (Y-N)?", "y");
  // ANN's client finds the host again by itself and shows the game resumed.
  host->waitForText("1-Nxt");
  // The status line comes from the new host: ANN's client is connected again.
  ann->waitUntil([](const CapturedScreen& s) { return s.line(26).starts_with("SEAT "); },
                 "the new host's status line");
  expectSameScreens({ann.get()});
  EXPECT_EQ(readFile(dir.file("VALDO.NET")), links);
  // The same seat, joined once to each host.
  const std::string log = readFile(dir.file("host.log"));
  EXPECT_NE(log.find("joined: seat 1"), log.rfind("joined: seat 1")) << log;
  // And the game goes on: ANN from her own terminal, BOB (whose link nobody opened) at the
  // host's keyboard.
  const CapturedScreen s = waitForIdle(*host);
  TmuxPane& mover = readListing(s).header.starts_with("ANN") ? *ann : *host;
  mover.keys({"F3"});
  finishTurn(mover);
  expectSameScreens({ann.get()});
}

// Connections that are wrong, broken or hostile, against the host of a game going on. Each
// returns once the host has answered or dropped it; every wait has a socket timeout.
namespace hostile {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Ws = websocket::stream<tcp::socket>;

std::unique_ptr<Ws> open(asio::io_context& ioc, const net::JoinLink& link) {
  auto ws = std::make_unique<Ws>(ioc);
  ws->next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                         static_cast<unsigned short>(std::stoi(link.port))));
  const timeval two{2, 0};
  ::setsockopt(ws->next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &two, sizeof two);
  ::setsockopt(ws->next_layer().native_handle(), SOL_SOCKET, SO_SNDTIMEO, &two, sizeof two);
  ws->handshake("127.0.0.1:" + link.port, "/ws");
  ws->binary(true);
  return ws;
}

// Reads until the host closes the connection (at most 2000 messages).
void drain(Ws& ws) {
  beast::error_code ec;
  for (int i = 0; i < 2000 && !ec; ++i) {
    beast::flat_buffer buffer;
    ws.read(buffer, ec);
  }
}
}  // namespace hostile

TEST_F(HostedGame, HostileClientsAreRefusedWhileTheGameGoesOn) {
  startHost();
  auto ann = join("seat 1");
  passHelpScreens(*host);
  setUpNewGame(*host, {"ANN", "BOB"}, false, false);
  ann->waitForTextAt(26, 1, "SEAT 1 TO PLAY");
  net::JoinLink bob;
  std::string error;
  ASSERT_TRUE(net::parseJoinLink(link("seat 2"), bob, error)) << error;
  boost::asio::io_context ioc;
  {
    // A wrong secret.
    auto ws = hostile::open(ioc, bob);
    net::Secret wrong = bob.secret;
    wrong[0] ^= 0x80;
    ws->write(boost::asio::buffer(net::encode(net::Hello{net::kVersion, 2, wrong})));
    hostile::drain(*ws);
  }
  {
    // Garbage, then a message far above the limit, then one in a hundred fragments.
    auto garbage = hostile::open(ioc, bob);
    garbage->write(boost::asio::buffer(std::string("\x55garbage")));
    hostile::drain(*garbage);
    auto big = hostile::open(ioc, bob);
    boost::beast::error_code ec;
    big->write(boost::asio::buffer(std::string(100000, 'x')), ec);
    hostile::drain(*big);
    auto pieces = hostile::open(ioc, bob);
    const std::string chunk(10, '\x02');
    for (int i = 0; i < 100 && !ec; ++i)
      pieces->write_some(i == 99, boost::asio::buffer(chunk), ec);
    hostile::drain(*pieces);
  }
  {
    // BOB's own link, out of turn, a thousand keys as fast as they go: refused, then dropped.
    auto flood = hostile::open(ioc, bob);
    flood->write(boost::asio::buffer(net::encode(net::Hello{net::kVersion, 2, bob.secret})));
    boost::beast::error_code ec;
    for (int i = 0; i < 1000 && !ec; ++i) {
      flood->write(boost::asio::buffer(net::encode(net::KeyPress{std::string("\0=", 2), ""})), ec);
    }
    hostile::drain(*flood);
  }
  {
    // A hundred connections at once: past the limit they are closed as they come.
    std::vector<hostile::tcp::socket> crowd;
    for (int i = 0; i < 100; ++i) {
      crowd.emplace_back(ioc);
      boost::beast::error_code ec;
      crowd.back().connect(hostile::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                                  static_cast<unsigned short>(std::stoi(bob.port))),
                           ec);
    }
    // Held open until the host has seen them: closed at once, a slow host may accept and
    // finish each one before the next arrives and never hold more than the limit.
    for (int i = 0; i < 100 && readFile(dir.file("host.log")).find("too many connections") ==
                                   std::string::npos;
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  // The game goes on for the seat whose turn it is, and nobody else's key changed anything.
  const CapturedScreen s = waitForIdle(*host);
  ASSERT_TRUE(readListing(s).header.starts_with("ANN")) << s.dump();
  ann->keys({"F3"});
  finishTurn(*ann);
  expectSameScreens({ann.get()});
  const std::string log = readFile(dir.file("host.log"));
  for (const char* reason : {"wrong secret for seat 2", "unknown message type",
                             "above the size limit", "a flood of keys", "too many connections"}) {
    EXPECT_NE(log.find(reason), std::string::npos) << reason << "\n" << log;
  }
}

}  // namespace
}  // namespace valdo::e2e
