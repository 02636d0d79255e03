/*
 * Rebuilds the statistic records and their ordered id list from empty, so a repeated call leaves
 * no duplicate ids.
 */
#include "src/screens/scoreboard_stats.h"

#include <string>

namespace skirmada {

using namespace engine;

void init_scoreboard_stats() {
  SCOREBOARD_STAT_INFO = struct_create();
  SCOREBOARD_STAT_IDS = array_create(0);
  for (const char* id : {"knocked_out", "saves", "kills", "damage_dealt", "healing_done",
                         "damage_prevented", "damage_taken"}) {
    // For "saves" the name key becomes "scoreboard_stat_saves_name".
    struct_set(SCOREBOARD_STAT_INFO, id,
               struct_create({{"id", Value(id)},
                              {"name", Value(std::string("scoreboard_stat_") + id + "_name")}}));
    array_push(SCOREBOARD_STAT_IDS, Value(id));
  }
}

}  // namespace skirmada
