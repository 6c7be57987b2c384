/*
 * Chains line input, prefix parsing and rounding; huge answers saturate at the int limits.
 */
#include "commands/typed_number.h"

#include "console/basic_number.h"
#include "core/game.h"

namespace valdo {

int readTypedNumber(Game& game, std::string_view prompt) {
  return roundHalfAway(textValue(game.screen.readLine(prompt)));
}

}  // namespace valdo
