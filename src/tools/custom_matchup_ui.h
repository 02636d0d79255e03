#pragma once
// The custom matchup editor's screen: the room's object, the screen's three columns (dudes and
// relics on the left, enemies in the middle, the summary with the main buttons on the right),
// the one slider popup that sets every count and amount, and the pickers. Every builder returns
// a frame definition and parses nothing; the enclosing panel parses it. Panels that list things
// rebuild on "custom_matchup_change" (or "custom_matchup_relic_change"); everything else reads
// CUSTOM_MATCHUP through functions the framework evaluates.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// --- The room's object and the screen ------------------------------------------------------------

class o_custom_matchup : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};
engine::Value o_custom_matchup_register();
engine::Value o_custom_matchup_object();

// Builds and parses "custom_matchup_ui": the back button and the main body of three columns.
void custom_matchup_ui_spawn();
// Destroys the slider popup (when open), then the screen.
void custom_matchup_ui_despawn();

// --- The slider popup -------------------------------------------------------------------------

// The editor's pop: the scale springs from 0.9 to 1 in half a second.
inline const engine::Value CUSTOM_MATCHUP_ANIMATOR =
    engine::struct_create({{"type", "ease_out_elastic"},
                           {"start_value", 0.9},
                           {"end_value", 1},
                           {"seconds", 0.5},
                           {"fields", "scale"}});
// Opens "custom_matchup_slider_popup" beside the anchor frame (to its left in the GUI's right
// half), replacing an open one: a whole-number slider from minimum to maximum and a clear
// button. The variables are copied three times (the popup's properties, the slider's and the
// button's variables).
void custom_matchup_spawn_slider_popup(const engine::Value& anchor, const engine::Value& sprite,
                                       const engine::Value& minimum, const engine::Value& maximum,
                                       const engine::Value& precision,
                                       const engine::Value& doubling_percentage,
                                       const engine::Value& variables,
                                       const engine::Value& value_update,
                                       const engine::Value& on_change, const engine::Value& on_end,
                                       const engine::Value& clear_action);
void custom_matchup_slider_dismiss();

// --- Left panel: dudes and relics ----------------------------------------------------------------

engine::Value custom_matchup_left_panel();
void _custom_matchup_left_panel_populate();
void _custom_matchup_left_panel_spawn_section(const engine::Value& relic_id);
engine::Value _custom_matchup_ui_group_relics(const engine::Value& group_id);
// A dude type's square: gold while the battle has dudes of the type, its count along the top;
// a click opens the count input (0 to 100).
engine::Value custom_matchup_dude_frame(const engine::Value& dude_type_id,
                                        const engine::Value& size = engine::undefined);
void _custom_matchup_spawn_dude_input_window(const engine::Value& frame_id);

// --- Summary column
// --------------------------------------------------------------------------------

engine::Value custom_matchup_summary_frame();
engine::Value _custom_matchup_cash_frame();
void custom_matchup_modify_cash_popup(const engine::Value& frame_id);
engine::Value _custom_matchup_current_zuvov_frame();
engine::Value custom_matchup_current_dude_row(const engine::Value& dude_type_id,
                                              const engine::Value& count);
engine::Value _custom_matchup_dude_roster_move(const engine::Value& dude_type_id,
                                               const engine::Value& direction);
engine::Value _custom_matchup_tier_selection_frame();
engine::Value button_custom_matchup_reset();
engine::Value button_custom_matchup_fight();
engine::Value button_custom_matchup_export();
engine::Value button_custom_matchup_import();
// Replaces the battle by the clipboard's; in the editor room saves and restarts the room. False,
// with a toast, for text that holds no battle.
bool custom_matchup_import();

// --- Enemies, boss fights, food, arena modifiers and consumables --------------------------------

engine::Value custom_matchup_enemies_frame();
engine::Value _custom_matchup_current_animals_frame();
// An enemy type's square: its icon, the count the battle holds and the lowest tier it appears
// in; a click opens the count input (0 to 1000). The ranch's matchup frames show it in the
// editor room.
engine::Value custom_matchup_ui_enemy_frame(const engine::Value& enemy_id,
                                            const engine::Value& size = engine::undefined);
void _custom_matchup_spawn_enemy_input_window(const engine::Value& frame_id);
engine::Value custom_matchup_bosses_frame();
engine::Value _custom_matchup_boss_fight_selector(const engine::Value& boss_fight);
engine::Value custom_matchup_bossfight_enemy_frame(const engine::Value& enemy_id,
                                                   const engine::Value& count);
engine::Value custom_matchup_dude_type_get_food_id(const engine::Value& dude_type_id);
engine::Value custom_matchup_food_button(const engine::Value& dude_type_id);
engine::Value custom_matchup_food_selector_frame(const engine::Value& dude_type_id);
// The state of the open food selector, the properties of its root frame "food_selector": the
// dude type, its food (undefined without one) and the food type and secondary stat chosen,
// taken from that food when it has one.
class CustomMatchupFoodSelectorController : public engine::Struct {
 public:
  engine::Value dude_type_id;
  engine::Value food_id;
  engine::Value food_type_selected;
  engine::Value secondary_stat_selected;

  CustomMatchupFoodSelectorController() : Struct(type_info()) {}
  explicit CustomMatchupFoodSelectorController(const engine::Value& dude_type_id);
  static const engine::StructType& type_info();
};
// A food type's row of the selector: its icon and its main stat's primary bonus, gold while
// chosen; a click chooses it (its secondary stat back to "hpmax") or, when chosen, takes the
// food away.
engine::Value _custom_matchup_food_primary_frame(const engine::Value& food_type_id);
// A secondary stat's option, gold while chosen; a click keeps the food type and takes the stat.
engine::Value _custom_matchup_food_secondary_frame(const engine::Value& stat_id);
// "20% Max HP": a stat's primary (or secondary) bonus as a percentage, then its name.
std::string _custom_matchup_get_food_stat_text(const engine::Value& stat_id, bool primary = true);
// Whether the open selector has the food type (the stat) chosen; false while none is open.
bool _custom_matchup_food_type_is_selected(const engine::Value& food_type_id);
bool _custom_matchup_secondary_stat_is_selected(const engine::Value& stat_id);
// On the open selector: replaces its dude type's food by a new one under a new id (the type or
// stat not given stays as chosen; the stat starts at "hpmax"), or takes the food away. Neither
// saves nor emits; nothing while no selector is open.
void _custom_matchup_set_food(const engine::Value& food_type_id = engine::undefined,
                              const engine::Value& stat_id = engine::undefined);
void _custom_matchup_clear_food();
engine::Value _custom_matchup_arena_modifiers_frame();
engine::Value _custom_matchup_arenamod_frame(const engine::Value& arenamod_id);
engine::Value _custom_matchup_consumables_frame();
engine::Value _custom_matchup_consumable_frame(const engine::Value& consumable_id);
// Opens the count input of the counter's consumable (0 to 100); a count of 0 takes it out.
void _custom_matchup_spawn_consumable_input_window(const engine::Value& frame_id);

// --- Relic and trinket pickers -------------------------------------------------------------------

// A relic's icon of the size (90 without one), a button: gold while the battle holds the relic;
// a click adds it to relics and relic_order or takes it out of both, saves and emits
// "custom_matchup_relic_change". Its relic id is its button variable relic_id.
engine::Value custom_matchup_ui_relic_frame(const engine::Value& relic_id,
                                            const engine::Value& size = engine::undefined);
// The summary's panel of the chosen relics: "Relics: n/estimate" above the relic_order, twelve
// to a row; it rebuilds on "custom_matchup_relic_change".
engine::Value _custom_matchup_relics_chosen_frame();
// A dude row's trinket slot: the trinket the type wields (a faint empty slot without), its
// tooltip on hover, the selector on click.
engine::Value custom_matchup_trinket_button(const engine::Value& dude_type_id);
// The popup listing every trinket, eight to a row, for the dude type.
engine::Value custom_matchup_trinket_selector_frame(const engine::Value& dude_type_id);
// One option of the selector: filled by whose the trinket is; a press gives the trinket to the
// dude type, closes the popups and saves.
engine::Value custom_matchup_trinket_frame(const engine::Value& trinket_id,
                                           const engine::Value& dude_type_id);
// Pairs the trinket and the dude type, one trinket per type and one type per trinket: the type's
// own trinket again takes it off; another's trinket moves over, leaving that type without one.
// Does not save.
void custom_matchup_assign_trinket_to_dude_type(const engine::Value& trinket_id,
                                                const engine::Value& dude_type_id);
// The pairs both ways; undefined without one.
engine::Value custom_matchup_get_dude_trinket(const engine::Value& dude_type_id);
engine::Value custom_matchup_get_trinket_dude_type(const engine::Value& trinket_id);

}  // namespace skirmada
