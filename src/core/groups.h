#pragma once
// The group analysis: the holdings of a seat in order and its group marks brought up to date
// (core/holdings.h), with the tone sweep that is its audible sign.
namespace valdo {
class Game;
// For `seat`, whether or not it is the current one.
void analyzeGroups(Game& game, int seat);
// For the current seat.
void analyzeGroups(Game& game);
}  // namespace valdo
