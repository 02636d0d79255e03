/*
 * Builds the stat panel of one dude from its live fighter, with arrows to step between dudes of
 * the same type and a button row below. Each opening goes through spawn_dude_inspector, which
 * destroys the old panel, reads the fighter's numbers into a list of entries and turns them into
 * rows. The arrows hold just a direction; they take the current dude id from the open panel's
 * properties and call spawn_dude_inspector again. No fighter pointer is kept after building, so
 * the panel does not depend on the fighter staying alive.
 */
#include "src/screens/combatant_inspector.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/log/echo.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/screens/buff_inspector.h"
#include "src/screens/stat_rows.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// Colours hold red in the lowest byte, then green, then blue: 248 + 233 * 256 + 211 * 65536 =
// 13887992.
constexpr double kCream = 13887992;  // RGB (248, 233, 211)
constexpr double kGold = 2203876;    // RGB (228, 160, 33)

// The colours of the scheme in force when a definition is built.
struct Scheme {
  double fill, border, filigree;
};
Scheme scheme() {
  // The filigree colour also serves as the label colour of the button row.
  return static_cast<bool>(DARK_UI_MODE) ? Scheme{4276545, 263172, 1513239}
                                         : Scheme{2883781, 74, 458873};
}

// The number at the key of a struct, the fallback when the struct or the key is missing.
double entry_or(const Value& s, const char* key, double fallback) {
  // A value that is present but not a number gives the fallback too, so callers can do arithmetic
  // on the result without checking.
  if (!s.is_struct_value() || !struct_exists(s, key)) return fallback;
  const Value v = struct_get(s, key);
  return v.is_numeric() ? v.number() : fallback;
}

// The dude's live battlefield fighter, nullptr when it has none.
o_combatant* live_fighter(const Value& dude) {
  if (!dude.is_struct_value()) return nullptr;
  const Value instance = dude["instance"];
  // The record may still hold an instance that has since been destroyed, so existence is checked
  // before the fighter is fetched.
  if (!instance_exists(instance)) return nullptr;
  return instance_get<o_combatant>(instance);
}

struct StatEntry {
  // The id is a bare pointer, which is fine for the string literals used here; text built at run
  // time would have to outlive the entry.
  const char* stat_id;
  double value;
  double indent;
};

// The sheet's rows in display order, read from the fighter now.
std::vector<StatEntry> stat_entries(const o_combatant& f) {
  // Most values are the fighter's realtime fields; maximum hit points, cleave and speed are put
  // together here from the stats, a field and the modifiers.
  const Value& mods = f.stat_modifiers;
  std::vector<StatEntry> rows = {
      {"hpmax", entry_or(f.stats, "hpmax", 0), 0},    {"toughness", f.toughness_realtime, 0},
      {"vulnerability", f.vulnerability_realtime, 0}, {"evasion", f.evasion_realtime, 0},
      {"deflection", f.deflection_realtime, 0},       {"block_chance", f.block_realtime, 0},
  };
  // A healing surge of exactly 1 gets no row, while a value below 1 is shown as well as one above.
  if (!(Value(f.healing_surge_realtime) == Value(1))) {
    rows.push_back({"healing_surge", f.healing_surge_realtime, 0});
  }
  // Damage and attack speed have indent 1, which places them under the dps row before them, so
  // these three must stay together in this order.
  rows.insert(rows.end(), {
                              {"regeneration", f.regeneration_realtime, 0},
                              {"lifesteal", f.lifesteal_realtime, 0},
                              {"miss_chance", f.miss_chance_realtime, 0},
                              {"dps", f.dps_realtime, 0},
                              {"damage", f.damage_realtime, 1},
                              {"attack_speed", f.attack_speed_realtime, 1},
                              {"cleave", f.cleave + entry_or(mods, "cleave", 0), 0},
                              {"crit_chance", f.crit_chance_realtime, 0},
                          });
  // Critical damage says nothing while no hit can be critical, so its row appears only with a
  // chance above 0.
  if (Value(f.crit_chance_realtime) > Value(0)) {
    rows.push_back({"crit_damage", f.crit_damage_multiplier_realtime, 0});
  }
  // Cleave adds its modifier and speed multiplies by it, so the fallbacks differ: 0 for cleave, 1
  // for speed. A base speed of 2 with a modifier of 1.5 shows 3, and without a modifier it stays
  // 2.
  rows.push_back({"speed", entry_or(f.stats, "speed", 1) * entry_or(mods, "speed", 1), 0});
  return rows;
}

// Opens the next standing dude of the inspected dude's type in the direction, wrapping around.
Value arrow_step(const Value& self, Args) {
  // The direction is read before anything is opened, since opening another dude destroys the panel
  // this arrow is attached to.
  const Value direction = self["variables"]["direction"];
  const Value panel = tl_get_frame("dude_inspector");
  if (!panel.is_struct_value()) return undefined;
  const Value dude_id = panel["properties"]["dude_id"];
  const Value dude = dude_get(dude_id);
  if (!dude.is_struct_value()) return undefined;
  const Value ids = dude_type_get_dude_ids(dude["type"]);
  const int64_t n = ids.is_array() ? static_cast<int64_t>(array_length(ids)) : 0;
  // If the dude is no longer in the list the index stays -1: a step forward then starts at 0, and
  // a step back gives -2, which wraps to the last entry.
  int64_t index = -1;
  for (int64_t i = 0; i < n; ++i) {
    if (ids.at(i) == dude_id) {
      index = i;
      break;
    }
  }
  const int64_t step = direction.number() < 0 ? -1 : 1;
  // The limit of n tries covers the whole ring once. With three dudes and index 2, a step forward
  // tries 0, then 1, then 2, so the inspected dude itself comes last and the loop ends even when
  // none qualifies.
  for (int64_t tries = 0; tries < n; ++tries) {
    index += step;
    if (index >= n) {
      index = 0;
    } else if (index < 0) {
      index = n - 1;
    }
    const Value candidate = ids.at(index);
    const Value record = dude_get(candidate);
    // The fighter must be checked here because spawn_dude_inspector closes the open panel before
    // it looks for one; a candidate without a fighter would leave no panel at all.
    if (!record.is_struct_value() || !instance_exists(record["instance"])) continue;
    if (!(record["hp"] > Value(0)) || dude_is_knocked_out(candidate)) continue;
    spawn_dude_inspector(candidate);
    return undefined;
  }
  return undefined;
}

// A button of the row, 40 % of its width: the standard plate and the label in the button-text
// colour.
Value row_button(const char* name, const char* text_key, const Value& format, double text_color) {
  return struct_create(
      {{"name", name},
       {"priority", 1},
       {"size", array_of({0.4, 100})},
       {"padding", array_of({20, 10})},
       {"format", format},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", Value(loctext(text_key))},
                                              {"scale", FONT_HEADER_BASE_SCALE.number() * 0.7},
                                              {"color", text_color},
                                              {"alignment", array_of({1, 1})}})})}});
}

}  // namespace

void dude_inspector_despawn() {
  // The check makes this callable at any time, whether or not the panel is open.
  if (tl_exists("dude_inspector")) tl_destroy("dude_inspector");
}

Value dude_inspector_arrow(const Value& direction) {
  const Scheme c = scheme();
  const double d = direction.number();
  // The arrow is centred on the panel's side edge and then moved out by 10 + 60 = 70. Being 120
  // wide, it spans from 10 to 130 beyond the edge, leaving a gap of 10. The sign of d picks the
  // side and, as the horizontal scale, mirrors the sprite.
  return struct_create(
      {{"name", "Dude Inspector Arrow"},
       {"size", array_of({120, 240})},
       {"padding", 10},
       {"attachment_box", "edge"},
       {"anchor", d > 0 ? array_of({1, 0.5}) : array_of({0, 0.5})},
       {"origin", array_of({0.5, 0.5})},
       {"offset", array_of({(10 + 120 * 0.5) * d, 0})},
       {"renderers",
        array_of({background_renderer(c.fill, c.border),
                  struct_create({{"sprite", asset_get_index("sp_ui_arrow")},
                                 {"color", function_value([](const Value&, Args args) -> Value {
                                    // The colour is a function so that it can follow the pointer;
                                    // called without arguments it falls back to gold.
                                    const bool hover =
                                        !args.empty() && static_cast<bool>(args[0]["hover"]);
                                    return hover ? kCream : kGold;
                                  })},
                                 {"scale", array_of({d, 1})}})})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"direction", direction}})},
                                 {"action", function_value(arrow_step)}})}});
}

Value dude_inspector_dismiss_frame(const Value& dude_id) {
  const double text_color = scheme().filigree;
  const Value cells = array_create(0);
  // Whether the dude has buffs is asked once, when the row is built, so the button neither appears
  // nor disappears while the panel stays open.
  if (dude_has_buffs(dude_id)) {
    array_push(
        cells,
        row_button("Buffs Button", "buff_inspector_buffs",
                   struct_create({{"type", "button"},
                                  {"sound", "sfx_ui_click"},
                                  {"cooldown", 0.5},
                                  {"variables", struct_create({{"dude_id", dude_id}})},
                                  {"action", function_value([](const Value& self, Args) {
                                     dude_buffs_inspector_spawn(self["variables"]["dude_id"]);
                                     return Value();
                                   })}}),
                   text_color));
  }
  array_push(cells, row_button("Dismiss Button", "button_dismiss_window",
                               struct_create({{"type", "button"},
                                              {"sound", "sfx_ui_click"},
                                              {"cooldown", 0.5},
                                              {"action", function_value([](const Value&, Args) {
                                                 tl_destroy("dude_inspector");
                                                 return Value();
                                               })}}),
                               text_color));
  const Value row = filigree_button_container(text_color, 1, cells);
  struct_set(row, "name", "Dude Inspector Dismiss Button");
  return row;
}

void spawn_dude_inspector(const Value& dude_id) {
  if (consumable_targeting_active()) consumable_targeting_clear();
  // This is remembered before the panel is destroyed, because it later decides whether the new
  // panel pops in.
  const bool was_open = tl_exists("dude_inspector");
  if (was_open) tl_destroy("dude_inspector");
  // The old panel is already gone at this point, so a call made too late in the fight still closes
  // it.
  if (GAMEPLAY_STATE > Value(1) || static_cast<bool>(KILL_SHOT)) return;
  const Value dude = dude_get(dude_id);
  if (!DUDE_INSPECTOR_PREVIOUS.is_struct_value()) DUDE_INSPECTOR_PREVIOUS = struct_create();
  // The dude is recorded before the fighter is looked up, so one without a fighter is remembered
  // for its type as well.
  if (dude.is_struct_value()) struct_set(DUDE_INSPECTOR_PREVIOUS, string(dude["type"]), dude_id);

  const o_combatant* fighter = live_fighter(dude);
  const std::vector<StatEntry> entries =
      fighter ? stat_entries(*fighter) : std::vector<StatEntry>{};
  // A fighter always yields rows, so an empty list means there is no fighter. Past this point the
  // dude is known to be a struct and its type can be read.
  if (entries.empty()) {
    echo("Nothing to show for that dude. He's not part of the fight!");
    return;
  }
  const Scheme c = scheme();
  const Value cells = array_create(0);
  array_push(cells, header_with_filigree_backing(Value(dude_type_get_name(dude["type"])), 0,
                                                 c.filigree, kCream, c.filigree, c.fill));
  for (const StatEntry& e : entries) {
    const Value row = tooltip_stat_row(e.stat_id, e.value, e.indent);
    // tooltip_stat_row can return undefined, and such a stat is left out of the column.
    if (!row.is_undefined()) array_push(cells, row);
  }
  array_push(cells, struct_create({{"size", 10}}));
  array_push(cells, dude_inspector_dismiss_frame(dude_id));

  const Value definition = struct_create(
      {{"id", "dude_inspector"},
       {"padding", 30},
       {"priority", 1},
       {"size", array_of({1100, -1})},
       {"spillover", true},
       {"interactive", true},
       {"offset", array_of({RESOLUTION_SAFE_WIDTH.number() * 0.22, 0})},
       {"properties", struct_create({{"dude_id", dude_id}})},
       {"renderers", array_of({background_renderer(c.fill, c.border, undefined, false)})},
       {"attachments", array_of({dude_inspector_arrow(-1), dude_inspector_arrow(1)})},
       {"cells_type", "column"},
       {"cells_gap", 5},
       {"cells", cells}});
  // Stepping with the arrows replaces an open panel, so the animation is skipped there; otherwise
  // each step would make the sheet bounce from 0.85 to full size.
  if (!was_open) {
    struct_set(definition, "animators",
               array_of({struct_create({{"type", "ease_out_elastic"},
                                        {"seconds", 0.3},
                                        {"fields", "scale"},
                                        {"start_value", 0.85},
                                        {"end_value", 1},
                                        {"play_immediately", true}})}));
  }
  tl_attach("combat_ui", definition);
}

}  // namespace skirmada
