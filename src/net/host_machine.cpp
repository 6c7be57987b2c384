/*
 * Merges the host's keys with those sent by remote players, and gives sound, pictures and status
 * to terminal and server alike. Polling and waiting first drain the server's events into seat
 * claims and a queue of remote keys. A queued key is judged only when polled, against the latest
 * await(), not the turn in which it arrived.
 */
#include "net/host_machine.h"

#include "platform/keys.h"

namespace valdo::net {
namespace {

Refusal refusalFor(Verdict verdict) {
  switch (verdict) {
    case Verdict::Watching:
      return Refusal::Watching;
    case Verdict::HostOnly:
      return Refusal::HostOnly;
    default:
      return Refusal::NotYourTurn;
  }
}

}  // namespace

HostMachine::HostMachine(TerminalMachine& terminal, HostServer& server)
    : terminal_(terminal), server_(server) {
  terminal_.wakeOn(server_.wakeFd());
  showStatus();
}

void HostMachine::takeEvents() {
  for (NetEvent& e : server_.takeEvents()) {
    switch (e.kind) {
      case NetEvent::Kind::Joined:
        if (e.seat > 0) control_.claim(e.seat, e.sender);
        break;
      case NetEvent::Kind::Left:
        // By sender, not seat: when a seat is opened again, the new connection's Joined comes
        // before the old one's Left.
        control_.leave(e.sender);
        break;
      case NetEvent::Kind::Key:
        remote_.push_back({e.sender, std::move(e.key)});
        break;
    }
  }
  showStatus();
}

void HostMachine::showStatus() {
  std::string text = control_.status(awaited_);
  if (text == status_) return;
  status_ = text;
  terminal_.setStatusLine(text);
  server_.setStatus(std::move(text));
}

bool HostMachine::hostKeyCounts(const std::string& key) {
  // F12, which the game does not read: the host plays the seat waited on at its own keyboard
  // while that seat's holder is away.
  if (keyCode(key) == scan::kF12) {
    if (control_.away(awaited_.seat)) {
      control_.takeBack(awaited_.seat);
      showStatus();
    } else {
      terminal_.beep();
    }
    return false;
  }
  if (control_.judge(kHostKeyboard, key, awaited_) == Verdict::Pass) return true;
  terminal_.beep();
  return false;
}

std::string HostMachine::poll(Reading reading) {
  takeEvents();
  // A refused key is used up and the next one tried; remote keys get their turn once the terminal
  // has none left.
  for (std::string key = terminal_.poll(reading); !key.empty(); key = terminal_.poll(reading)) {
    if (hostKeyCounts(key)) return key;
  }
  while (!remote_.empty()) {
    RemoteKey k = std::move(remote_.front());
    remote_.pop_front();
    const std::string& given = reading == Reading::Key ? k.key.key : k.key.text;
    if (given.empty()) continue;  // a key that types nothing, where text is typed
    const Verdict verdict = control_.judge(k.from, k.key.key, awaited_);
    if (verdict == Verdict::Pass) return given;
    // Heard by the sender alone: nobody else's screen or speaker changes.
    server_.refuse(k.from, refusalFor(verdict));
  }
  return {};
}

int HostMachine::waitForInput() {
  takeEvents();
  // Draining has reset the wake descriptor, so keys still queued here would not end the wait.
  if (!remote_.empty()) return 0;
  const int waited = terminal_.waitForInput();
  takeEvents();
  return waited;
}

void HostMachine::await(const Awaited& awaited) {
  awaited_ = awaited;
  showStatus();
}

void HostMachine::tone(double hz, double ticks) {
  // Clients get whole hertz, rounded: 440.6 goes out as 441, while the terminal plays the exact
  // value.
  server_.broadcast(encode(Tone{static_cast<int>(hz + 0.5), ticks}));
  terminal_.tone(hz, ticks);
}

void HostMachine::beep() {
  server_.broadcast(encodeBeep());
  terminal_.beep();
}

void HostMachine::present(const Display& display) {
  terminal_.present(display);
  Picture now = pictureOf(display);
  // shown_ starts empty, so the first picture is published whatever it holds.
  if (shown_ && *shown_ == now) return;
  server_.publish(now);
  shown_ = std::move(now);
}

}  // namespace valdo::net
