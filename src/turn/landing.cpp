#include "turn/landing.h"

#include "core/game.h"

namespace valdo {

// The landing rules come next; until then a landing does nothing.
void offerForSale(Game&) {}
void chargeRent(Game&) {}
void mortgagedProperty(Game&) {}
void incomeTax(Game&) {}
void luxuryTax(Game&) {}
void freeParking(Game&) {}
void goToJail(Game&) {}

}  // namespace valdo
