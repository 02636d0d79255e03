#include "src/run/tiers.h"

namespace skirmada {

using namespace engine;

void init_tiers() {
  const Value t1 =
      struct_create({{"tier", 1}, {"winning_round", 105}, {"mutators", struct_create()}});
  const Value t2 = struct_create({{"tier", 2},
                                  {"winning_round", 110},
                                  {"mutators", struct_create({{"mut_enrage_timer", 20}})}});
  const Value t3 = struct_create({{"tier", 3},
                                  {"winning_round", 115},
                                  {"mutators", struct_create({{"mut_enrage_timer", 10}})}});
  TIER_INFO = array_of({Value(), t1, t2, t3});
  TIERS_UNLOCKED = 1;
}

void init_game_modes() { GAME_MODES = struct_create(); }

}  // namespace skirmada
