#include "net/host_server.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "net/beast.h"
#include "net/join_page.h"

namespace valdo::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

std::string peerOf(const tcp::socket& socket) {
  boost::system::error_code ec;
  const tcp::endpoint e = socket.remote_endpoint(ec);
  if (ec) return "?";
  return e.address().to_string() + ":" + std::to_string(e.port());
}

}  // namespace

struct HostServer::Impl {
  struct Client;

  // One open connection, counted against the limit for as long as it lives.
  struct Slot {
    Impl* impl = nullptr;
    explicit Slot(Impl& i) : impl(&i) { ++impl->open; }
    Slot(Slot&& other) noexcept : impl(other.impl) { other.impl = nullptr; }
    Slot& operator=(Slot&&) = delete;
    ~Slot() {
      if (impl != nullptr) --impl->open;
    }
  };

  struct HttpSession;

  Impl(HostLog& l, const HostLimits& lim) : log(l), limits(lim) {}
  ~Impl() {
    // The connections go before the io_context whose sockets they are.
    clients.clear();
    if (wake >= 0) ::close(wake);
  }

  HostLog& log;
  HostLimits limits;
  Invitations invitations;
  std::string base;
  int wake = -1;
  std::mutex mutex;  // events, between the threads
  std::vector<NetEvent> events;

  // Only on the network thread from here on.
  int open = 0;
  Sender nextSender = 1;
  std::optional<Picture> picture;
  std::string status;
  std::map<Sender, std::shared_ptr<Client>> clients;  // greeted
  std::array<Sender, kSeats + 1> holder{};            // each seat's connection now
  bool stopping = false;

  // Last, so that it goes first, while everything its handlers touch is still there.
  asio::io_context ioc{1};
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> pause;
  std::thread thread;

  void push(NetEvent event) {
    {
      const std::lock_guard lock(mutex);
      events.push_back(std::move(event));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
  }

  void accept();
  void join(const std::shared_ptr<Client>& client, int seat);
  void leave(Client& client);
};

// ---- A WebSocket of a client, from the upgrade to its end.
struct HostServer::Impl::Client : std::enable_shared_from_this<Client> {
  Client(Impl& i, Slot s, tcp::socket socket, std::string p)
      : impl(i), slot(std::move(s)), ws(std::move(socket)), peer(std::move(p)), hello(impl.ioc) {
    tokens = impl.limits.keyBurst;
  }

  Impl& impl;
  Slot slot;
  websocket::stream<beast::tcp_stream> ws;
  beast::flat_buffer buffer;
  std::string peer;
  asio::steady_timer hello;
  Sender id = 0;
  int seat = -1;  // -1 until the HELLO; 0 watching
  bool closing = false;
  bool ended = false;
  std::deque<std::string> queue;
  std::size_t queued = 0;
  bool writing = false;
  std::optional<Picture> sent;
  bool pictureWaiting = false;
  double tokens = 0;
  Clock::time_point refilled = Clock::now();
  int refusedForPace = 0;

  void run(http::request<http::string_body> request) {
    beast::get_lowest_layer(ws).expires_never();
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeouts.idle_timeout = seconds(impl.limits.idleSeconds);
    timeouts.keep_alive_pings = true;
    ws.set_option(timeouts);
    ws.read_message_max(kMaxClientMessage);
    ws.binary(true);
    ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
      if (ec) {
        self->impl.log.line(self->peer + " refused: the WebSocket handshake failed");
        return;
      }
      self->hello.expires_after(seconds(self->impl.limits.helloSeconds));
      self->hello.async_wait([self](beast::error_code e) {
        if (!e && self->seat < 0 && !self->closing) {
          self->bye(Farewell::Malformed, "NO HELLO IN TIME", "dropped: no hello in time");
        }
      });
      self->read();
    });
  }

  void read() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->onRead(ec);
    });
  }

  void onRead(beast::error_code ec) {
    if (ec) {
      if (ec == websocket::error::message_too_big) {
        impl.log.line(peer + " dropped: a message above the size limit");
      } else if (ec == beast::error::timeout) {
        impl.log.line(peer + " dropped: no answer to the host's pings");
      }
      end();
      return;
    }
    std::string message = beast::buffers_to_string(buffer.data());
    buffer.consume(buffer.size());
    if (closing) return;
    if (!ws.got_binary()) {
      bye(Farewell::Malformed, "BINARY MESSAGES ONLY", "refused: a text message");
      return;
    }
    handle(message);
    if (!closing) read();
  }

  void handle(const std::string& bytes) {
    const ClientMessage message = decodeClientMessage(bytes);
    if (const auto* bad = std::get_if<Malformed>(&message)) {
      bye(Farewell::Malformed, "THAT MESSAGE MEANS NOTHING HERE", "refused: " + bad->reason);
    } else if (const auto* h = std::get_if<Hello>(&message)) {
      greet(*h);
    } else if (const auto* key = std::get_if<KeyPress>(&message)) {
      pressed(*key);
    }
  }

  void greet(const Hello& h) {
    if (seat >= 0) {
      bye(Farewell::Malformed, "HELLO TWICE", "refused: a second hello");
      return;
    }
    if (h.version != kVersion) {
      bye(Farewell::BadVersion, "THIS HOST SPEAKS VERSION " + std::to_string(kVersion),
          "refused: version " + std::to_string(h.version));
      return;
    }
    // The seat named must be the secret's own: every secret is compared, in constant time.
    if (impl.invitations.seatOf(h.secret) != h.seat) {
      bye(Farewell::BadSecret, "THAT LINK IS NOT VALID FOR THIS GAME",
          "refused: a wrong secret for " +
              (h.seat == 0 ? std::string("watching") : "seat " + std::to_string(h.seat)));
      return;
    }
    hello.cancel();
    impl.join(shared_from_this(), h.seat);
  }

  void pressed(const KeyPress& key) {
    if (seat < 0) {
      bye(Farewell::Malformed, "A KEY BEFORE THE HELLO", "refused: a key before the hello");
      return;
    }
    if (seat == 0) {
      send(encode(Refused{Refusal::Watching}));
      return;
    }
    // A person types a few keys a second, a pasted name a burst: more is refused, and a
    // sender that goes on far past that is dropped.
    const Clock::time_point now = Clock::now();
    const double passed = std::chrono::duration<double>(now - refilled).count();
    refilled = now;
    tokens = std::min(impl.limits.keyBurst, tokens + passed * impl.limits.keysPerSecond);
    if (tokens < 1) {
      if (++refusedForPace > impl.limits.floodKeys) {
        bye(Farewell::Flood, "FAR TOO MANY KEYS", "dropped: a flood of keys");
        return;
      }
      if (refusedForPace == 1) impl.log.line(peer + " refused: keys faster than anyone types");
      send(encode(Refused{Refusal::TooFast}));
      return;
    }
    tokens -= 1;
    impl.push(NetEvent{NetEvent::Kind::Key, id, seat, key});
  }

  void send(std::string message) {
    if (closing || ended) return;
    queued += message.size();
    if (queued > impl.limits.sendQueue) {
      // Nothing gets through to a client that does not read, a goodbye neither.
      impl.log.line(peer + " dropped: it does not read what the host sends");
      closing = true;
      beast::get_lowest_layer(ws).cancel();
      return;
    }
    queue.push_back(std::move(message));
    if (!writing) write();
  }

  void write() {
    writing = true;
    ws.async_write(asio::buffer(queue.front()),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     self->writing = false;
                     self->queued -= self->queue.front().size();
                     self->queue.pop_front();
                     if (ec) {
                       self->end();
                       return;
                     }
                     if (!self->queue.empty()) {
                       self->write();
                     } else if (self->closing) {
                       self->close();
                     } else if (self->pictureWaiting) {
                       self->sendPicture();
                     }
                   });
  }

  // What changed since this client's last picture; while a message is still on its way the
  // changes wait and go as one, so a client that reads slowly gets fewer, larger updates.
  void sendPicture() {
    if (!impl.picture || seat < 0) return;
    // The first picture goes at once, right behind the welcome.
    if (writing && sent) {
      pictureWaiting = true;
      return;
    }
    pictureWaiting = false;
    std::string message = encodeScreen(sent ? &*sent : nullptr, *impl.picture);
    sent = impl.picture;
    if (!message.empty()) send(std::move(message));
  }

  void bye(Farewell reason, const std::string& text, const std::string& logLine) {
    if (closing || ended) return;
    if (!logLine.empty()) impl.log.line(peer + " " + logLine);
    send(encode(Bye{reason, text}));
    closing = true;
    if (!writing) close();
  }

  void close() {
    ws.async_close(websocket::close_code::normal,
                   [self = shared_from_this()](beast::error_code) { self->end(); });
  }

  // The connection is over, however it ended.
  void end() {
    if (ended) return;
    ended = true;
    hello.cancel();
    if (seat >= 0) impl.leave(*this);
  }
};

// ---- An HTTP request: the join page's files, or the upgrade to a WebSocket.
struct HostServer::Impl::HttpSession : std::enable_shared_from_this<HttpSession> {
  HttpSession(Impl& i, Slot s, tcp::socket socket)
      : impl(i), slot(std::move(s)), peer(peerOf(socket)), stream(std::move(socket)) {}

  Impl& impl;
  Slot slot;
  std::string peer;
  beast::tcp_stream stream;
  beast::flat_buffer buffer{8192};
  std::optional<http::request_parser<http::string_body>> parser;
  http::response<http::string_body> response;

  void run() {
    parser.emplace();
    parser->header_limit(8192);
    parser->body_limit(1024);
    // A request sent a byte at a time, or never finished, is dropped when the time is up.
    stream.expires_after(seconds(impl.limits.requestSeconds));
    http::async_read(
        stream, buffer, *parser,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    if (ec == beast::error::timeout) {
      impl.log.line(peer + " dropped: no whole request in time");
      return;
    }
    if (ec == http::error::end_of_stream) return;
    if (ec) {
      impl.log.line(peer + " refused: not a request this host takes (" + ec.message() + ")");
      return;
    }
    http::request<http::string_body> request = parser->release();
    if (websocket::is_upgrade(request)) {
      upgrade(std::move(request));
      return;
    }
    serve(request);
  }

  void upgrade(http::request<http::string_body> request) {
    if (request.target() != "/ws") {
      answer(http::status::not_found, request, "no such place\n", "refused: an upgrade elsewhere");
      return;
    }
    // A page of another site may open a WebSocket to any address; only the join page's own
    // origin (or no browser at all: no Origin) is let in.
    const std::string origin(request[http::field::origin]);
    const std::string host(request[http::field::host]);
    // Behind a TLS proxy the page's origin is https:// and the Host the proxy passes on.
    if (!origin.empty() && origin != "http://" + host && origin != "https://" + host) {
      answer(http::status::forbidden, request, "only the join page of this host may connect\n",
             "refused: a page from another origin (" + origin + ")");
      return;
    }
    stream.expires_never();
    auto client = std::make_shared<Client>(impl, std::move(slot), stream.release_socket(), peer);
    client->run(std::move(request));
  }

  void serve(const http::request<http::string_body>& request) {
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      answer(http::status::method_not_allowed, request, "only GET\n", "refused: a method");
      return;
    }
    std::string_view target(request.target().data(), request.target().size());
    target = target.substr(0, target.find('?'));
    const PageFile* file = findPageFile(target);
    if (file == nullptr) {
      answer(http::status::not_found, request, "no such file\n",
             "refused: no such file " + std::string(target.substr(0, 80)));
      return;
    }
    response = {http::status::ok, request.version()};
    response.set(http::field::content_type, std::string(file->contentType));
    response.body() = request.method() == http::verb::head ? std::string() : file->body;
    finish(request, file->body.size());
  }

  void answer(http::status code, const http::request<http::string_body>& request, std::string body,
              const std::string& logLine) {
    impl.log.line(peer + " " + logLine);
    response = {code, request.version()};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.body() = std::move(body);
    finish(request, response.body().size());
  }

  void finish(const http::request<http::string_body>&, std::size_t length) {
    response.set(http::field::server, "valdo");
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.set(
        "Content-Security-Policy",
        "default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'self' ws: wss:; "
        "frame-ancestors 'none'");
    response.keep_alive(false);
    response.content_length(length);
    http::async_write(stream, response,
                      [self = shared_from_this()](beast::error_code, std::size_t) {
                        beast::error_code ignored;
                        self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                      });
  }
};

void HostServer::Impl::accept() {
  acceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || stopping) return;
    if (ec) {
      // Out of file descriptors, say: try again in a moment rather than spin.
      pause->expires_after(std::chrono::milliseconds(100));
      pause->async_wait([this](beast::error_code e) {
        if (!e) accept();
      });
      return;
    }
    if (open >= limits.connections) {
      log.line(peerOf(socket) + " refused: too many connections");
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      std::make_shared<HttpSession>(*this, Slot(*this), std::move(socket))->run();
    }
    accept();
  });
}

void HostServer::Impl::join(const std::shared_ptr<Client>& client, int seat) {
  client->id = nextSender++;
  client->seat = seat;
  clients[client->id] = client;
  if (seat > 0) {
    // The newest connection of a seat holds it: the old one is a tab left open, or a line
    // that dropped without the host noticing yet.
    if (auto old = clients.find(holder[seat]); old != clients.end() && old->second != client) {
      old->second->bye(Farewell::Replaced, "THIS SEAT WAS OPENED ELSEWHERE",
                       "replaced: seat " + std::to_string(seat) + " opened again");
    }
    holder[seat] = client->id;
  }
  log.line(client->peer +
           " joined: " + (seat == 0 ? std::string("watching") : "seat " + std::to_string(seat)));
  push(NetEvent{NetEvent::Kind::Joined, client->id, seat, {}});
  client->send(encode(Welcome{kVersion, seat}));
  client->sendPicture();
  client->send(encode(Status{status}));
}

void HostServer::Impl::leave(Client& client) {
  const Sender id = client.id;
  const int seat = client.seat;
  if (seat > 0 && holder[seat] == id) holder[seat] = 0;
  log.line(client.peer +
           " left: " + (seat == 0 ? std::string("watching") : "seat " + std::to_string(seat)));
  push(NetEvent{NetEvent::Kind::Left, id, seat, {}});
  // Last: this may be the last owner of the client.
  clients.erase(id);
}

HostServer::HostServer(const HostAddress& where, HostLog& log, const HostLimits& limits)
    : impl_(std::make_shared<Impl>(log, limits)) {
  Impl& impl = *impl_;
  impl.wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (impl.wake < 0) throw std::runtime_error("--host: no eventfd");
  boost::system::error_code ec;
  const asio::ip::address address = asio::ip::make_address(where.address, ec);
  if (ec) throw std::runtime_error("--host: '" + where.address + "' is not an IP address");
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(where.port));
  impl.acceptor.emplace(impl.ioc);
  impl.pause.emplace(impl.ioc);
  impl.acceptor->open(endpoint.protocol(), ec);
  if (!ec) impl.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) impl.acceptor->bind(endpoint, ec);
  if (!ec) impl.acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    throw std::runtime_error("--host: cannot listen on " + where.address + ":" +
                             std::to_string(where.port) + ": " + ec.message());
  }
  const tcp::endpoint bound = impl.acceptor->local_endpoint();
  const std::string shown = bound.address().is_v6() ? "[" + bound.address().to_string() + "]"
                                                    : bound.address().to_string();
  impl.base = "http://" + shown + ":" + std::to_string(bound.port());
}

HostServer::~HostServer() {
  // Not stopped on purpose (a signal, an error): the connections just drop, so the clients
  // keep trying and find the host again once it goes on from its automatic save.
  Impl& impl = *impl_;
  if (!impl.thread.joinable()) return;
  asio::post(impl.ioc, [&impl] { impl.ioc.stop(); });
  impl.thread.join();
}

std::string HostServer::base() const {
  return impl_->base;
}

void HostServer::start(const Invitations& invitations) {
  Impl& impl = *impl_;
  impl.invitations = invitations;
  impl.accept();
  impl.thread = std::thread([&impl] { impl.ioc.run(); });
}

void HostServer::stop(std::string_view why) {
  Impl& impl = *impl_;
  if (!impl.thread.joinable()) return;
  asio::post(impl.ioc, [&impl, text = std::string(why)] {
    impl.stopping = true;
    beast::error_code ignored;
    impl.acceptor->close(ignored);
    // A copy: saying goodbye may end a client and take it out of the map.
    const auto clients = impl.clients;
    for (const auto& [id, client] : clients) client->bye(Farewell::HostEnds, text, "");
    // The goodbyes have a moment to go out; nobody waits for a client that does not answer.
    impl.pause->expires_after(std::chrono::milliseconds(300));
    impl.pause->async_wait([&impl](beast::error_code) { impl.ioc.stop(); });
  });
  impl.thread.join();
}

int HostServer::wakeFd() const {
  return impl_->wake;
}

std::vector<NetEvent> HostServer::takeEvents() {
  Impl& impl = *impl_;
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = ::read(impl.wake, &count, sizeof count);
  const std::lock_guard lock(impl.mutex);
  std::vector<NetEvent> out;
  out.swap(impl.events);
  return out;
}

void HostServer::publish(const Picture& picture) {
  Impl& impl = *impl_;
  asio::post(impl.ioc, [&impl, picture] {
    impl.picture = picture;
    for (const auto& [id, client] : impl.clients) client->sendPicture();
  });
}

void HostServer::broadcast(std::string message) {
  Impl& impl = *impl_;
  asio::post(impl.ioc, [&impl, message = std::move(message)] {
    for (const auto& [id, client] : impl.clients) client->send(message);
  });
}

void HostServer::setStatus(std::string text) {
  Impl& impl = *impl_;
  asio::post(impl.ioc, [&impl, text = std::move(text)] {
    if (text == impl.status) return;
    impl.status = text;
    const std::string message = encode(Status{text});
    for (const auto& [id, client] : impl.clients) client->send(message);
  });
}

void HostServer::refuse(Sender sender, Refusal reason) {
  Impl& impl = *impl_;
  asio::post(impl.ioc, [&impl, sender, reason] {
    if (auto it = impl.clients.find(sender); it != impl.clients.end()) {
      it->second->send(encode(Refused{reason}));
    }
  });
}

}  // namespace valdo::net
