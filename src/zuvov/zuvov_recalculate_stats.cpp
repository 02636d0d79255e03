#include "src/zuvov/zuvov_recalculate_stats.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_type.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/text_hash_cache.h"
#include "src/core/log/tracelet.h"
#include "src/items/food/food.h"
#include "src/meta/collectibles.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

bool recalculating = false;

struct Guard {
  Guard() { recalculating = true; }
  ~Guard() { recalculating = false; }
};

// The hashes of a struct's field names, in the order of its names.
std::vector<int32_t> type_hashes(const Value& s) {
  if (const Struct* plain = plain_struct(s)) return plain->hashes();
  std::vector<int32_t> out;
  for (const std::string& name : struct_get_names_list(s)) out.push_back(variable_get_hash(name));
  return out;
}

// The places where the roster's types were found last among the run-time fields of
// STAT_TEMPLATES and of DUDE_TYPES, by their place in the list of types: the tables keep their
// order from one recalculation to the next, so a look-up checks that place before it searches.
struct TypePlaces {
  int32_t stat_template = -1, type = -1;
};

std::vector<TypePlaces>& type_places(size_t count) {
  static std::vector<TypePlaces> places;
  if (places.size() < count) places.resize(count);
  return places;
}

// struct_get_from_hash(table, hash), found first at the place it was found last.
Value table_get(const Value& table, int32_t hash, int32_t& place) {
  Value held;
  const Value* v = struct_field_in_place(table, hash, place, held);
  return v ? *v : Value();
}

}  // namespace

void zuvov_recalculate_stats() {
  if (recalculating) {
    if (TRACELET) {
      tracelet("zuvov", "zuvov_recalculate_stats was called while it runs; the call is refused.");
    }
    return;
  }
  const Guard guard;
  // 1-3
  dude_bonuses_clear();
  roster_refresh_num_unconscious_zuvov();
  // The types by their names' hashes: a template and a type are found by a name's hash as by
  // the name.
  const std::vector<int32_t> types = type_hashes(DUDE_TALLY);
  // 4-5
  // The tables are read again for each type: a template's hooks run game code. Between the
  // recalculations nothing else runs game code.
  std::vector<TypePlaces>& places = type_places(types.size());
  {
    const StatTemplateRun run;
    for (size_t i = 0; i < types.size(); ++i) {
      stat_template_recalculate_template(
          table_get(STAT_TEMPLATES, types[i], places[i].stat_template), true);
    }
    stat_template_recalculate("skeleton", true);
    stat_template_recalculate("echo", true);
  }
  // 6
  static const int32_t synergies_hash = variable_get_hash("synergies");
  for (size_t i = 0; i < types.size(); ++i) {
    // A type record's synergies are read in place, and held only as the list of them that the
    // pushes (game code) are called from.
    Value type_held, synergies_held;
    const Value* type = struct_field_in_place(DUDE_TYPES, types[i], places[i].type, type_held);
    const Value* synergies = nullptr;
    if (const CombatantType* record = type ? struct_cast<CombatantType>(*type) : nullptr) {
      synergies = std::as_const(*record).peek(synergies_hash);
    } else {
      synergies_held = struct_get_from_hash(type ? *type : Value(), synergies_hash);
      synergies = &synergies_held;
    }
    if (!synergies || !synergies->is_array()) continue;
    for (const Value& synergy : std::vector<Value>(array_items(*synergies))) {
      const Value push = synergy["stat_push"];
      if (!push.is_undefined()) push();
    }
  }
  // 7-10
  gameplay_callback_emit("on_stat_push");
  food_stats_apply();
  arenamods_push_stats();
  tl_event_emit("dude_stats_update");
  // 11-12
  struct_remove(TYPES_NEEDING_BUFF_VALUE_REFRESH, "dude");
  with<o_combatant>(o_all_zuvov_object(), [](o_combatant& f) {
    if (f.knocked_out) return;
    // Nothing to take out of an empty plain struct, and no name to make for it.
    const Struct* marked = plain_struct(ENTITIES_NEEDING_BUFF_VALUE_REFRESH);
    if (!marked || marked->count() > 0) {
      // A string id's field is taken out by its name's hash, known by the id's identity.
      if (f.combatant_id.is_string() && ENTITIES_NEEDING_BUFF_VALUE_REFRESH.is_struct_value()) {
        ENTITIES_NEEDING_BUFF_VALUE_REFRESH.struct_obj()->remove(combatant_id_hash(f.combatant_id));
      } else {
        struct_remove(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, engine::string(f.combatant_id));
      }
    }
    f.inherit_stats();
  });
  // 13
  if (room() == room_ranch()) base_stat_achievements_refresh();
  for (const std::string& type : struct_get_names_list(DUDE_TYPE_BONUSES)) {
    sort_by(struct_get(DUDE_TYPE_BONUSES, type), "sort_index", false);
  }
}

}  // namespace skirmada
