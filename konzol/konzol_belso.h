#pragma once

// The console unit's own: what its files share. Nothing outside the unit includes it.

#include "konzol.h"

// Writes out what the output holds. A write that fails ends the output: what it held is dropped,
// and so is everything after it.
void kiurit(konzol& k);
