#include "turn/jail.h"

#include "core/game.h"

namespace valdo {

// Jail's rules come next; until then a seat in jail simply moves on.
void offerJailRelease(Game& game) {
  game.state.current().inJail = 0;
}
bool wantsToLeaveJail(Game&) {
  return false;
}
bool jailThrowRule(Game& game) {
  game.state.current().inJail = 0;
  return true;
}

}  // namespace valdo
