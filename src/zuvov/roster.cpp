#include "src/zuvov/roster.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combat_healthbars.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_inherit.h"
#include "src/screens/roster_sidebar.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

double roster_get_num_zuvov_of_type(const Value& type_id) {
  const Value n = struct_get(DUDE_TALLY, engine::string(type_id));
  return n.is_undefined() ? 0 : n.number();
}

double roster_get_num_zuvov_excluding_types(const Value& type_ids) {
  const Value excluded = to_array(type_ids);
  double n = 0;
  for (const Value& id : array_items(DUDE_IDS)) {
    if (!array_contains(excluded, dude_get(id)["type"])) n += 1;
  }
  return n;
}

Value dude_type_get_dude_ids(const Value& type_id) {
  const Value ids = type_id.is_string() ? struct_get(DUDE_IDS_BY_TYPE, type_id.str()) : undefined;
  return ids.is_array() ? ids : array_create(0);
}

Value dude_types_get_dude_ids(const Value& type_ids) {
  const Value out = array_create(0);
  const Value type_list = to_array(type_ids);
  for (const Value& type : array_items(type_list)) {
    const Value id_list = dude_type_get_dude_ids(type);
    for (const Value& id : array_items(id_list)) array_push(out, id);
  }
  array_remove_duplicates(out);
  return out;
}

double dude_type_get_num_conscious(const Value& type_id) {
  double n = 0;
  const Value id_list = dude_type_get_dude_ids(type_id);
  for (const Value& id : array_items(id_list)) {
    if (!dude_is_knocked_out(id)) n += 1;
  }
  return n;
}

bool dude_is_knocked_out(const Value& dude_id) {
  return dude_get(dude_id)["knockout_rounds"] > Value(0);
}

void roster_refresh_num_unconscious_zuvov() {
  NUM_ZUVOV_ACTIVE = 0;
  ZUVOV_ACTIVE = struct_create();
  UNCONSCIOUS_ZUVOV_BY_ID = struct_create();
  NUM_ZUVOV_REMAINING_BY_TYPE = struct_create();
  NUM_UNCONSCIOUS_ZUVOV = 0;
  NUM_REVIVABLE_ZUVOV = 0;
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    if (dude_is_knocked_out(id)) {
      struct_set(UNCONSCIOUS_ZUVOV_BY_ID, id.str(), true);
      if (!dude_is_temporary(id)) NUM_REVIVABLE_ZUVOV += 1;
    } else {
      dude_set_active(id);
    }
  }
  NUM_UNCONSCIOUS_ZUVOV = struct_names_count(UNCONSCIOUS_ZUVOV_BY_ID);
  if (room() == room_battle()) {
    gameplay_callback_emit("on_unconscious_change", undefined);
    healthbar_specials_refresh();
  }
}

void zuvov_purge_temporary() {
  for (int64_t i = static_cast<int64_t>(array_length(DUDE_IDS)) - 1; i >= 0; --i) {
    if (i >= static_cast<int64_t>(array_length(DUDE_IDS))) continue;
    const Value id = DUDE_IDS.at(i);
    if (dude_is_temporary(id)) dude_delete(id);
  }
}

void dude_delete(const Value& dude_id) {
  // 1-2
  const Value dude = dude_get(dude_id);
  if (!dude.is_struct_value()) return;
  const Value type = dude["type"];
  const bool temporary = dude_type_is_temporary(type);
  array_delete_element(DUDE_IDS, dude_id);
  // 3
  if (dude["knockout_rounds"] > Value(0)) {
    NUM_UNCONSCIOUS_ZUVOV = std::max(0.0, NUM_UNCONSCIOUS_ZUVOV.number() - 1);
    if (!temporary) NUM_REVIVABLE_ZUVOV = std::max(0.0, NUM_REVIVABLE_ZUVOV.number() - 1);
  } else {
    dude_unset_active(dude_id);
  }
  // 4-6
  struct_increment(DUDE_TALLY, type, -1, true);
  struct_array_delete_element(DUDE_IDS_BY_TYPE, type, dude_id, true);
  struct_remove(ZUVOV, engine::string(dude_id));
  // 7
  if (!temporary && real_eq(roster_get_num_zuvov_of_type(type), 0)) {
    array_delete_element(ROSTER_ORDER, type);
    ranch_roster_repopulate_zuvov();
  }
}

void ranch_roster_repopulate_zuvov() {
  if (!tl_exists("dude_list")) return;
  tl_destroy_cells("dude_list");
  tl_add_cells("dude_list", dude_roster_cells());
}

}  // namespace skirmada
