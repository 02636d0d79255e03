/*
 * Keeps the active and unconscious sets, and the counts derived from them, in step while dudes
 * enter and leave the fight. A knock-out marks the dude's record and then moves him between the
 * sets through dude_unset_active. The sets are keyed by the id turned into a string.
 */
#include "src/zuvov/battle_roster.h"

#include <string>

#include "engine/world/room.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/stats.h"
#include "src/core/data/struct_in_place.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// The count of names, read from a plain struct without making them.
void recount_unconscious() {
  const Struct* plain = plain_struct(UNCONSCIOUS_ZUVOV_BY_ID);
  NUM_UNCONSCIOUS_ZUVOV =
      plain ? static_cast<double>(plain->count()) : struct_names_count(UNCONSCIOUS_ZUVOV_BY_ID);
}

}  // namespace

void dude_set_active(const Value& combatant_id) {
  const std::string id = engine::string(combatant_id);
  // Returning early for a dude already in the set keeps the two counts below from rising twice.
  if (struct_exists(ZUVOV_ACTIVE, id)) return;
  struct_set(ZUVOV_ACTIVE, id, true);
  NUM_ZUVOV_ACTIVE += 1;
  const std::string type = engine::string(dude_get(combatant_id)["type"]);
  const Value n = struct_get(NUM_ZUVOV_REMAINING_BY_TYPE, type);
  struct_set(NUM_ZUVOV_REMAINING_BY_TYPE, type, (n.is_undefined() ? Value(0) : n) + Value(1));
  // The dude's knockout_rounds is not touched here, and while it is above 0 dude_knock_out ignores
  // him.
  struct_remove(UNCONSCIOUS_ZUVOV_BY_ID, id);
  recount_unconscious();
}

void dude_unset_active(const Value& combatant_id) {
  const std::string id = engine::string(combatant_id);
  if (!struct_exists(ZUVOV_ACTIVE, id)) return;
  struct_remove(ZUVOV_ACTIVE, id);
  NUM_ZUVOV_ACTIVE -= 1;
  // The type must be the one he was activated under, since that is where he was counted.
  const std::string type = engine::string(dude_get(combatant_id)["type"]);
  const Value n = struct_get(NUM_ZUVOV_REMAINING_BY_TYPE, type) - Value(1);
  // Dropping the entry at zero means that a type listed here has at least one active dude.
  if (n == Value(0)) {
    struct_remove(NUM_ZUVOV_REMAINING_BY_TYPE, type);
  } else {
    struct_set(NUM_ZUVOV_REMAINING_BY_TYPE, type, n);
  }
  struct_set(UNCONSCIOUS_ZUVOV_BY_ID, id, true);
  recount_unconscious();
}

double get_num_zuvov_active_by_type(const Value& type_id) {
  const Value n = struct_get(NUM_ZUVOV_REMAINING_BY_TYPE, engine::string(type_id));
  return n.is_undefined() ? 0 : n.number();
}

void dude_knock_out(const Value& combatant_id) {
  const Value dude = dude_get(combatant_id);
  if (dude["knockout_rounds"] > Value(0)) return;
  const Value k = dude["stats"]["knockout_rounds"];
  struct_set(dude, "knockout_rounds", (k.is_undefined() ? Value(3) : k) + Value(1));
  // For an active dude the recount inside dude_unset_active replaces this sum with the size of the
  // set, so he is not counted twice.
  NUM_UNCONSCIOUS_ZUVOV += 1;
  dude_unset_active(combatant_id);
  if (!dude_type_is_temporary(dude["type"])) NUM_REVIVABLE_ZUVOV += 1;
  DUDE_STATS_NEED_RECALCULATION = true;
  // The health bars' class totals count only the dudes still standing.
  if (room() == room_battle()) healthbar_specials_refresh();
}

}  // namespace skirmada
