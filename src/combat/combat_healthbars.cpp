/*
 * Builds the definition of the battle's health-bar column and keeps it current while fighters join
 * or change. The sizes are computed first, because the panel builders copy the size globals into
 * the cells they return. During the fight, hit-point changes and new dudes leave a mark per type
 * in COMBATANT_TYPE_HP_CHANGED, which the type's vertical bars take away when they next draw with
 * sorting on. The stock totals recounted at the end feed the explorer and chef counters.
 */
#include "src/combat/combat_healthbars.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/healthbar_visual.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/screens/combatant_inspector.h"
#include "src/settings/skd_settings.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// Anything that is not an array counts as empty, so a loop over the ids of an unknown type runs
// zero times.
double ids_count(const Value& ids) { return ids.is_array() ? array_length(ids) : 0; }

// Gives undefined for a table that is not a struct or a key that is not a string. Together with
// ids_count this lets a lookup of a missing type end as a count of 0.
Value struct_entry(const Value& s, const Value& key) {
  if (!s.is_struct_value() || !key.is_string()) return undefined;
  return struct_get(s, key.str());
}

// The dude records of the type's roster ids, in stored order.
Value dudes_of_type(const Value& type_id) {
  const Value out = array_create(0);
  const Value ids = struct_entry(DUDE_IDS_BY_TYPE, type_id);
  for (double i = 0; i < ids_count(ids); ++i) {
    // An id without a record is passed over, so the result can be shorter than the type's id list.
    const Value dude = dude_get(ids.at(static_cast<int64_t>(i)));
    if (dude.is_struct_value()) array_push(out, dude);
  }
  return out;
}

// A dude type's block id.
Value block_id(const Value& type_id) { return "dude_type_healthbars_" + string(type_id); }

// Whether the dude stands: hit points above 0 and not knocked out.
bool dude_stands(const Value& id) {
  const Value dude = dude_get(id);
  return dude.is_struct_value() && dude["hp"] > Value(0) && !dude_is_knocked_out(id);
}

// The callers have already checked dude_stands, so the record is read here without a test. A type
// without a record costs the sound; the inspector still opens.
void open_inspector(const Value& id) {
  const Value dude = dude_get(id);
  const Value type = dude_type_get(dude["type"]);
  if (type.is_struct_value()) sonavel_play(type["recruit_sound"]);
  spawn_dude_inspector(id);
}

// The icon button's action for the dude type: the remembered dude of the type while it stands,
// else the first standing dude of the type's ids.
Value icon_open_inspector(const Value& t) {
  // The remembered dude may have fallen since it was last inspected, so it is tested again before
  // it is preferred.
  const Value p = struct_entry(DUDE_INSPECTOR_PREVIOUS, t);
  if (!p.is_undefined() && dude_stands(p)) {
    open_inspector(p);
    return undefined;
  }
  const Value ids = dude_type_get_dude_ids(t);
  for (double i = 0; i < ids_count(ids); ++i) {
    const Value id = ids.at(static_cast<int64_t>(i));
    // dude_stands would also refuse a missing record, but silently; the separate test puts the bad
    // id in the log and goes on to the next one.
    if (!dude_get(id).is_struct_value()) {
      echo("Health-bar icon: no roster dude with id", id);
      continue;
    }
    if (dude_stands(id)) {
      open_inspector(id);
      return undefined;
    }
  }
  return undefined;
}

}  // namespace

void combat_healthbars_refresh_sizes() {
  const bool large = static_cast<bool>(LARGE_UI_MODE);
  const bool wide = GUIWIDTH > RESOLUTION_SAFE_WIDTH.number() * 1.05;
  // The height starts again from its base value at each call, so the factor 1.15 does not pile up
  // from battle to battle. On a wide GUI 100 becomes 115 and 120 becomes 138.
  COMBAT_HEALTHBARS_HEIGHT = large ? 120 : 100;
  if (wide) COMBAT_HEALTHBARS_HEIGHT = engine::round(COMBAT_HEALTHBARS_HEIGHT.number() * 1.15);
  // Taken after the wide factor and not rounded: 100 gives 70, 115 gives 80.5.
  SINGLE_HEALTHBAR_HEIGHT = COMBAT_HEALTHBARS_HEIGHT.number() * 0.7;
  COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE = large ? 22 : 20;
  if (wide) {
    COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE =
        engine::round(COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE.number() * 1.15);
  }
  COMBAT_HEALTHBAR_VERTICAL_WIDTH = COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE;
  // Must come before the shrinking below, so that a crowded roster does not narrow the horizontal
  // bars. With width 20 and gap 4 this is 15 x 20 + 14 x 4 = 356.
  COMBAT_HEALTHBAR_SINGLE_WIDTH =
      15 * COMBAT_HEALTHBAR_VERTICAL_WIDTH.number() + 14 * COMBAT_HEALTHBAR_VERTICAL_GAP.number();
  double most = 0;
  const Value order = ROSTER_ORDER;
  for (double i = 0; i < ids_count(order); ++i) {
    most = std::max(most,
                    ids_count(struct_entry(DUDE_IDS_BY_TYPE, order.at(static_cast<int64_t>(i)))));
  }
  const double limit = large ? 20 : 25;
  if (most > limit) {
    // With 40 dudes in the normal interface the width becomes 20 x 25 / 40 = 12.5, so 40 bars take
    // the 500 pixels of 25 full ones. The gaps keep their size and come on top, and the result is
    // not rounded.
    COMBAT_HEALTHBAR_VERTICAL_WIDTH =
        COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE.number() * (limit / most);
  }
}

Value combat_healthbars_frame() {
  if (!static_cast<bool>(HEALTH_BARS_VISIBLE)) return undefined;
  // Has to run before the builders below, which read the height, widths and gap as they make their
  // cells.
  combat_healthbars_refresh_sizes();
  const Value dudes = _zuvov_healthbars_frame();
  const Value timer = combat_timer_frame();
  const Value enemies = _enemies_healthbars_frame();
  const Value timers = dynamic_timer_frame();
  return struct_create({{"id", "combat_healthbars"},
                        {"size", array_of({-1, -1})},
                        {"origin", array_of({0, 0})},
                        {"anchor", array_of({0, 0})},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({dudes, timer, enemies})},
                        {"attachments", array_of({timers})}});
}

void combatant_set_hp_changed(const Value& combatant_id) {
  const Value record = combatant_get_struct(combatant_id);
  if (!record.is_struct_value()) return;
  // The key is the type as a string, the same form the vertical bars look up. It is a mark and not
  // a count, so many hits between two draws cost one sort.
  struct_set(COMBATANT_TYPE_HP_CHANGED, string(record["type"]), true);
}

Value _combat_healthbar_icon_frame(const Value& icon, const Value& dude_type_id) {
  // Stays undefined when no dude type is given, which leaves the icon a plain picture without an
  // action.
  Value format;
  if (!dude_type_id.is_undefined()) {
    format = struct_create({{"type", "button"},
                            {"sound", "sfx_ui_click"},
                            {"variables", struct_create({{"type", dude_type_id}})}});
    // Bound to its format record, which holds it; the type is the one of the record's variables.
    struct_set(format, "action", method(format, [dude_type_id](const Value&, Args) {
                 return icon_open_inspector(dude_type_id);
               }));
  }
  return struct_create({{"size", COMBAT_HEALTHBARS_HEIGHT},
                        {"format", format},
                        {"renderers", struct_create({{"sprite", icon}})}});
}

Value _zuvov_healthbars_frame() {
  const Value cells = array_create(0);
  const Value order = ROSTER_ORDER;
  for (double i = 0; i < ids_count(order); ++i) {
    const Value type = order.at(static_cast<int64_t>(i));
    const Value dudes = dudes_of_type(type);
    // The last argument false sorts downwards, so the healthiest dudes come first; the enemy panel
    // passes true to get its fewest first.
    sort_by(dudes, array_of({"hp_percent"}), false);
    array_push(cells, _vertical_healthbars_frame(type, dude_type_get_icon(type), dudes, true));
    // The class counter goes directly after its type's block. Its builder returns undefined when
    // the class was not on the team, and that value is pushed as it is.
    if (type == Value("explorer")) array_push(cells, explorer_canteen_sips_frame());
    if (type == Value("hacker")) array_push(cells, hacker_exploit_frame());
    if (type == Value("chef")) array_push(cells, chef_burger_frame());
  }
  // Decided once, when the panel is built. A temporary type that turns up later without a block
  // gets its counter from dude_add_to_healthbars.
  if (roster_get_num_zuvov_of_type("necromancer") > 0 || relic_owned("living_hand") ||
      relic_owned("ancient_sword") || relic_owned("gravestone")) {
    array_push(cells, _dude_counter_healthbar_frame("skeleton"));
  }
  if (roster_get_num_zuvov_of_type("quantum") >= 1) {
    array_push(cells, _dude_counter_healthbar_frame("echo"));
  }
  return struct_create({{"id", "dude_healthbars"},
                        {"size", array_of({-1, -1})},
                        {"renderers", array_create(0)},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", cells}});
}

Value _enemies_healthbars_frame() {
  const Value groups = array_create(0);
  for (const std::string& name : struct_get_names_list(ANIMAL_IDS_BY_TYPE)) {
    // This counts the ids, while the enemies list further down holds the records found for them;
    // the two can differ.
    array_push(groups, struct_create({{"type", Value(name)},
                                      {"count", ids_count(struct_get(ANIMAL_IDS_BY_TYPE, name))}}));
  }
  sort_by(groups, array_of({"count"}), true);
  const Value cells = array_create(0);
  for (double g = 0; g < array_length(groups); ++g) {
    const Value group = groups.at(static_cast<int64_t>(g));
    const Value type = group["type"];
    const Value ids = struct_entry(ANIMAL_IDS_BY_TYPE, type);
    const Value enemies = array_create(0);
    for (double i = 0; i < ids_count(ids); ++i) {
      const Value enemy = animal_get(ids.at(static_cast<int64_t>(i)));
      if (enemy.is_struct_value()) array_push(enemies, enemy);
    }
    const Value icon = animal_type_get_icon(type);
    const double count = group["count"].number();
    // Both tests are needed: one id whose record is gone would leave nothing at index 0. One enemy
    // gets the wide bar, 2 to 20 get vertical bars, and 21 or more share a counter bar.
    if (count == 1 && array_length(enemies) == 1) {
      array_push(cells, _single_horizontal_healthbar_frame(type, icon, enemies.at(0), false));
    } else if (count <= 20) {  // (a lone id whose record is gone gives an empty block)
      array_push(cells, _vertical_healthbars_frame(type, icon, enemies, false));
    } else {
      array_push(cells, _counter_horizontal_healthbar_frame(type, icon, enemies, false));
    }
  }
  return struct_create({{"size", array_of({-1, -1})},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", cells}});
}

void dude_add_to_healthbars(const Value& dude_id) {
  if (room() != room_battle()) return;
  if (!tl_exists("combat_healthbars")) return;
  const Value dude = dude_get(dude_id);
  if (!dude.is_struct_value()) return;
  const Value type = dude["type"];
  const Value id = block_id(type);
  const bool temporary = dude_is_temporary(dude_id);
  if (!tl_exists(id)) {
    if (temporary) {
      tl_add_cell("dude_healthbars", _dude_counter_healthbar_frame(type));
    } else {
      // The new block is filled from the type's id list, so the dude must already stand in
      // DUDE_IDS_BY_TYPE to get its bar here.
      tl_add_cell("dude_healthbars", _vertical_healthbars_frame(type, dude_type_get_icon(type),
                                                                dudes_of_type(type), true));
    }
    return;
  }
  // A counter block reads its numbers anew at each draw, so a further temporary dude needs no
  // change to it.
  if (temporary) return;
  const Trellane* block = tl_frame(id);
  // Cell 0 is the icon and cell 1 holds the bars, the order in which the vertical block is built.
  const Trellane* bars = block ? struct_cast<Trellane>(block->cells.at(1)) : nullptr;
  if (!bars) return;
  const Value renderer = bars->renderers.at(0);
  const Value structs = renderer["combatant_structs"];
  const Value visuals = renderer["healthbar_structs"];
  // A counter block has the same form of id, but its renderer carries neither array, so it is left
  // alone here.
  if (!structs.is_array() || !visuals.is_array()) return;
  // The record and its visual are added together, since the re-sort hands records to visuals by
  // index and needs both arrays equally long.
  array_push(structs, dude);
  const Value visual = healthbar_visual_create(dude, type == Value("warlock"));
  HealthbarVisual* v = struct_cast<HealthbarVisual>(visual);
  // Both display values are set to 0 so that the bar rises from empty to the dude's hit points
  // instead of appearing full.
  v->hp_display_current = 0;
  v->hp_display_previous = 0;
  array_push(visuals, visual);
  // The new record stands at the end of its array; the mark has it sorted into place at the next
  // draw with sorting on.
  struct_set(COMBATANT_TYPE_HP_CHANGED, string(type), true);
}

void healthbar_specials_refresh() {
  auto recount = [](const char* type, const char* stock, const char* capacity, Value& total,
                    Value& max) {
    // The totals are references to the globals and are cleared first, so a class with no standing
    // dude ends at 0 of 0. The counters test the maximum before they divide by it.
    total = 0;
    max = 0;
    const Value ids = dude_type_get_dude_ids(type);
    for (double i = 0; i < ids_count(ids); ++i) {
      const Value inst = combatant_get_instance(ids.at(static_cast<int64_t>(i)));
      if (!instance_exists(inst)) continue;
      const Value record = variable_instance_get(inst, "combatant_struct");
      // Fallen dudes add neither stock nor capacity, so the bar's full length shrinks with them.
      if (!record.is_struct_value() || !(record["hp"] > Value(0))) continue;
      const Value cap = variable_instance_get(inst, capacity);
      const Value held = variable_instance_get(inst, stock);
      // A variable the fighter does not have counts as 0: two chefs with 2 of 5 and an undefined
      // stock of 5 give 2 of 10.
      max += cap.is_undefined() ? Value(0) : cap;
      total += held.is_undefined() ? Value(0) : held;
    }
  };
  recount("chef", "burgers", "burgers_max", CHEF_BURGERS_TOTAL, CHEF_BURGERS_MAX);
  recount("explorer", "canteen_sips", "canteen_max_sips", EXPLORER_CANTEEN_SIPS_TOTAL,
          EXPLORER_CANTEEN_SIPS_MAX);
}

}  // namespace skirmada
