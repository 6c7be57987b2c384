// The host's server on 127.0.0.1 against clients that are wrong, broken or hostile: each is
// refused or dropped with its reason and one line in the log, and the seats' holders are served
// all the same. Every wait is bounded by a socket timeout.
#include "net/host_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "net/beast.h"
#include "support/game_files.h"

namespace valdo::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Small limits, so that a test reaches each of them at once.
HostLimits smallLimits() {
  HostLimits l;
  l.connections = 6;
  l.keysPerSecond = 2;
  l.keyBurst = 4;
  l.floodKeys = 10;
  l.helloSeconds = 1;
  l.requestSeconds = 1;
  return l;
}

// A socket whose every read and write gives up after two seconds.
tcp::socket boundedSocket(asio::io_context& ioc, int port) {
  tcp::socket socket(ioc);
  socket.connect(
      tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  const timeval two{2, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &two, sizeof two);
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &two, sizeof two);
  return socket;
}

class HostServerTest : public testing::Test {
 protected:
  HostServerTest()
      : log((folder / "host.log").string()), server({"127.0.0.1", 0}, log, smallLimits()) {
    server.start(invitations);
    port = std::stoi(server.base().substr(server.base().rfind(':') + 1));
    server.publish(Picture{});
  }

  using Ws = websocket::stream<tcp::socket>;
  // A WebSocket to the server; `origin` as a browser page would send it.
  std::unique_ptr<Ws> open(const std::string& origin = "") {
    auto ws = std::make_unique<Ws>(boundedSocket(ioc, port));
    ws->set_option(websocket::stream_base::decorator([origin](websocket::request_type& r) {
      if (!origin.empty()) r.set(http::field::origin, origin);
    }));
    ws->handshake("127.0.0.1:" + std::to_string(port), "/ws");
    ws->binary(true);
    return ws;
  }
  // The next message, or nothing once the connection has ended.
  static std::optional<HostMessage> next(Ws& ws) {
    beast::flat_buffer buffer;
    beast::error_code ec;
    ws.read(buffer, ec);
    if (ec) return std::nullopt;
    return decodeHostMessage(beast::buffers_to_string(buffer.data()));
  }
  // Reads until the connection ends; the farewell, if one came.
  static std::optional<Bye> farewellOf(Ws& ws) {
    std::optional<Bye> bye;
    for (int i = 0; i < 100; ++i) {
      const std::optional<HostMessage> m = next(ws);
      if (!m) break;
      if (const auto* b = std::get_if<Bye>(&*m)) bye = *b;
    }
    return bye;
  }
  std::unique_ptr<Ws> joined(int seat) {
    auto ws = open();
    ws->write(asio::buffer(encode(Hello{kVersion, seat, invitations.secrets[seat]})));
    const std::optional<HostMessage> welcome = next(*ws);
    EXPECT_TRUE(welcome && std::holds_alternative<Welcome>(*welcome));
    return ws;
  }
  std::string logText() {
    std::ifstream in(folder / "host.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Whether the log says `text` within two seconds: the server writes its line as it drops
  // the connection, which the client may see first.
  bool logged(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (logText().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // An HTTP exchange of raw bytes; the answer's status line.
  std::string request(const std::string& bytes) {
    tcp::socket socket = boundedSocket(ioc, port);
    asio::write(socket, asio::buffer(bytes));
    std::string answer(64, '\0');
    beast::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(answer), ec);
    return answer.substr(0, answer.find("\r\n", 0) == std::string::npos ? n : answer.find("\r\n"));
  }

  test::TempFolder folder;
  Invitations invitations = Invitations::fresh();
  HostLog log;
  HostServer server;
  asio::io_context ioc;
  int port = 0;
};

TEST_F(HostServerTest, AHolderIsWelcomedWithTheWholeScreenAndItsKeysReachTheGame) {
  auto ws = joined(2);
  const std::optional<HostMessage> screen = next(*ws);
  ASSERT_TRUE(screen && std::holds_alternative<ScreenUpdate>(*screen));
  EXPECT_TRUE(std::get<ScreenUpdate>(*screen).whole);
  ws->write(asio::buffer(encode(KeyPress{"Y", "Y"})));
  std::vector<NetEvent> events;
  for (int i = 0; i < 100 && events.size() < 2; ++i) {
    for (NetEvent& e : server.takeEvents()) events.push_back(e);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, NetEvent::Kind::Joined);
  EXPECT_EQ(events[0].seat, 2);
  EXPECT_EQ(events[1].kind, NetEvent::Kind::Key);
  EXPECT_EQ(events[1].key.key, "Y");
}

TEST_F(HostServerTest, WrongLinksAndBrokenMessagesAreSentAwayWithTheirReason) {
  Secret wrong = invitations.secrets[1];
  wrong[15] ^= 1;
  struct Case {
    const char* what;
    std::string message;
    bool binary;
    Farewell reason;
    const char* logged;
  };
  const Case cases[] = {
      {"a secret one bit off", encode(Hello{kVersion, 1, wrong}), true, Farewell::BadSecret,
       "wrong secret for seat 1"},
      {"another seat's secret", encode(Hello{kVersion, 2, invitations.secrets[1]}), true,
       Farewell::BadSecret, "wrong secret for seat 2"},
      {"another version", encode(Hello{9, 1, invitations.secrets[1]}), true, Farewell::BadVersion,
       "version 9"},
      {"garbage", "\x7fgarbage", true, Farewell::Malformed, "unknown message type"},
      {"a key before the hello", encode(KeyPress{"Y", "Y"}), true, Farewell::Malformed,
       "a key before the hello"},
      {"text", "hello", false, Farewell::Malformed, "a text message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ws = open();
    ws->binary(c.binary);
    ws->write(asio::buffer(c.message));
    const std::optional<Bye> bye = farewellOf(*ws);
    ASSERT_TRUE(bye);
    EXPECT_EQ(bye->reason, c.reason);
    EXPECT_FALSE(bye->text.empty());
    EXPECT_TRUE(logged(c.logged)) << logText();
  }
  // None of them took a seat.
  for (const NetEvent& e : server.takeEvents()) EXPECT_NE(e.kind, NetEvent::Kind::Joined);
}

TEST_F(HostServerTest, OversizedMessagesAreDroppedWholeOrInFragments) {
  for (const bool fragmented : {false, true}) {
    SCOPED_TRACE(fragmented ? "in fragments" : "whole");
    auto ws = joined(1);
    const std::string big(1000, '\x02');
    beast::error_code ec;
    if (fragmented) {
      for (std::size_t at = 0; at < big.size() && !ec; at += 10) {
        ws->write_some(at + 10 >= big.size(), asio::buffer(big.data() + at, 10), ec);
      }
    } else {
      ws->write(asio::buffer(big), ec);
    }
    EXPECT_FALSE(farewellOf(*ws)) << "closed with no goodbye of the protocol";
    EXPECT_TRUE(logged("above the size limit")) << logText();
  }
  // A small message in fragments is one message.
  auto ws = open();
  const std::string hello = encode(Hello{kVersion, 3, invitations.secrets[3]});
  ws->write_some(false, asio::buffer(hello.data(), 5));
  ws->write_some(true, asio::buffer(hello.data() + 5, hello.size() - 5));
  const std::optional<HostMessage> welcome = next(*ws);
  EXPECT_TRUE(welcome && std::holds_alternative<Welcome>(*welcome));
}

TEST_F(HostServerTest, AFloodOfKeysIsRefusedThenDropped) {
  auto ws = joined(1);
  int refusedTooFast = 0;
  beast::error_code ec;
  for (int i = 0; i < 40 && !ec; ++i) ws->write(asio::buffer(encode(KeyPress{"Y", "Y"})), ec);
  std::optional<Bye> bye;
  for (int i = 0; i < 100; ++i) {
    const std::optional<HostMessage> m = next(*ws);
    if (!m) break;
    if (const auto* r = std::get_if<Refused>(&*m); r && r->reason == Refusal::TooFast)
      ++refusedTooFast;
    if (const auto* b = std::get_if<Bye>(&*m)) bye = *b;
  }
  EXPECT_GT(refusedTooFast, 0);
  ASSERT_TRUE(bye);
  EXPECT_EQ(bye->reason, Farewell::Flood);
  int keys = 0;
  for (const NetEvent& e : server.takeEvents()) keys += e.kind == NetEvent::Kind::Key ? 1 : 0;
  // The burst, and what trickled in at the steady pace meanwhile.
  EXPECT_GE(keys, 4);
  EXPECT_LT(keys, 10);
}

TEST_F(HostServerTest, ConnectionsPastTheLimitAreClosedAndTheSeatsStillServed) {
  std::vector<tcp::socket> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(boundedSocket(ioc, port));
  int closed = 0;
  for (tcp::socket& s : crowd) {
    char byte = 0;
    beast::error_code ec;
    // A connection the server took waits for a request (and times out after a second); one
    // it refused is closed at once.
    s.read_some(asio::buffer(&byte, 1), ec);
    if (ec == asio::error::eof || ec == asio::error::connection_reset) ++closed;
  }
  EXPECT_GE(closed, 6);
  EXPECT_TRUE(logged("too many connections"));
  EXPECT_TRUE(logged("no whole request in time"));
  crowd.clear();
  // Once they are gone a holder gets in again.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto ws = joined(4);
}

TEST_F(HostServerTest, APageOfAnotherOriginIsRefusedBeforeTheUpgrade) {
  EXPECT_THROW(open("http://evil.example"), beast::system_error);
  EXPECT_TRUE(logged("another origin (http://evil.example)"));
  // The join page itself, served by this host, may.
  auto ws = open("http://127.0.0.1:" + std::to_string(port));
  ws->write(asio::buffer(encode(Hello{kVersion, 0, invitations.secrets[0]})));
  const std::optional<HostMessage> welcome = next(*ws);
  ASSERT_TRUE(welcome && std::holds_alternative<Welcome>(*welcome));
  EXPECT_EQ(std::get<Welcome>(*welcome).seat, 0);
  // A watcher's keys change nothing.
  ws->write(asio::buffer(encode(KeyPress{"Y", "Y"})));
  std::optional<HostMessage> m;
  for (int i = 0; i < 5 && (!m || !std::holds_alternative<Refused>(*m)); ++i) m = next(*ws);
  ASSERT_TRUE(m && std::holds_alternative<Refused>(*m));
  EXPECT_EQ(std::get<Refused>(*m).reason, Refusal::Watching);
}

TEST_F(HostServerTest, OnlyTheJoinPagesFilesAreServed) {
  const std::string host = "Host: 127.0.0.1\r\n\r\n";
  struct Case {
    std::string request;
    const char* status;
  };
  const Case cases[] = {
      {"GET / HTTP/1.1\r\n" + host, "HTTP/1.1 200 OK"},
      {"GET /join.js?v=1 HTTP/1.1\r\n" + host, "HTTP/1.1 200 OK"},
      {"GET /VALDO.NET HTTP/1.1\r\n" + host, "HTTP/1.1 404 Not Found"},
      {"GET /../VALDO.NET HTTP/1.1\r\n" + host, "HTTP/1.1 404 Not Found"},
      {"GET /%2e%2e/etc/passwd HTTP/1.1\r\n" + host, "HTTP/1.1 404 Not Found"},
      {"POST / HTTP/1.1\r\nContent-Length: 2\r\n" + host + "hi", "HTTP/1.1 405 Method Not Allowed"},
  };
  for (const Case& c : cases) EXPECT_EQ(request(c.request), c.status) << c.request;
  // A request that never ends is dropped when its time is up.
  EXPECT_EQ(request("GET / HTTP/1.1\r\nHost: 1"), "");
  EXPECT_TRUE(logged("no whole request in time"));
}

}  // namespace
}  // namespace valdo::net
