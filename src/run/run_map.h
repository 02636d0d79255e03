#pragma once
// The run map reads the round schedule: the Merchant visits on every positive multiple of
// ROUNDS_PER_SHOP.

#include "src/run/round_schedule.h"
