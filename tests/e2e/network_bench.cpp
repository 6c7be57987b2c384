// The figures of network play (scripts/bench-network): from a key sent by one seat's holder to
// the changed picture at another client, and the bytes each client receives per turn, against a
// host already running on 127.0.0.1 with a game of ANN and BOB at the idle loop of ANN's turn.
//
//   valdo_network_bench latency|turns|idle SEAT1-LINK SEAT2-LINK WATCH-LINK [COUNT]
//
// latency: COUNT times F7 (the board) and Enter (back) from seat 1, each timed to the watcher's
// next picture; prints the median and the 99th percentile. turns: plays COUNT whole turns from
// the seats' own connections and prints the bytes the watcher received per turn. idle: holds
// the three connections and a fourth (another watcher) open for COUNT seconds doing nothing.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/beast.h"
#include "net/join_client.h"
#include "net/protocol.h"
#include "platform/cp437.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace valdo::net;

// One connection, read on a thread of its own into the picture it shows.
class Client {
 public:
  explicit Client(const JoinLink& link) : ws_(ioc_) {
    tcp::resolver resolver(ioc_);
    asio::connect(ws_.next_layer(), resolver.resolve(link.host, link.port));
    ws_.handshake(link.host + ":" + link.port, "/ws");
    ws_.binary(true);
    ws_.write(asio::buffer(encode(Hello{kVersion, link.seat, link.secret})));
    reader_ = std::thread([this] { read(); });
  }
  ~Client() {
    beast::error_code ec;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ec);
    ws_.next_layer().close(ec);
    reader_.join();
  }
  void send(const std::string& key) {
    std::string text = key.size() == 1 ? key : std::string();
    ws_.write(asio::buffer(encode(KeyPress{key, text})));
  }
  long screens() {
    const std::lock_guard lock(mutex_);
    return screens_;
  }
  long bytes() {
    const std::lock_guard lock(mutex_);
    return bytes_;
  }
  // Waits until more than `seen` pictures have come; false after five seconds.
  bool waitForScreen(long seen) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return screens_ > seen; });
  }
  // Waits until no picture has come for `quiet`.
  void settle(std::chrono::milliseconds quiet) {
    for (int i = 0; i < 200; ++i) {
      {
        const std::lock_guard lock(mutex_);
        if (Clock::now() - lastScreen_ >= quiet) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // The host's line below the picture: whom the game waits on.
  std::string status() {
    const std::lock_guard lock(mutex_);
    return status_;
  }
  std::string text(int row, int col, int length) {
    const std::lock_guard lock(mutex_);
    std::string bytes;
    for (int c = col; c < col + length; ++c)
      bytes += static_cast<char>(picture_.cells[row - 1][c - 1].ch);
    return valdo::utf8FromCp437(bytes);
  }

 private:
  void read() {
    for (;;) {
      beast::flat_buffer buffer;
      beast::error_code ec;
      ws_.read(buffer, ec);
      if (ec) return;
      const std::string message = beast::buffers_to_string(buffer.data());
      const HostMessage m = decodeHostMessage(message);
      const std::lock_guard lock(mutex_);
      bytes_ += static_cast<long>(message.size());
      if (const auto* status = std::get_if<Status>(&m)) status_ = status->text;
      if (const auto* update = std::get_if<ScreenUpdate>(&m)) {
        update->applyTo(picture_);
        ++screens_;
        lastScreen_ = Clock::now();
        changed_.notify_all();
      }
    }
  }

  asio::io_context ioc_;
  websocket::stream<tcp::socket> ws_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Picture picture_;
  std::string status_;
  long screens_ = 0;
  long bytes_ = 0;
  Clock::time_point lastScreen_ = Clock::now();
};

JoinLink linkOf(const char* url) {
  JoinLink link;
  std::string error;
  if (!parseJoinLink(url, link, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return link;
}

// Keys as the PC keyboard gives them: a NUL and the scan code (F3 is 61, F7 65).
const std::string kF3 = std::string("\0=", 2);
const std::string kF7 = std::string("\0A", 2);

int latency(Client& seat1, Client& watcher, int count) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    for (const std::string& key : {kF7, std::string("\r")}) {
      // At a person's pace: the host refuses keys faster than 20 a second after a burst.
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      watcher.settle(std::chrono::milliseconds(30));
      const long seen = watcher.screens();
      const auto start = Clock::now();
      seat1.send(key);
      if (!watcher.waitForScreen(seen)) {
        std::fprintf(stderr, "no picture came after a key\n");
        return 1;
      }
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) {
    return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
  };
  std::printf(
      "key to picture at another client: %zu keys, median %.2f ms, p99 %.2f ms, max %.2f ms\n",
      ms.size(), at(0.5), at(0.99), ms.back());
  return 0;
}

int turns(Client& seat1, Client& seat2, Client& watcher, int count) {
  const long before = watcher.bytes();
  // A key, and the pictures it brings until they stop.
  const auto press = [&](Client& who, const std::string& key) {
    const long seen = watcher.screens();
    who.send(key);
    watcher.waitForScreen(seen);
    watcher.settle(std::chrono::milliseconds(150));
  };
  for (int turn = 0; turn < count; ++turn) {
    watcher.settle(std::chrono::milliseconds(150));
    Client& mover = watcher.status().starts_with("SEAT 1") ? seat1 : seat2;
    press(mover, kF3);
    bool done = false;
    std::string area;
    for (int step = 0; step < 20 && !done; ++step) {
      area.clear();
      for (int row = 17; row <= 23; ++row) area += watcher.text(row, 1, 39) + "\n";
      const auto has = [&](const char* t) { return area.find(t) != std::string::npos; };
      if (has("PRESS ANY KEY TO CONTINUE")) {
        press(mover, "\r");
        done = true;
      } else if (has("DO YOU WANT TO PAY $200..")) {
        press(mover, "y");
      } else if (has("TIMES THE VALUE ON THE DICE")) {
        press(mover, kF3);
      } else if (has("DO YOU WISH TO")) {
        press(mover, "n");
      } else {
        press(mover, "\r");
      }
    }
    if (!done) {
      std::fprintf(stderr, "turn %d did not end; the message area:\n%s", turn + 1, area.c_str());
      return 1;
    }
  }
  std::printf("bytes to each client per turn: %.0f (%d turns, %ld bytes)\n",
              static_cast<double>(watcher.bytes() - before) / count, count,
              watcher.bytes() - before);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s latency|turns|idle SEAT1 SEAT2 WATCH [COUNT]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const int count = argc > 5 ? std::atoi(argv[5]) : 100;
  Client seat1(linkOf(argv[2]));
  Client seat2(linkOf(argv[3]));
  Client watcher(linkOf(argv[4]));
  watcher.settle(std::chrono::milliseconds(300));
  if (mode == "latency") return latency(seat1, watcher, count);
  if (mode == "turns") return turns(seat1, seat2, watcher, count);
  if (mode == "idle") {
    Client fourth(linkOf(argv[4]));
    std::this_thread::sleep_for(std::chrono::seconds(count));
    return 0;
  }
  return 2;
}
