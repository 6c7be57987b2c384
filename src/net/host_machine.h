#pragma once
// The machine of a host: the host's terminal with the network beside it. The keyboard takes
// keys from the host's terminal and from the seats' holders and lets through only those of
// whoever the game waits on; the presenter and the speaker give every client what the host's
// terminal shows and plays. The game runs on it exactly as on the terminal alone.
#include <deque>
#include <optional>
#include <string>

#include "net/host_server.h"
#include "net/seat_control.h"
#include "platform/machine.h"
#include "platform/terminal/terminal_machine.h"

namespace valdo::net {

class HostMachine final : public Keyboard, public Speaker, public Presenter {
 public:
  HostMachine(TerminalMachine& terminal, HostServer& server);

  Machine machine() {
    return Machine{terminal_.display(), *this, *this, terminal_, terminal_.random(), *this};
  }

  // Keyboard
  std::string poll(Reading reading) override;
  int waitForInput() override;
  void await(const Awaited& awaited) override;
  bool heldApart(int a, int b) const override { return control_.heldApart(a, b); }
  // Speaker
  void tone(double hz, double ticks) override;
  void beep() override;
  void setBackground(bool background) override { terminal_.setBackground(background); }
  // Presenter
  void present(const Display& display) override;

  const SeatControl& seats() const { return control_; }

 private:
  // Takes in what the network thread has for the game.
  void takeEvents();
  void showStatus();
  // A key of the host's own terminal: false when it was the host's own command or refused.
  bool hostKeyCounts(const std::string& key);

  TerminalMachine& terminal_;
  HostServer& server_;
  SeatControl control_;
  Awaited awaited_;
  struct RemoteKey {
    Sender from;
    KeyPress key;
  };
  std::deque<RemoteKey> remote_;
  std::optional<Picture> shown_;
  std::string status_;
};

}  // namespace valdo::net
