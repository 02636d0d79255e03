#pragma once
// The food dude's visit: on his rounds he offers three meals, one of which the player may buy and
// feed to one dude type, which keeps the meal's bonuses for the rest of the run. His run state
// (the meals on offer as FoodDudeOption records: food type `type`, `secondary_stat`; the index of
// the chosen one, -1 for none; whether a meal was bought this round), the draw of the offer, the
// price, his texts, and his popups: the offer, the meal tooltips and the dude type selector.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One meal on offer: a food type and the stat of its second, smaller bonus.
class FoodDudeOption : public engine::Struct {
 public:
  engine::Value type;
  engine::Value secondary_stat;

  FoodDudeOption() : Struct(type_info()) {}
  FoodDudeOption(const engine::Value& food_type_id, const engine::Value& secondary_stat_id);
  static const engine::StructType& type_info();
};

// One array for the whole program: clearing empties it in place; a loaded run replaces it.
inline engine::Value FOOD_DUDE_OPTIONS = engine::array_create(0);
inline engine::Value FOOD_DUDE_OPTION_SELECTED = -1;
inline engine::Value FOOD_CONSUMED = false;

// Registers the food dude's texts under the sort key "food_dude".
void init_food_dude_loctext();
// The food dude visits this round and nothing was bought yet.
bool food_dude_can_spawn();
// Empties the offer in place; unless a meal was bought this round, draws three meals of
// distinct food types, each with a stat picked at random, and saves the run.
void food_dude_populate();
// The price of a meal: 40 % of the current price of the relic "bonfire", rounded up.
double food_dude_get_cost();

// Opens "food_dude_ui" (drawing the offer when none waits), or the dude type selector while a
// chosen meal waits to be fed. Nothing when the food dude cannot come.
void food_dude_spawn();
// The offer popup's right panel: the price and the meal cards, then the tooltip slot.
engine::Value food_dude_right_cells();
// One meal card "food_option_<index>"; selecting it shows the meal's tooltip.
engine::Value food_dude_selection_cell(const engine::Value& option, const engine::Value& index);
// The "Hungry Zarav" row: the roster's types that may still eat, undefined before any meal was
// eaten this run.
engine::Value food_dude_zuvov_preview_frame();

// The tooltip of a meal (any record with `type` and `secondary_stat`) at the scale: its name,
// its swaying icon, its clickable bonus text and, when asked, the button that chooses it.
engine::Value food_get_tooltip_frame(const engine::Value& meal,
                                     const engine::Value& show_choose_button = engine::undefined,
                                     const engine::Value& scale = engine::undefined);
// The panel that shows an eaten food's tooltip (no choose button) in the other screens.
engine::Value food_get_popup_tooltip_frame(const engine::Value& food,
                                           const engine::Value& scale = engine::undefined);
// "Stat Text": the bonus text of the two stats; a click opens their glossary entries.
engine::Value clickable_food_text_frame(const engine::Value& main_stat,
                                        const engine::Value& secondary_stat,
                                        const engine::Value& scale);
// Shows the meal's tooltip, with its choose button, in "food_tooltip_container".
void food_dude_spawn_tooltip(const engine::Value& meal);

// Closes "food_dude_ui" and opens the selector "food_dude_selector" for the chosen meal.
void food_dude_spawn_dude_selector();
engine::Value food_dude_selector_dude_cells();
engine::Value food_dude_selector_food_cells();
engine::Value food_dude_dude_type_cell(const engine::Value& dude_type_id);
engine::Value food_dude_selector_nevermind_button();
engine::Value food_dude_selector_choose_button();
// The dude type selected in the selector, or undefined.
engine::Value food_dude_selector_get_selected_dude_type();

}  // namespace skirmada
