#pragma once
// The two ways out of the middle of a turn. The game was written with jumps: the end of the
// game either leaves the program or goes back to the idle loop from deep inside a payment.
// Both are thrown where that happens and caught only by the main loop (flow/main_loop.cpp).
// Nothing else in the game catches them, and nothing in the game catches `...`.
namespace valdo {

// The players chose to end the program.
struct LeaveProgram {};

// Abandon whatever turn is under way and resume play in the idle loop (after the end-of-game
// screens, when the players press Esc). The catcher clears the message area and greets the
// current seat.
struct ResumePlay {};

}  // namespace valdo
