#pragma once
// The host's server: the join page over HTTP and the clients' WebSockets on one port, run on a
// thread of its own (Boost.Beast over Boost.Asio). It checks every connection and message
// itself and hands the game thread only what a seat's holder did: joined, left, pressed a key.
// The game thread sends it the picture, the tones and the status line.
#include <memory>
#include <string>
#include <vector>

#include "net/host_log.h"
#include "net/invitations.h"
#include "net/protocol.h"
#include "net/seat_control.h"

namespace valdo::net {

struct HostAddress {
  std::string address = "127.0.0.1";
  int port = 0;  // 0: any free port (the links say which)
};

// What happened on the network, for the game thread.
struct NetEvent {
  enum class Kind { Joined, Left, Key };
  Kind kind = Kind::Key;
  Sender sender = 0;
  int seat = 0;  // Joined: the seat (0: watching)
  KeyPress key;  // Key
};

// How much the server takes before it refuses.
struct HostLimits {
  int connections = 32;             // open at once, the page's downloads included
  double keysPerSecond = 20;        // a player's steady pace, and
  double keyBurst = 40;             // how many keys may come at once (a pasted name)
  int floodKeys = 400;              // keys refused for pace before the connection is dropped
  std::size_t sendQueue = 1 << 20;  // bytes waiting for a client that does not read
  int helloSeconds = 10;            // from the upgrade to the HELLO
  int requestSeconds = 10;          // to send a whole HTTP request
  int idleSeconds = 30;             // a WebSocket silent this long (no pong either) is dropped
};

class HostServer {
 public:
  // Binds the port; throws std::runtime_error with the reason when it cannot.
  HostServer(const HostAddress& where, HostLog& log, const HostLimits& limits = {});
  ~HostServer();
  HostServer(const HostServer&) = delete;
  HostServer& operator=(const HostServer&) = delete;

  // http://ADDRESS:PORT of the port bound, for the links.
  std::string base() const;
  // Starts serving with these invitations.
  void start(const Invitations& invitations);
  // Says goodbye to every client and stops. Destroyed without it, the server drops every
  // connection without a word, and the clients keep trying to come back.
  void stop(std::string_view why);

  // Readable while events wait; takeEvents empties it.
  int wakeFd() const;
  std::vector<NetEvent> takeEvents();

  // The picture every client is to see; each is sent what changed for it.
  void publish(const Picture& picture);
  // A message for every client (a tone, a beep).
  void broadcast(std::string message);
  void setStatus(std::string text);
  // Tells `sender` (only) that its key was refused.
  void refuse(Sender sender, Refusal reason);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace valdo::net
