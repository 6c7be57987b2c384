#pragma once
// The computer's building: which of its squares can take another building, and buying them.
#include <vector>

namespace valdo {
class Game;
// The computer builds houses and hotels on its complete groups while its factors allow; when
// it bought anything its listing is drawn again.
void computerBuild(Game& game);
// The squares of the current seat that carry the group mark and can take another building,
// in holdings order.
std::vector<int> buildCandidates(const Game& game);
}  // namespace valdo
