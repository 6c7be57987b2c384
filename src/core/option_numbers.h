#pragma once
// The game options by their numbers on the options screen (GameState::options[1..27]), all of
// them named here so that a rule reads `option::kBuildRandomFactor`, never a bare 20.
namespace valdo {

constexpr int kOptions = 27;

namespace option {
inline constexpr int kPauseAtGo = 1;
inline constexpr int kStartCash = 2;
inline constexpr int kStartHouses = 3;
inline constexpr int kStartHotels = 4;
// The computer's purchase of a square.
inline constexpr int kBuyCashThreshold = 5;
inline constexpr int kBuyUnsoldHouses = 6;
inline constexpr int kBuyUnsoldHotels = 7;
// The computer's trade proposals.
inline constexpr int kTradeOwnedProperties = 8;
inline constexpr int kTradeRandomFactor = 9;
inline constexpr int kTradePercentage = 10;
// The computer buying back its mortgages.
inline constexpr int kBuyBackRandomFactor = 11;
inline constexpr int kBuyBackCashThreshold1 = 12;
inline constexpr int kBuyBackCashThreshold2 = 13;
inline constexpr int kBuyBackUnsoldHouses = 14;
inline constexpr int kBuyBackUnsoldHotels = 15;

inline constexpr int kCashDealTradeFactor = 16;
inline constexpr int kFreeParkingRefill = 17;
inline constexpr int kRentInJail = 18;
inline constexpr int kBuysPassedUpSquares = 19;
// The computer building houses and hotels.
inline constexpr int kBuildRandomFactor = 20;
inline constexpr int kBuildCashThreshold1 = 21;
inline constexpr int kBuildCashThreshold2 = 22;
inline constexpr int kBuildCashThreshold3 = 23;
inline constexpr int kBuildUnsoldHouses = 24;
inline constexpr int kBuildUnsoldHotels = 25;
inline constexpr int kBuildBuysThreshold = 26;

inline constexpr int kDisplayTimeFactor = 27;
}  // namespace option

}  // namespace valdo
