#include "src/zuvov/dude.h"

#include <string>
#include <unordered_set>

#include "engine/core/array.h"
#include "engine/world/room.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_inherit.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/geometry/vec2.h"
#include "src/core/instances/instance_create.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/meta/collectibles.h"
#include "src/run/game_modes.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_ranch_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

// Whether roster_order_refresh would change the order now, answered from the types alone: it
// drops a type on the order that has no dudes (in the standard mode; in the others only
// "basic") or is temporary, and places the type of any dude that is missing. DUDE_TALLY's keys
// are the types of the dudes in DUDE_IDS (the Dude constructor and dude_delete keep them so);
// when its counts do not add up to DUDE_IDS, the answer is yes and the whole refresh runs.
// Costs the number of types, where the refresh walks every dude.
bool roster_order_stale() {
  const bool classic = engine::string(GAME_MODE) == "classic";
  std::unordered_set<std::string> placed;
  for (const Value& type : array_items(ROSTER_ORDER)) {
    const bool temporary = dude_type_is_temporary(type);
    const std::string name = engine::string(type);
    if ((classic || type == Value("basic") || temporary) &&
        (temporary || !struct_exists(DUDE_TALLY, name))) {
      return true;
    }
    placed.insert(name);
  }
  double dudes = 0;
  for (const std::string& type : struct_get_names_list(DUDE_TALLY)) {
    dudes += real(struct_get(DUDE_TALLY, type));
    if (!dude_type_is_temporary(Value(type)) && placed.count(type) == 0) return true;
  }
  return dudes != array_length(DUDE_IDS);
}

}  // namespace

const StructType& Dude::type_info() {
  static const StructType t("Dude", &Combatant::type_info(), {}, struct_factory<Dude>);
  return t;
}

Dude::Dude(const Value& type_id, const Value& combatant_id) : Combatant(type_info()) {
  const Value self(this);
  // 1-6
  const bool given = !combatant_id.is_undefined() &&
                     !(combatant_id.is_ptr() && combatant_id.raw_pointer() == nullptr);
  id = given ? combatant_id : Value(_combatant_id_generate());
  type = type_id;
  combatant_type = 0;
  const Value t = dude_type_get(type_id);
  color = t["color"];
  icon = t["icon"];
  combatant_inherit_from_type(self, t);
  // 7-11
  struct_set(ZUVOV, id.str(), self);
  struct_increment(DUDE_TALLY, type, 1);
  struct_array_push(DUDE_IDS_BY_TYPE, type, id);
  dude_type_add_to_roster(type);
  array_push(DUDE_IDS, id);
  // 12-18
  sprite = t["sprite"];
  foot_position = Value(struct_new<Vec2>(670, 732));
  visual_scale = t["visual_scale"];
  radius = 60;
  hit_sounds = sounds_fallback("sfx_combat_punch",
                               array_of({Value("sfx_swing_neutral"), Value("sfx_impact_club")}));
  hp = stats["hpmax"];
  hp_percent = 1;
}

std::string _combatant_id_generate() {
  double length = 3;
  for (;;) {
    std::string candidate = generate_consonumeric_string(length, true);
    if (!struct_exists(ZUVOV, candidate) && !struct_exists(ANIMALS, candidate)) return candidate;
    length += 1;
  }
}

Value dude_generate(const Value& type_id, const Value& combatant_id, bool discover) {
  // 1-3
  const bool temporary = dude_type_is_temporary(type_id);
  const bool new_type = !temporary && !array_contains(ROSTER_ORDER, type_id);
  const Value dude(struct_new<Dude>(type_id, combatant_id));
  if (!temporary) {
    // The constructor placed a new type; a roster order that was refreshed stays so, and the
    // whole refresh (a walk over every dude) runs only when something else left it stale.
    if (roster_order_stale()) roster_order_refresh();
    if (discover && !static_cast<bool>(CUSTOM_MATCHUP_MODE)) collectible_set_discovered(type_id);
  }
  if (room() == room_ranch()) {
    // 4
    if (new_type) {
      ranch_roster_repopulate_zuvov();
    } else {
      tl_event_emit("dude_tally_change");
    }
    const Value walker = instance_create(ARENA_CENTER_X, ARENA_CENTER_Y, o_ranch_dude_object());
    variable_instance_set(walker, "combatant_struct", dude);
    if (o_ranch_dude* d = instance_get<o_ranch_dude>(walker)) d->setup();
    zuvov_recalculate_stats();
  } else {
    // 5
    dude_set_active(dude["id"]);
    dude_add_to_healthbars(dude["id"]);
  }
  return dude;
}

Value dude_get(const Value& combatant_id) {
  if (!combatant_id.is_string()) return undefined;
  return struct_get(ZUVOV, combatant_id.str());
}

bool dude_is_temporary(const Value& combatant_id) {
  return dude_type_is_temporary(dude_get(combatant_id)["type"]);
}

void zuvov_heal_all() {
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    if (!dude_is_knocked_out(Value(id))) combatant_hp_set_percent(struct_get(ZUVOV, id), 1);
  }
}

void zuvov_clear() {
  ZUVOV = struct_create();
  DUDE_TALLY = struct_create();
  DUDE_IDS = array_create(0);
  DUDE_IDS_BY_TYPE = struct_create();
  NUM_UNCONSCIOUS_ZUVOV = 0;
  NUM_REVIVABLE_ZUVOV = 0;
  NUM_ZUVOV_REMAINING_BY_TYPE = struct_create();
  ZUVOV_ACTIVE = struct_create();
  NUM_ZUVOV_ACTIVE = 0;
  ROSTER_ORDER = array_create(0);
  dude_stat_templates_reset_all();
}

}  // namespace skirmada
