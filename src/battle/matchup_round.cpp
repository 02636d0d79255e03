// The round's offers and the beginning of the chosen battle.

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/ranch/promoter.h"
#include "src/run/acts.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"

namespace skirmada {

using namespace engine;

// The list is emptied in place and each offer is added only once it is built, so the second is
// generated with the first already in MATCHUPS, where the uniqueness check looks for it. A
// fractional week of 4.2 gives offers for round 5.
void matchups_generate_for_week(const Value& week) {
  array_resize(MATCHUPS, 0);
  const int count = (week == Value(1) || round_has_boss(week)) ? 1 : 2;
  for (int i = 0; i < count; ++i) {
    array_push(MATCHUPS, Value(make_ref<Matchup>(std::ceil(real(week)), i > 0)));
  }
}

void matchup_begin(const Value& matchup) {
  animals_clear();
  const Value enemies = matchup["enemies"];
  if (enemies.is_struct_value()) {
    for (const auto& id : struct_get_names_list(enemies)) {
      // A count is cut to its whole part: 2.7 makes two records, 0.5 makes none.
      const double n = std::trunc(real(struct_get(enemies, id)));
      for (double k = 0; k < n; ++k) animal_generate(id);
    }
  }
  const Value mods = matchup.is_struct_value() ? matchup["arena_modifiers"] : Value();
  ARENA_MODIFIERS_ACTIVE = mods.is_array() ? variable_clone(mods) : array_create(0);
  CURRENT_MATCHUP = matchup;
  arena_update_dimensions(WEEK);
  // Only an empty reward struct is filled, so beginning a battle with rewards already rolled
  // neither rerolls nor saves them.
  if (struct_names_count(ROUND_END_REWARDS) == 0) {
    round_end_rewards_populate();
    save_progress();
  }
  if (!static_cast<bool>(PROMOTER_FIGHTING) && !round_has_promoter()) promoter_reset();
  room_goto(room_battle());
}

}  // namespace skirmada
