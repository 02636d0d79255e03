// The custom matchup editor's pickers: the enemies panel with its tiles and the list of chosen
// enemies, the boss fights, the food of a dude type, the arena modifiers and the consumables.

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/combat/stats.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/core/text/numberstring.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/matchup_frame.h"
#include "src/run/tiers.h"
#include "src/screens/enemy_stats_frame.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_kit.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace custom_matchup_kit;

// Only a non-empty string counts as a chosen fight. While this holds, enemy squares change colour,
// their sliders stay shut and the round display gains a suffix, so all of that hangs on this one
// test.
bool boss_fight_chosen() {
  const Value id = CUSTOM_MATCHUP["boss_fight_id"];
  return id.is_string() && !id.str().empty();
}

// The pitch tells edits apart by ear: the callers pass 0.9 for an enemy count, 1.5 for a modifier
// switched on and 0.7 for one switched off.
void change_sound(double pitch) { sonavel_play(asset_get_index("snd_mildpickup"), 1, pitch); }

// The count strip along the top of a square: shown while `shown` says so.
Value counter_frame(const char* name, const char* key, const Value& id, const Value& shown,
                    const Value& text) {
  // The strip is a frame apart from the square, and its renderers are handed the strip, so the id
  // is stored again in its own properties under key. Both shown and text may be functions, asked
  // again as the count changes, or fixed values, as the boss fight tiles pass.
  return struct_create(
      {{"name", name},
       {"size", array_of({1, 0.4})},
       {"origin", array_of({0, 0})},
       {"anchor", array_of({0, 0})},
       {"properties", struct_create({{key, id}})},
       {"renderers", array_of({struct_create({{"font", FONT_OUTLINE},
                                              {"scale", FONT_HEADER_BASE_SCALE.number() * 0.5},
                                              {"alignment", array_of({0, 1})},
                                              {"color", kCream},
                                              {"active", shown},
                                              {"text", text}})})}});
}

Value header(const char* text) {
  return header_with_filigree_backing(text, 1, panel_color(), kCream, panel_color(),
                                      section_color(), 0.6);
}

// The handler keeps the key as a bare pointer, not a copy of its characters, so key must outlive
// the frame; the string literals passed here do.
Value hover_stats(const char* key) {
  return function_value([key](const Value& self, Args) {
    mouseover_tooltip_spawn(enemy_stats_frame(prop(self, key)), undefined, self["id"]);
    return Value();
  });
}

// Ends an enemy count edit: saves, refreshes the estimates and tells the panels.
void enemy_count_committed() {
  custom_matchup_save();
  custom_matchup_refresh_difficulty();
  // Sent last because the list of current enemies rebuilds itself on this event and prints
  // estimated_round, so the refresh has to come first.
  tl_event_emit("custom_matchup_change");
}

// Rebuilds the whole list from the battle on custom_matchup_change: the old cells go first, then
// the round line and one tile per enemy type are added. Without the wipe each event would append a
// second copy.
Value refresh_current_animals(const Value& self, Args) {
  const Value id = self["id"];
  tl_destroy_cells(id);
  // A boss fight adds a suffix: an estimated round of 7 reads "Round 7", or "Round 7 (Boss Fight)"
  // while a fight is chosen.
  std::string round = "Round " + engine::string(CUSTOM_MATCHUP["estimated_round"]);
  if (boss_fight_chosen()) round += " (Boss Fight)";
  tl_add_cell(
      id, struct_create({{"name", "Round Display"},
                         {"size", array_of({0, -1})},
                         {"renderers",
                          array_of({struct_create({{"font", FONT_HEADER},
                                                   {"alignment", array_of({1, 1})},
                                                   {"scale", FONT_HEADER_BASE_SCALE.number() * 0.7},
                                                   {"color", kCream},
                                                   {"text", round}})})}}));
  const Value enemies = CUSTOM_MATCHUP["enemies"];
  // The map is turned into an array of type and count pairs because the tiles are wanted in order
  // of count, and an array can be sorted. With no enemies map the array stays empty and only the
  // round line shows.
  const Value entries = array_create(0);
  if (enemies.is_struct_value()) {
    for (const std::string& type : struct_get_names_list(enemies)) {
      array_push(entries, struct_create({{"type", type}, {"count", struct_get(enemies, type)}}));
    }
  }
  sort_by(entries, "count");
  for (size_t i = 0; i < array_length(entries); ++i) {
    const Value e = entries.at(static_cast<int64_t>(i));
    tl_add_cell(id, matchup_enemy_frame(e["type"], e["count"], 1));
  }
  return Value();
}

// --- Food -------------------------------------------------------------------------------------

// The controller of the open food selector, or undefined.
Value food_controller() {
  // The selector's state lives in the popup's own properties, so this doubles as the test for
  // whether the popup is open. The handlers below that edit food ask here first and change nothing
  // when the answer is undefined.
  if (!tl_exists("food_selector")) return Value();
  const Value props = tl_get_frame("food_selector")["properties"];
  return props.is_struct_value() ? props : Value();
}

// A meal is recorded twice, as an entry in the food map and as an id in food_ids, and both have to
// go together. With no food_id there is nothing to undo. Dropping the controller's id at the end
// makes a second call do nothing.
void remove_food(const Value& controller) {
  const Value id = controller["food_id"];
  if (id.is_undefined()) return;
  if (id.is_string()) struct_remove(record_map("food"), id.str());
  Value ids = CUSTOM_MATCHUP["food_ids"];
  if (ids.is_array()) array_delete_element(ids, id, true);
  controller.set("food_id", Value());
}

}  // namespace

// --- Enemies panel and tiles
// ----------------------------------------------------------------------

Value custom_matchup_enemies_frame() {
  // This array goes on being filled after the grid and the scroller have been built around it: the
  // loop below pushes each new row into it. That relies on the grid holding this same array and
  // not a copy.
  const Value grid_cells = array_of({header("Enemies")});
  const Value grid = struct_create({{"name", "Animals Container"},
                                    {"size", array_of({1, -1})},
                                    {"cells_type", "column"},
                                    {"cells_gap", 5},
                                    {"padding", 5},
                                    {"renderers", array_of({background_renderer(section_color())})},
                                    {"cells", grid_cells}});
  const Value scroll = struct_create(
      {{"name", "Enemies Container"},
       {"size", array_of({1, 0})},
       {"cells_type", "column"},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"cells_gap", 5},
       {"cells", array_of({grid, custom_matchup_bosses_frame()})}});
  Value row;
  int count = 0;
  for (size_t i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    const Value id = ANIMAL_TYPE_IDS.at(static_cast<int64_t>(i));
    const Value type = animal_type_get(id);
    if (!type.is_struct_value() || !static_cast<bool>(type["selectable"])) continue;
    if (row.is_undefined()) {
      row = struct_create({{"size", array_of({0, -1})},
                           {"cells_gap", 5},
                           {"cells_alignment", array_of({1, 1})},
                           {"cells", array_create(0)}});
      array_push(grid_cells, row);
    }
    array_push(row["cells"], custom_matchup_ui_enemy_frame(id, CUSTOM_MATCHUP_ICON_SIZE));
    // Rows hold 8 squares. On the eighth the row is forgotten and the next selectable type opens a
    // new one, so 19 types give rows of 8, 8 and 3, and exactly 16 give two rows with no empty
    // third.
    if (++count == 8) {
      count = 0;
      row = Value();
    }
  }
  return struct_create({{"size", array_of({900, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({scroll})}});
}

Value _custom_matchup_current_animals_frame() {
  // Starts empty; its contents come from refresh_current_animals, which is tied to
  // custom_matchup_change. An edit that should show in this list therefore has to emit that event.
  return struct_create(
      {{"name", "Current Animals Frame"},
       {"size", array_of({0, -1})},
       {"padding", 10},
       {"renderers", array_of({background_renderer(panel_color())})},
       {"callbacks",
        array_of({struct_create({{"event", "custom_matchup_change"},
                                 {"persistent", true},
                                 {"refresh", true},
                                 {"callback", function_value(&refresh_current_animals)}})})},
       {"cells_type", "column"},
       {"cells_gap", 5},
       {"cells", array_create(0)}});
}

Value custom_matchup_ui_enemy_frame(const Value& enemy_id, const Value& size) {
  const Value type = animal_type_get(enemy_id);
  // An id without a record counts as tier 0, so it gets no tier badge; neither does tier 1, as the
  // badge is made only above 1.
  const double minimum_tier = type.is_struct_value() ? real(type["minimum_tier"]) : 0;
  // There are three states, decided when asked: the plain colour at a count of 0, gold for a type
  // the battle holds, and the boss colour for such a type while a boss fight is chosen.
  const Value fill = function_value([](const Value& self, Args a) {
    const Value frame = frame_arg(self, a);
    if (custom_matchup_get_num_enemies(prop(frame, "enemy_type_id")) > 0) {
      return Value(boss_fight_chosen() ? kBoss : kGold);
    }
    return Value(deep_color());
  });
  Value tier_indicator;
  if (minimum_tier > 1) {
    tier_indicator = struct_create(
        {{"name", "Tier Indicator"},
         {"size", array_of({-1, 0.4})},
         {"attachment_box", "edge"},
         {"origin", array_of({0, 1})},
         {"anchor", array_of({0, 1})},
         {"renderers", array_of({struct_create({{"sprite", tier_get_icon(minimum_tier)}})})}});
  }
  // Both functions look the count up through the strip's own properties, so the strip appears,
  // changes and goes with the battle's count and needs no event.
  const Value counter = counter_frame(
      "Enemy Counter Frame", "enemy_type_id", enemy_id,
      function_value([](const Value& self, Args a) {
        return Value(custom_matchup_get_num_enemies(prop(frame_arg(self, a), "enemy_type_id")) > 0);
      }),
      function_value([](const Value& self, Args a) {
        return Value(engine::string(
            Value(custom_matchup_get_num_enemies(prop(frame_arg(self, a), "enemy_type_id")))));
      }));
  return struct_create(
      {{"size", size.is_undefined() ? Value(90) : size},
       {"padding", 0.1},
       {"spillover", true},
       {"properties", struct_create({{"enemy_type_id", enemy_id}})},
       {"animators", array_of({CUSTOM_MATCHUP_ANIMATOR})},
       {"interactive", true},
       {"on_hover_start", hover_stats("enemy_type_id")},
       {"on_click", function_value([](const Value& self, Args) {
          tl_play_animator(self["id"]);
          // While a boss fight is chosen the square still plays its animation but opens no slider,
          // so counts cannot be edited from it until the fight is switched off.
          if (boss_fight_chosen()) return Value();
          _custom_matchup_spawn_enemy_input_window(self["id"]);
          return Value();
        })},
       {"renderers", array_of({background_renderer(fill, deep_color()),
                               struct_create({{"sprite", animal_type_get_icon(enemy_id)}})})},
       {"attachments", array_of({tier_indicator, counter})}});
}

// Opens the count slider for the square's enemy type. Enemies pass 10 as the precision and 0.05 as
// the doubling percentage, where dudes and consumables pass 1 and undefined.
void _custom_matchup_spawn_enemy_input_window(const Value& frame_id) {
  const Value type = prop(tl_get_frame(frame_id), "enemy_type_id");
  if (!type.is_string()) return;
  const std::string key = type.str();
  custom_matchup_spawn_slider_popup(
      frame_id, animal_type_get_icon(type), 0, CUSTOM_MATCHUP_ENEMIES_MAX, 10, 0.05,
      struct_create({{"enemy_type_id", type}}), function_value([type](const Value&, Args) {
        return Value(custom_matchup_get_num_enemies(type));
      }),
      function_value([key](const Value&, Args a) {
        const Value value = arg(a, 0);
        // A count of 0 removes the key instead of storing it. The enemies list makes a tile for
        // each key it finds, so a stored 0 would show an enemy that is not in the battle. Sliding
        // from 30 to 0 thus takes the type out of the map, and sliding back up puts it in again.
        if (value == Value(0)) {
          struct_remove(record_map("enemies"), key);
        } else {
          struct_set(record_map("enemies"), key, value);
        }
        return Value();
      }),
      function_value([](const Value&, Args) {
        enemy_count_committed();
        change_sound(0.9);
        return Value();
      }),
      function_value([key](const Value&, Args) {
        // Clearing removes the key directly and commits by itself, since it does not go through
        // the slider's on_change and on_end.
        struct_remove(record_map("enemies"), key);
        enemy_count_committed();
        custom_matchup_slider_dismiss();
        return Value();
      }));
}

// --- Boss fights --------------------------------------------------------------------------------

Value custom_matchup_bosses_frame() {
  const Value cells = array_of({header("Boss Fights")});
  const Value fights = array_create(0);
  for (const std::string& id : struct_get_names_list(BOSS_FIGHTS)) {
    const Value fight = boss_fight_get(Value(id));
    if (fight.is_struct_value()) array_push(fights, fight);
  }
  // The names come in the struct's own order, which need not follow the weeks, so the records are
  // gathered into an array and sorted before the selectors are made.
  sort_by(fights, "week");
  for (size_t i = 0; i < array_length(fights); ++i) {
    array_push(cells, _custom_matchup_boss_fight_selector(fights.at(static_cast<int64_t>(i))));
  }
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_type", "column"},
                        {"padding", 5},
                        {"cells_gap", 5},
                        {"renderers", array_of({background_renderer(section_color())})},
                        {"cells", cells}});
}

Value _custom_matchup_boss_fight_selector(const Value& boss_fight) {
  // Starts at 3, so a fight with no tiers shows the tier 3 icon. Tiers 2 and 3 give 2; tiers 1 and
  // 3 give 1, for which the icon is left out.
  double lowest = 3;
  const Value tiers = boss_fight["tiers"];
  for (size_t i = 0; tiers.is_array() && i < array_length(tiers); ++i) {
    lowest = std::min(lowest, real(tiers.at(static_cast<int64_t>(i))));
  }
  const double icon = CUSTOM_MATCHUP_ICON_SIZE * 0.9;
  Value tier_icon;
  if (lowest != 1) {
    tier_icon = struct_create(
        {{"size", icon},
         {"renderers", array_of({struct_create({{"sprite", tier_get_icon(lowest)}})})}});
  }
  const Value label = struct_create(
      {{"name", "Round Number"},
       {"size", array_of({0, -1})},
       {"renderers",
        array_of({struct_create({{"text", "Round " + engine::string(boss_fight["week"])},
                                 {"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE.number() * 0.6},
                                 {"color", kCream},
                                 {"alignment", array_of({0, 1})}})})}});
  const Value cells = array_of({tier_icon, label});
  const Value enemies = boss_fight["enemies"];
  const Value entries = array_create(0);
  if (enemies.is_struct_value()) {
    for (const std::string& type : struct_get_names_list(enemies)) {
      array_push(entries, struct_create({{"type", type}, {"count", struct_get(enemies, type)}}));
    }
  }
  sort_by(entries, "count");
  for (size_t i = 0; i < array_length(entries); ++i) {
    const Value e = entries.at(static_cast<int64_t>(i));
    array_push(cells, custom_matchup_bossfight_enemy_frame(e["type"], e["count"]));
  }
  // Compared when asked, so choosing one fight recolours both it and the one it replaces without
  // rebuilding either selector.
  const Value fill = function_value([](const Value& self, Args a) {
    const Value frame = frame_arg(self, a);
    if (CUSTOM_MATCHUP["boss_fight_id"] == prop(frame, "boss_fight_id")) return Value(kBoss);
    return Value(dark() ? 0x171717 : 0x070079);
  });
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", array_of({20, 10})},
                        {"cells_gap", 5},
                        {"properties", struct_create({{"boss_fight_id", boss_fight["id"]}})},
                        {"interactive", true},
                        {"on_click", function_value([](const Value& self, Args) {
                           const Value id = prop(self, "boss_fight_id");
                           // Clicking the chosen fight switches it off, and clicking another
                           // switches to it. The answer is worked out before
                           // custom_matchup_set_boss_fight runs, because the sound after that call
                           // still depends on the state from before the change.
                           const bool choosing = !(CUSTOM_MATCHUP["boss_fight_id"] == id);
                           custom_matchup_set_boss_fight(choosing ? id : Value(""));
                           sonavel_play("sfx_ui_click", 1, choosing ? 1.5 : 0.7);
                           tl_event_emit("custom_matchup_change");
                           custom_matchup_save();
                           return Value();
                         })},
                        {"renderers", array_of({background_renderer(fill, deep_color())})},
                        {"cells", cells}});
}

// A tile for display only: hovering shows the enemy's stats, but there is no click handler. The
// count is a fixed string and the strip is always on, because the number belongs to the fight and
// not to the battle being edited.
Value custom_matchup_bossfight_enemy_frame(const Value& enemy_id, const Value& count) {
  return struct_create(
      {{"size", CUSTOM_MATCHUP_ICON_SIZE * 0.9},
       {"padding", 0.1},
       {"properties", struct_create({{"enemy_type_id", enemy_id}})},
       {"interactive", true},
       {"on_hover_start", hover_stats("enemy_type_id")},
       {"renderers", array_of({background_renderer(deep_color(), deep_color()),
                               struct_create({{"sprite", animal_type_get_icon(enemy_id)}})})},
       {"attachments", array_of({counter_frame("Enemy Counter Frame", "enemy_type_id", enemy_id,
                                               Value(true), engine::string(count))})}});
}

// --- Food -------------------------------------------------------------------------------------

Value custom_matchup_dude_type_get_food_id(const Value& dude_type_id) {
  const Value ids = CUSTOM_MATCHUP["food_ids"];
  const Value food = CUSTOM_MATCHUP["food"];
  // Finds the first id in food_ids whose entry in the food map names this dude type, or gives
  // undefined. Both are needed: the list gives the order, and the map holds the dude type. An id
  // without an entry is skipped, so it cannot hide a later one that matches.
  if (!ids.is_array() || !food.is_struct_value()) return Value();
  for (size_t i = 0; i < array_length(ids); ++i) {
    const Value id = ids.at(static_cast<int64_t>(i));
    if (!id.is_string() || !struct_exists(food, id.str())) continue;
    const Value entry = struct_get(food, id.str());
    if (entry.is_struct_value() && entry["dude_type"] == dude_type_id) return id;
  }
  return Value();
}

// The button keeps the id of the dude type's meal in its properties and looks the meal itself up
// by that id. Keeping the id spares the renderers a walk through food_ids on each draw.
Value custom_matchup_food_button(const Value& dude_type_id) {
  // Looks the entry up afresh, because the meal can have been removed since the id was stored; an
  // id that is no longer in the map gives undefined, and the picture falls back.
  const auto entry_of = [](const Value& frame) {
    const Value id = prop(frame, "food_id");
    const Value food = CUSTOM_MATCHUP["food"];
    if (!id.is_string() || !food.is_struct_value() || !struct_exists(food, id.str())) {
      return Value();
    }
    return struct_get(food, id.str());
  };
  return struct_create(
      {{"size", array_of({-1, 80})},
       {"padding", 5},
       {"properties",
        struct_create({{"dude_type_id", dude_type_id},
                       {"food_id", custom_matchup_dude_type_get_food_id(dude_type_id)}})},
       {"callbacks",
        array_of({struct_create({{"event", "custom_matchup_change"},
                                 {"refresh", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    const Value props = self["properties"];
                                    // _custom_matchup_set_food gives each new meal a new id, so
                                    // the stored one is out of date after every choice; looking it
                                    // up again on the event makes the button follow.
                                    props.set("food_id", custom_matchup_dude_type_get_food_id(
                                                             props["dude_type_id"]));
                                    return Value();
                                  })}})})},
       {"renderers",
        array_of({background_renderer(panel_color(), panel_color()),
                  struct_create({{"sprite", function_value([entry_of](const Value& self, Args a) {
                                    const Value entry = entry_of(frame_arg(self, a));
                                    if (entry.is_undefined()) {
                                      // The picture red curry falls back on.
                                      return assets_sprite_find(
                                          assets_food_fallback_name("redcurry"));
                                    }
                                    return food_type_get_icon(entry["type"]);
                                  })},
                                 {"alpha", function_value([](const Value& self, Args a) {
                                    // The fallback picture is drawn at a quarter strength, which
                                    // sets a dude type without food apart from one that really has
                                    // that food.
                                    return Value(prop(frame_arg(self, a), "food_id").is_undefined()
                                                     ? 0.25
                                                     : 1.0);
                                  })}})})},
       {"interactive", true},
       {"on_hover_start", function_value([entry_of](const Value& self, Args) {
          const Value entry = entry_of(self);
          if (!entry.is_undefined()) {
            mouseover_tooltip_spawn(food_get_popup_tooltip_frame(entry), undefined, self["id"]);
          }
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          popup_tooltip_spawn(custom_matchup_food_selector_frame(prop(self, "dude_type_id")));
          return Value();
        })}});
}

#define FSC_F(member) ENGINE_FIELD(CustomMatchupFoodSelectorController, member)

// The static is built on the first call and shared by every instance. The fields listed are the
// ones the selector's functions read and set by name, so a field added for them belongs in this
// list too.
const StructType& CustomMatchupFoodSelectorController::type_info() {
  static const StructType t("CustomMatchupFoodSelectorController", nullptr,
                            {FSC_F(dude_type_id), FSC_F(food_id), FSC_F(food_type_selected),
                             FSC_F(secondary_stat_selected)},
                            struct_factory<CustomMatchupFoodSelectorController>);
  return t;
}

#undef FSC_F

// Starts from the meal the dude type already has, so the popup opens with that type and stat
// highlighted. The entry is read without a further check because the lookup returns an id only
// after finding its entry.
CustomMatchupFoodSelectorController::CustomMatchupFoodSelectorController(
    const Value& dude_type_id_in)
    : Struct(type_info()) {
  dude_type_id = dude_type_id_in;
  food_id = custom_matchup_dude_type_get_food_id(dude_type_id);
  if (food_id.is_string()) {
    const Value entry = struct_get(CUSTOM_MATCHUP["food"], food_id.str());
    food_type_selected = entry["type"];
    secondary_stat_selected = entry["secondary_stat"];
  }
}

// Primary and secondary use of the same stat have separate fractions, and the flag picks which one
// is printed. A stat without a record is printed with a fraction of 0.
std::string _custom_matchup_get_food_stat_text(const Value& stat_id, bool primary) {
  const Value values = food_stat_values_get(stat_id);
  const Value fraction = values.is_struct_value() ? values[primary ? "primary" : "secondary"] : 0;
  return numberstring_as_percent(fraction, 0, true) + " " + stat_get_name(engine::string(stat_id));
}

bool _custom_matchup_food_type_is_selected(const Value& food_type_id) {
  const Value c = food_controller();
  return !c.is_undefined() && c["food_type_selected"] == food_type_id;
}

bool _custom_matchup_secondary_stat_is_selected(const Value& stat_id) {
  const Value c = food_controller();
  return !c.is_undefined() && c["secondary_stat_selected"] == stat_id;
}

// Replaces the dude type's meal with one made from the selection. An undefined argument means keep
// what is selected. Choosing a type with no stat selected gives that type with hpmax; choosing
// stat S afterwards passes the same type again, so the type stays while S replaces hpmax. A meal
// is not edited in place: the old one is removed and the new one gets a new id.
void _custom_matchup_set_food(const Value& food_type, const Value& stat) {
  const Value c = food_controller();
  if (c.is_undefined()) return;
  if (!food_type.is_undefined()) c.set("food_type_selected", food_type);
  // True in two cases: no stat is selected yet, or the caller names one. With a stat selected and
  // none passed, the selection stays.
  if (c["secondary_stat_selected"].is_undefined() || !stat.is_undefined()) {
    c.set("secondary_stat_selected", stat);
  }
  if (c["secondary_stat_selected"].is_undefined()) c.set("secondary_stat_selected", "hpmax");
  // Has to run before food_id is overwritten below, since it finds the old meal by that id; run
  // later, it would leave the old meal in the battle and remove the new one.
  remove_food(c);
  const Value food = record_map("food");
  std::string id;
  // Draws again until the id is not a key of the food map, so a repeated id cannot overwrite
  // another dude type's meal.
  do {
    id = generate_consonumeric_string(4, true);
  } while (struct_exists(food, id));
  c.set("food_id", id);
  const Value meal(struct_new<Food>(c["food_type_selected"], c["secondary_stat_selected"]));
  meal.set("id", id);
  // This ties the meal to its dude type; custom_matchup_dude_type_get_food_id compares against it
  // to find the meal again.
  meal.set("dude_type", c["dude_type_id"]);
  struct_set(food, id, meal);
  Value ids = CUSTOM_MATCHUP["food_ids"];
  if (!ids.is_array()) {
    ids = array_create(0);
    CUSTOM_MATCHUP.set("food_ids", ids);
  }
  // The lookup walks this list, so a meal put only in the map would not be found.
  array_push(ids, id);
}

// Removes the meal and forgets both selections, leaving the popup open and blank. Resetting the
// stat too is what makes the next type chosen start from hpmax.
void _custom_matchup_clear_food() {
  const Value c = food_controller();
  if (c.is_undefined()) return;
  remove_food(c);
  c.set("food_type_selected", Value());
  c.set("secondary_stat_selected", Value());
}

namespace {

Value option_fill(bool chosen) { return Value(chosen ? kGold : deep_color()); }

}  // namespace

Value _custom_matchup_food_primary_frame(const Value& food_type_id) {
  const Value type = food_type_get(food_type_id);
  return struct_create(
      {{"name", "Food Selector Row"},
       {"size", array_of({-1, 100})},
       {"padding", 10},
       {"interactive", true},
       {"properties", struct_create({{"food_type_id", food_type_id}})},
       {"renderers", array_of({background_renderer(function_value([](const Value& self, Args a) {
                                                     return option_fill(
                                                         _custom_matchup_food_type_is_selected(prop(
                                                             frame_arg(self, a), "food_type_id")));
                                                   }),
                                                   deep_color())})},
       {"cells_gap", 5},
       {"cells",
        array_of(
            {struct_create({{"size", array_of({100, 1})},
                            {"renderers", array_of({struct_create(
                                              {{"sprite", food_type_get_icon(food_type_id)}})})}}),
             struct_create(
                 {{"size", array_of({700, 100})},
                  {"padding", 10},
                  {"renderers",
                   array_of({struct_create(
                       {{"text", _custom_matchup_get_food_stat_text(
                                     type.is_struct_value() ? type["main_stat"] : Value(), true)},
                        {"font", FONT_HEADER},
                        {"scale", TOOLTIP_TEXT_SCALE},
                        {"alignment", array_of({1, 1})},
                        {"color", kCream}})})}})})},
       {"on_click", function_value([](const Value& self, Args) {
          sonavel_play("sfx_ui_click");
          const Value c = food_controller();
          const Value type = prop(self, "food_type_id");
          if (!c.is_undefined()) {
            // Worked out before the clear, which wipes the selection it compares with. Clicking
            // the selected type therefore only clears it, while clicking another clears and then
            // sets, so the new meal does not keep the old secondary stat.
            const bool same = c["food_type_selected"] == type;
            _custom_matchup_clear_food();
            if (!same) _custom_matchup_set_food(type);
          }
          tl_event_emit("custom_matchup_change");
          return Value();
        })}});
}

Value _custom_matchup_food_secondary_frame(const Value& stat_id) {
  return struct_create(
      {{"size", array_of({700, 100})},
       {"padding", 10},
       {"interactive", true},
       {"properties", struct_create({{"stat_id", stat_id}})},
       {"renderers",
        array_of({background_renderer(function_value([](const Value& self, Args a) {
                                        return option_fill(
                                            _custom_matchup_secondary_stat_is_selected(
                                                prop(frame_arg(self, a), "stat_id")));
                                      }),
                                      deep_color()),
                  struct_create({{"text", _custom_matchup_get_food_stat_text(stat_id, false)},
                                 {"font", FONT_HEADER},
                                 {"scale", TOOLTIP_TEXT_SCALE},
                                 {"alignment", array_of({1, 1})},
                                 {"color", kCream},
                                 {"alpha", function_value([](const Value&, Args) {
                                    // A secondary stat cannot stand without a food type, so these
                                    // rows are dimmed to a quarter until one is chosen. The click
                                    // handler refuses under the same condition, and the two should
                                    // change together.
                                    const Value c = food_controller();
                                    return Value(c.is_undefined() ||
                                                         c["food_type_selected"].is_undefined()
                                                     ? 0.25
                                                     : 1.0);
                                  })}})})},
       {"on_click", function_value([](const Value& self, Args) {
          sonavel_play("sfx_ui_click");
          const Value c = food_controller();
          if (c.is_undefined() || c["food_type_selected"].is_undefined()) return Value();
          // Passes the selected type again so that only the stat changes; the meal is still
          // replaced and gets a new id.
          _custom_matchup_set_food(c["food_type_selected"], prop(self, "stat_id"));
          tl_event_emit("custom_matchup_change");
          return Value();
        })}});
}

Value custom_matchup_food_selector_frame(const Value& dude_type_id) {
  // The controller becomes the popup's properties, and the id food_selector below is the one
  // food_controller looks for. Both have to stay in step for the rows' highlights and clicks to
  // find the selection.
  const Value controller(struct_new<CustomMatchupFoodSelectorController>(dude_type_id));
  const auto column = [](const char* name) {
    return struct_create({{"name", name},
                          {"size", array_of({-1, -1})},
                          {"padding", 20},
                          {"selection_group", true},
                          {"renderers", array_of({background_renderer(section_color())})},
                          {"cells_type", "column"},
                          {"cells_alignment", array_of({1, 1})},
                          {"cells_gap", 10},
                          {"cells", array_create(0)}});
  };
  const Value primary = column("Primary Stat");
  const Value secondary = column("Secondary Stat");
  for (size_t i = 0; i < array_length(FOOD_TYPE_IDS); ++i) {
    array_push(primary["cells"],
               _custom_matchup_food_primary_frame(FOOD_TYPE_IDS.at(static_cast<int64_t>(i))));
  }
  for (size_t i = 0; i < array_length(STAT_IDS); ++i) {
    const Value stat = STAT_IDS.at(static_cast<int64_t>(i));
    // STAT_IDS gives the order and FOOD_STAT_VALUES the choice: stats that food has no values for
    // get no row.
    if (stat.is_string() && struct_exists(FOOD_STAT_VALUES, stat.str())) {
      array_push(secondary["cells"], _custom_matchup_food_secondary_frame(stat));
    }
  }
  return struct_create(
      {{"id", "food_selector"},
       {"name", "Food Selector Frame"},
       {"size", array_of({-1, -1})},
       {"padding", 60},
       {"properties", controller},
       {"renderers", array_of({background_renderer(card_color(), deep_color(), undefined, false)})},
       {"cells_type", "row"},
       {"cells_gap", 20},
       {"cells", array_of({primary, secondary})}});
}

// --- Arena modifiers and consumables ------------------------------------------------------------

namespace {

// The summary column's block of square toggles: one centred row on the panel colour, the full
// width of the column. With no toggle it is as high as its padding, which a frame fitted to no
// content at all would not be.
Value toggle_block(const Value& cells) {
  constexpr double padding = 5;
  // With no cells the height is the padding above and below, 2 * 5 = 10; otherwise -1 fits the
  // block to its squares.
  const Value height = array_length(cells) == 0 ? Value(2 * padding) : Value(-1);
  return struct_create({{"size", array_of({1, height})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 5},
                        {"padding", padding},
                        {"renderers", array_of({background_renderer(panel_color())})},
                        {"cells", cells}});
}

}  // namespace

Value _custom_matchup_arena_modifiers_frame() {
  const Value cells = array_create(0);
  for (size_t i = 0; i < array_length(ARENA_MODIFIER_IDS); ++i) {
    array_push(cells,
               _custom_matchup_arenamod_frame(ARENA_MODIFIER_IDS.at(static_cast<int64_t>(i))));
  }
  return toggle_block(cells);
}

// A square that toggles: the battle's arena_modifiers list either holds the id or does not, and
// there is no count or slider. The fill asks the battle when drawn, so a click needs no event to
// recolour it.
Value _custom_matchup_arenamod_frame(const Value& arenamod_id) {
  return struct_create(
      {{"size", CUSTOM_MATCHUP_ICON_SIZE},
       {"padding", 0.1},
       {"properties", struct_create({{"arenamod_id", arenamod_id}})},
       {"interactive", true},
       {"animators", array_of({CUSTOM_MATCHUP_ANIMATOR})},
       {"renderers", array_of({background_renderer(function_value([](const Value& self, Args a) {
                                                     return Value(
                                                         custom_matchup_has_arenamod(prop(
                                                             frame_arg(self, a), "arenamod_id"))
                                                             ? kGold
                                                             : deep_color());
                                                   }),
                                                   deep_color()),
                               struct_create({{"sprite", arenamod_get_icon(arenamod_id)}})})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          if (tl_cursor_is_dragging()) return Value();
          mouseover_tooltip_spawn(arenamod_frame(prop(self, "arenamod_id"), 1000),
                                  array_of({-1, -1}), self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          const Value id = prop(self, "arenamod_id");
          Value list = CUSTOM_MATCHUP["arena_modifiers"];
          // The list is made and stored in the battle first, so that the delete and the push below
          // change the battle's own list and not a loose one.
          if (!list.is_array()) {
            list = array_create(0);
            CUSTOM_MATCHUP.set("arena_modifiers", list);
          }
          bool added = false;
          // Membership is tested before the list is changed, so each click does one of two things:
          // an id already in the list is taken out, otherwise it is added once.
          if (custom_matchup_has_arenamod(id)) {
            array_delete_element(list, id, true);
          } else {
            array_push_unique(list, id);
            added = true;
          }
          change_sound(added ? 1.5 : 0.7);
          custom_matchup_save();
          tl_play_animator(self["id"]);
          return Value();
        })}});
}

// Works like the enemy slider, but ending an edit only saves: no estimates are refreshed and no
// event is sent. The squares ask for their counts when drawn, so they follow without one.
void _custom_matchup_spawn_consumable_input_window(const Value& frame_id) {
  const Value id = prop(tl_get_frame(frame_id), "consumable_id");
  if (!id.is_string()) return;
  const std::string key = id.str();
  // The slider and the clear button each read the consumable from their own copy of the
  // variables.
  const auto consumable_of = [](const Value& self, Args a) {
    const Value vars = prop(frame_arg(self, a), "variables");
    return vars.is_struct_value() ? vars["consumable_id"] : Value();
  };
  custom_matchup_spawn_slider_popup(
      frame_id, consumable_get_icon(id), 0, CUSTOM_MATCHUP_CONSUMABLES_MAX, 1, undefined,
      struct_create({{"consumable_id", id}}),
      function_value([consumable_of](const Value& self, Args a) {
        return Value(custom_matchup_get_num_consumable(consumable_of(self, a)));
      }),
      function_value([key](const Value&, Args a) {
        const Value value = arg(a, 0);
        if (value == Value(0)) {
          struct_remove(record_map("consumables"), key);
        } else {
          struct_set(record_map("consumables"), key, value);
        }
        return Value();
      }),
      function_value([](const Value&, Args) {
        custom_matchup_save();
        return Value();
      }),
      function_value([consumable_of](const Value& self, Args a) {
        const Value consumable = consumable_of(self, a);
        if (consumable.is_string()) struct_remove(record_map("consumables"), consumable.str());
        custom_matchup_save();
        custom_matchup_slider_dismiss();
        return Value();
      }));
}

Value _custom_matchup_consumables_frame() {
  const Value cells = array_create(0);
  for (size_t i = 0; i < array_length(CONSUMABLE_IDS); ++i) {
    array_push(cells, _custom_matchup_consumable_frame(CONSUMABLE_IDS.at(static_cast<int64_t>(i))));
  }
  const Value block = toggle_block(cells);
  // Set for this block and not for the arena modifiers, which share toggle_block. It matches the
  // squares inside: consumable squares set the same flag and carry a counter strip, while modifier
  // squares do neither.
  block.set("spillover", true);
  return block;
}

Value _custom_matchup_consumable_frame(const Value& consumable_id) {
  // The strip shows only above 0, by the same count that turns the square gold, so the two appear
  // and go together.
  const Value counter = counter_frame(
      "Consumable Counter Frame", "consumable_id", consumable_id,
      function_value([](const Value& self, Args a) {
        return Value(custom_matchup_get_num_consumable(prop(frame_arg(self, a), "consumable_id")) >
                     0);
      }),
      function_value([](const Value& self, Args a) {
        return Value(engine::string(
            Value(custom_matchup_get_num_consumable(prop(frame_arg(self, a), "consumable_id")))));
      }));
  return struct_create(
      {{"size", CUSTOM_MATCHUP_ICON_SIZE},
       {"padding", 0.1},
       {"spillover", true},
       {"properties", struct_create({{"consumable_id", consumable_id}})},
       {"interactive", true},
       {"animators", array_of({CUSTOM_MATCHUP_ANIMATOR})},
       {"renderers", array_of({background_renderer(function_value([](const Value& self, Args a) {
                                                     return Value(custom_matchup_get_num_consumable(
                                                                      prop(frame_arg(self, a),
                                                                           "consumable_id")) > 0
                                                                      ? kGold
                                                                      : deep_color());
                                                   }),
                                                   deep_color()),
                               struct_create({{"sprite", consumable_get_icon(consumable_id)}})})},
       {"attachments", array_of({counter})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          if (tl_cursor_is_dragging()) return Value();
          mouseover_tooltip_spawn(consumable_frame(prop(self, "consumable_id")), array_of({-1, -1}),
                                  self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          tl_play_animator(self["id"]);
          // Hands over the frame's id, since the window needs the square itself: its stored
          // consumable_id, and its edges to place the popup against.
          _custom_matchup_spawn_consumable_input_window(self["id"]);
          return Value();
        })}});
}

}  // namespace skirmada
