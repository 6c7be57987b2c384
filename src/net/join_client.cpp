/*
 * Joins a hosted game from a terminal. parseJoinLink takes a link apart; runJoin opens a
 * Connection, waits in firstWord for an answer, and only then takes over the terminal and loops:
 * take messages, draw, reconnect when due, send keys. Two threads are at work. The connection
 * thread runs the io_context and handles the socket, the send queue and the attempt counter; the
 * terminal's thread reaches it by posting work, and gets messages back through a locked list with
 * an eventfd to wake it. A lost connection is reported once, and runJoin then decides when to call
 * open again.
 */
#include "net/join_client.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "net/beast.h"

namespace valdo::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// What the connection thread has for the terminal.
struct Incoming {
  bool lost = false;  // the connection ended (`why` says how) without a goodbye
  std::string why;
  // Holds only a default value when `lost` is set, so a reader must look at `lost` first.
  HostMessage message;
};

// One connection at a time to the host, on a thread of its own; open() starts a new one when
// the last has ended.
class Connection {
 public:
  // The work guard keeps run() going while nothing is pending; without it the thread could end
  // before the first open() or between two attempts.
  explicit Connection(const JoinLink& link) : link_(link), work_(asio::make_work_guard(ioc_)) {
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { ioc_.run(); });
  }
  // The socket is cancelled on the connection thread, where its handlers run. stop() makes run()
  // return even with handlers still waiting, and after the join no other thread can touch ws_ or
  // wake_.
  ~Connection() {
    asio::post(ioc_, [this] {
      if (ws_) beast::get_lowest_layer(*ws_).cancel();
      work_.reset();
      ioc_.stop();
    });
    thread_.join();
    ws_.reset();
    ::close(wake_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int wakeFd() const { return wake_; }

  void open() {
    asio::post(ioc_, [this] { start(); });
  }
  // Sent when connected; dropped otherwise (the key could not count anyway).
  void send(std::string message) {
    asio::post(ioc_, [this, message = std::move(message)] {
      if (!ws_ || !greeted_) return;
      queue_.push_back(message);
      // A websocket stream takes one write at a time. A queue of exactly one means that none was
      // in progress, so this message starts it; otherwise write() gets to it when those before it
      // are done.
      if (queue_.size() == 1) write();
    });
  }

  std::vector<Incoming> take() {
    std::uint64_t count = 0;
    // Empties the eventfd before the list, while push() fills the list before it signals. A
    // message that comes in between leaves the descriptor readable: at worst one wake-up for
    // nothing, not a message left waiting unseen.
    [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
    const std::lock_guard lock(mutex_);
    std::vector<Incoming> out;
    out.swap(incoming_);
    return out;
  }

 private:
  void push(Incoming in) {
    {
      const std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(in));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
  }

  void lost(const std::string& why) {
    // A read and a write may both fail on one broken connection. The first to report it empties
    // ws_, so the other adds no second loss.
    if (!ws_) return;
    ws_.reset();
    greeted_ = false;
    queue_.clear();
    push(Incoming{true, why, {}});
  }

  void start() {
    ws_.emplace(ioc_);
    ++attempt_;
    // The handlers carry the number of the attempt they belong to. One left over from an old
    // stream may run when ws_ already holds a new one, so testing for an empty ws_ alone would not
    // stop it.
    const long attempt = attempt_;
    beast::get_lowest_layer(*ws_).expires_after(std::chrono::seconds(10));
    resolver_.async_resolve(
        hostName(), link_.port,
        [this, attempt](beast::error_code ec, const tcp::resolver::results_type& results) {
          if (attempt != attempt_ || !ws_) return;
          if (ec) return lost("cannot find the host: " + ec.message());
          beast::get_lowest_layer(*ws_).async_connect(
              results, [this, attempt](beast::error_code e, const tcp::endpoint&) {
                if (attempt != attempt_ || !ws_) return;
                if (e) return lost("cannot reach the host: " + e.message());
                handshake(attempt);
              });
        });
  }

  std::string hostName() const {
    std::string h = link_.host;
    // The resolver wants an IPv6 address without its brackets: "[::1]" becomes "::1". The
    // handshake uses link_.host with them, as the Host header needs.
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    return h;
  }

  void handshake(long attempt) {
    // The websocket stream brings its own timeouts. The ten seconds set in start() must be lifted
    // here, or they would still run against the open connection.
    beast::get_lowest_layer(*ws_).expires_never();
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
    timeouts.idle_timeout = std::chrono::seconds(30);
    // A host with nothing to say still answers pings, so the idle limit ends a dead line and not a
    // quiet game.
    timeouts.keep_alive_pings = true;
    ws_->set_option(timeouts);
    ws_->read_message_max(kMaxHostMessage);
    ws_->binary(true);
    ws_->async_handshake(link_.host + ":" + link_.port, "/ws",
                         [this, attempt](beast::error_code ec) {
                           if (attempt != attempt_ || !ws_) return;
                           if (ec) return lost("the host refused the connection: " + ec.message());
                           greeted_ = true;
                           // send() drops messages until greeted_ is set and lost() clears the
                           // queue, so the Hello goes out first on every connection.
                           queue_.push_back(encode(Hello{kVersion, link_.seat, link_.secret}));
                           if (queue_.size() == 1) write();
                           read(attempt);
                         });
  }

  void read(long attempt) {
    ws_->async_read(buffer_, [this, attempt](beast::error_code ec, std::size_t) {
      if (attempt != attempt_ || !ws_) return;
      if (ec) return lost("the connection ended: " + ec.message());
      const std::string bytes = beast::buffers_to_string(buffer_.data());
      // async_read appends to the buffer; without this the next message would come with the old
      // one in front of it.
      buffer_.consume(buffer_.size());
      push(Incoming{false, {}, decodeHostMessage(bytes)});
      read(attempt);
    });
  }

  void write() {
    const long attempt = attempt_;
    // The write reads straight from the string at the front of the queue, so that string is popped
    // only in the handler. Adding to the back of a deque does not move it.
    ws_->async_write(asio::buffer(queue_.front()),
                     [this, attempt](beast::error_code ec, std::size_t) {
                       if (attempt != attempt_ || !ws_) return;
                       if (ec) return lost("the connection ended: " + ec.message());
                       queue_.pop_front();
                       if (!queue_.empty()) write();
                     });
  }

  JoinLink link_;
  asio::io_context ioc_{1};
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  tcp::resolver resolver_{ioc_};
  // Empty while there is no connection; each attempt builds a new stream.
  std::optional<websocket::stream<beast::tcp_stream>> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  bool greeted_ = false;
  long attempt_ = 0;
  int wake_ = -1;
  // Guards incoming_, which push() fills on one thread and take() empties on the other.
  std::mutex mutex_;
  std::vector<Incoming> incoming_;
  // Started in the constructor's body, when the members its handlers use are all built.
  std::thread thread_;
};

// Waits up to `ms` for the connection's first word, before the terminal is taken over, so that
// a wrong link or a host that is not there gets a plain message.
bool firstWord(Connection& connection, std::vector<Incoming>& got, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{connection.wakeFd(), POLLIN, 0};
    ::poll(&fd, 1, 100);
    // Everything received is kept, not just the greeting, so that runJoin can show it once the
    // terminal is up.
    for (Incoming& in : connection.take()) got.push_back(std::move(in));
    for (const Incoming& in : got) {
      if (in.lost || std::holds_alternative<Welcome>(in.message) ||
          std::holds_alternative<Bye>(in.message)) {
        return true;
      }
    }
  }
  return false;
}

// The picture into the display the terminal draws: the visible page with its cursor and mode.
void show(const Picture& picture, Display& display) {
  display.setColor(picture.color);
  display.setPages(0, 0);
  display.restorePage(0, picture.cells);
  display.locate(picture.cursorRow, picture.cursorCol);
  display.setCursorVisible(picture.cursorVisible);
  display.setBlink(picture.blink);
}

}  // namespace

bool parseJoinLink(std::string_view url, JoinLink& link, std::string& error) {
  // The general reason is set first for the early returns below; only a bad key replaces it, and
  // success clears it.
  error = "--join wants a link from the host, such as http://HOST:PORT/#seat=2&key=...";
  constexpr std::string_view kScheme = "http://";
  if (!url.starts_with(kScheme)) return false;
  url.remove_prefix(kScheme.size());
  const std::size_t hash = url.find('#');
  if (hash == std::string_view::npos) return false;
  std::string_view authority = url.substr(0, url.find_first_of("/#"));
  const std::string_view fragment = url.substr(hash + 1);
  JoinLink out;
  const std::size_t colon = authority.rfind(':');
  // A ']' after the last colon means the colon is part of an IPv6 address: "[::1]" keeps port 80,
  // while "[::1]:8080" is split into "[::1]" and "8080".
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    out.port = std::string(authority.substr(colon + 1));
    authority = authority.substr(0, colon);
    if (out.port.empty() || out.port.size() > 5 ||
        out.port.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
  }
  if (authority.empty()) return false;
  out.host = std::string(authority);
  std::string_view hex;
  if (fragment.starts_with("watch=")) {
    hex = fragment.substr(6);
  } else if (fragment.starts_with("seat=") && fragment.size() > 6 && fragment[5] >= '1' &&
             fragment[5] <= '4' && fragment.substr(6).starts_with("&key=")) {
    out.seat = fragment[5] - '0';
    // "seat=" takes 5 characters, the digit 1 and "&key=" 5 more, so the hex starts at 11. The
    // watch link has only the 6 of "watch=" before it.
    hex = fragment.substr(11);
  } else {
    return false;
  }
  if (!fromHex(hex, out.secret)) {
    error = "--join: the key in the link is not " + std::to_string(2 * kSecretBytes) +
            " hex digits; copy the whole link";
    return false;
  }
  link = out;
  error.clear();
  return true;
}

int runJoin(const JoinLink& link, const TerminalOptions& options, SoundOutput& sound) {
  Connection connection(link);
  connection.open();
  std::vector<Incoming> pending;
  if (!firstWord(connection, pending, 10000)) {
    std::fprintf(stderr, "valdo: --join: no answer from %s:%s\n", link.host.c_str(),
                 link.port.c_str());
    return 1;
  }
  for (const Incoming& in : pending) {
    if (in.lost) {
      std::fprintf(stderr, "valdo: --join: %s\n", in.why.c_str());
      return 1;
    }
    if (const auto* bye = std::get_if<Bye>(&in.message)) {
      std::fprintf(stderr, "valdo: --join: the host refused: %s\n", bye->text.c_str());
      return 1;
    }
  }

  std::string farewell;
  int status = 0;
  {
    // The inner block ends the terminal machine's life before the farewell is printed, so the text
    // lands on the restored screen. The connection is declared outside it, so its wake descriptor
    // outlives the terminal.
    TerminalMachine terminal(options, sound);
    terminal.wakeOn(connection.wakeFd());
    Display& display = terminal.display();
    Picture picture;
    std::string hostStatus;
    std::string note;
    bool connected = true;
    int retryMs = 500;
    std::chrono::steady_clock::time_point retryAt{};
    for (;;) {
      // In the first round `pending` still holds what firstWord collected, and new messages go
      // behind it in the order they came.
      for (Incoming& in : connection.take()) pending.push_back(std::move(in));
      for (Incoming& in : pending) {
        if (in.lost) {
          // The same link brings the seat back, with the screen as it is then.
          connected = false;
          note = "CONNECTION LOST: JOINING AGAIN...";
          retryAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(retryMs);
          // The waits double from 500 ms: 500, 1000, 2000, 4000, then 8000 for every further loss.
          // A Welcome sets them back to 500.
          retryMs = std::min(retryMs * 2, 8000);
          continue;
        }
        std::visit(
            [&](const auto& m) {
              using M = std::decay_t<decltype(m)>;
              if constexpr (std::is_same_v<M, Welcome>) {
                connected = true;
                retryMs = 500;
                note.clear();
              } else if constexpr (std::is_same_v<M, ScreenUpdate>) {
                m.applyTo(picture);
                show(picture, display);
              } else if constexpr (std::is_same_v<M, Tone>) {
                terminal.tone(m.hz, m.ticks);
              } else if constexpr (std::is_same_v<M, Beep> || std::is_same_v<M, Refused>) {
                terminal.beep();
              } else if constexpr (std::is_same_v<M, Status>) {
                hostStatus = m.text;
              } else if constexpr (std::is_same_v<M, Bye>) {
                // Only a client too slow to read may try again: any other goodbye would come
                // again for the same link.
                if (m.reason != Farewell::Slow) {
                  farewell = m.text;
                  status = m.reason == Farewell::HostEnds ? 0 : 1;
                }
              }
            },
            in.message);
      }
      pending.clear();
      // Tested after the whole batch, so a goodbye followed by the loss of its connection ends the
      // loop instead of joining again.
      if (!farewell.empty()) break;
      // The note about the lost connection hides the host's status line until a Welcome clears it.
      terminal.setStatusLine(note.empty() ? hostStatus : note);
      terminal.present(display);
      if (!connected && std::chrono::steady_clock::now() >= retryAt) {
        connected = true;  // until the attempt says otherwise
        connection.open();
      }
      terminal.waitForInput();
      while (const std::optional<DecodedKey> key = terminal.pollDecoded()) {
        const std::string& single = key->as(Reading::Key);
        // Input with no reading as a single key is not sent to the host.
        if (single.empty()) continue;
        connection.send(encode(KeyPress{single, key->as(Reading::Text)}));
      }
    }
  }
  std::fprintf(stderr, "valdo: the host closed the game: %s\n", farewell.c_str());
  return status;
}

}  // namespace valdo::net
