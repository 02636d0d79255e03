/*
 * Keeps the trainer's run state: which types he offers and how many dudes of each type are away.
 * dude_trainer_populate draws the offers from the posted flyers, and a visit can open only if
 * something was drawn. A training moves one dude from the roster into a count in ZUVOV_TRAINING,
 * refreshes what depends on the roster and emits events so that frames can update. Cash is tested
 * here but has to be spent by the caller. The same counts decide whether a return can open, and
 * they fill the run map's summary.
 */
#include "src/ranch/dude_trainer.h"

#include <cmath>
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/ranch/flyers.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_ranch_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int kOffersPerVisit = 3;
constexpr const char* kRegularDude = "basic";

}  // namespace

void init_dude_trainer_loctext() {
  // The sort key is set ahead of the setups so that the texts below are registered under it.
  loctext_set_sort_key("dude_whisperer");
  skd_loctext_setup("dude_whisperer_header", "The Dude Whisperer Arrives!",
                    "Header of the Dude Whisperer's offer popup.");
  skd_loctext_setup("dude_whisperer_short_desc", "What shall your Zarav become?",
                    "Heading strip above the Dude Whisperer's explanation in his offer popup.");
  skd_loctext_setup("dude_whisperer_intro",
                    "Dude! You got a whole CROP of Regular Zarav just hangin' around, bein' all "
                    "weak and dumb! If you want, I'll train 'em up REAL GOOD!",
                    "First paragraph of the Dude Whisperer's explanation in his offer popup.");
  // The placeholder's name has to match the field that trainer_description_frame passes when it
  // fills the text.
  skd_loctext_setup("dude_whisperer_rounds_desc",
                    "Just gimme {num_rounds} rounds with 'em, and they'll come back... DIFFERENT.",
                    "Second paragraph of the Dude Whisperer's explanation; {num_rounds} is the "
                    "number of rounds a training takes.");
  skd_loctext_setup("dude_whisperer_academy", "Check out these openings in my Dude Academy!",
                    "Third paragraph of the Dude Whisperer's explanation, leading to his offers.");
  skd_loctext_setup("dude_whisperer_regular_zuvov_count", "{regular_zuvov} Available",
                    "Label beside the number of Regular Zarav that can be trained; "
                    "{regular_zuvov} is the Regular Dude's name, singular or plural to suit the "
                    "number.");
  skd_loctext_setup("dude_whisperer_no_regular_zuvov", "You have no Regular Zarav to train!",
                    "Error message when TRAIN! is pressed without a Regular Dude on the roster.");
  skd_loctext_setup("dude_whisperer_not_enough_cash", "Not enough cash!",
                    "Error message when TRAIN! is pressed without enough cash for the training.");
  skd_loctext_setup("dude_whisperer_button_train", "TRAIN!",
                    "Text of the button that sends one Regular Dude to training.");
  skd_loctext_setup("dude_whisperer_zuvov_in_training", "Zarav in Training",
                    "Header of the tally of dudes in training, in the run map's tooltip.");
  skd_loctext_setup("dude_whisperer_zuvov_return", "Your Zarav Return!",
                    "Header of the popup in which the trained dudes come back.");
}

// The list is emptied before the two tests, so a round without a visit or without a Regular Dude
// leaves no offers from an earlier round behind.
void dude_trainer_populate() {
  DUDE_TRAINING_TYPES_AVAILABLE = array_create(0);
  if (roster_get_num_zuvov_of_type(kRegularDude) <= 0) return;
  if (!round_has_dude_trainer(WEEK)) return;
  // Picks are removed from a copy, which keeps the draw free of repeats and the posted flyers
  // whole. With two flyers posted, both are offered and the third pass stops at the empty pool.
  const Value pool = array_clone_shallow(FLYERS_POSTED);
  for (int i = 0; i < kOffersPerVisit; ++i) {
    if (array_empty(pool)) break;
    const Value pick = array_get_random(pool);
    array_push(DUDE_TRAINING_TYPES_AVAILABLE, pick);
    array_delete_element(pool, pick);
  }
  echo("Populated dude types for training:", DUDE_TRAINING_TYPES_AVAILABLE);
}

bool dude_trainer_can_spawn() {
  return round_has_dude_trainer(WEEK) && !array_empty(DUDE_TRAINING_TYPES_AVAILABLE);
}

// The emptiness test relies on a claim removing the type's entry instead of setting it to 0.
bool returning_dude_trainer_can_spawn() {
  return round_has_returning_trained_zuvov(WEEK) && !struct_is_empty(ZUVOV_TRAINING);
}

// The TRAIN! button and the colours of the price both ask this test, so they agree. With a price
// of 50, a cash of 50 passes and 49 fails.
bool dude_training_requirements_met(const Value& dude_type_id) {
  if (CASH < Value(dude_training_get_cost(dude_type_id))) return false;
  return roster_get_num_zuvov_of_type(kRegularDude) > 0;
}

void dude_send_for_training(const Value& dude_type_id) {
  // The registry's own list, oldest first; the dude is taken out of it below.
  const Value ids = dude_type_get_dude_ids(kRegularDude);
  if (array_empty(ids)) {
    echo("NO ZUVOV TO SEND!");
    return;
  }
  sonavel_play(dude_type_get(kRegularDude)["get_thrown_sound"]);
  // The id is kept before anything is deleted, since both the ranch figure and the roster entry
  // are found by it.
  const Value sent = ids.at(0);
  // The figure goes first, while its dude still exists; figures that hold no dude struct are
  // passed over.
  with<o_ranch_dude>(o_ranch_dude_object(), [&](o_ranch_dude& figure) {
    const Value dude = figure.combatant_struct;
    if (dude.is_struct_value() && dude["id"] == sent) instance_destroy(figure.id.value());
  });
  dude_delete(sent);
  struct_increment(ZUVOV_TRAINING, dude_type_id, 1);
  roster_order_refresh();
  zuvov_recalculate_stats();
  // The events come after the roster and the count have changed, so a listener such as the offer
  // cell's count label reads the new number.
  tl_event_emit("dude_tally_change");
  tl_event_emit("dude_training_update");
  tl_event_emit("dude_type_rearrange");
  run_map_flash_frame("dude_trainer_summary");
}

double get_num_zuvov_training_of_type(const Value& dude_type_id) {
  // A missing entry means that no dude of the type is away, so callers can compare the result with
  // 0 without testing for undefined.
  const Value count = struct_get(ZUVOV_TRAINING, engine::string(dude_type_id));
  return count.is_undefined() ? 0 : count.number();
}

Value dude_trainer_summary_tooltip_frame(const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  if (struct_is_empty(ZUVOV_TRAINING)) return undefined;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value text_scale = FONT_HEADER_BASE_SCALE * 0.6 * s;
  const auto text = [&](const Value& t, const Value& color) {
    return struct_create(
        {{"font", FONT_HEADER}, {"scale", text_scale}, {"text", t}, {"color", color}});
  };
  const Value header = struct_create(
      {{"name", "Training Header"},
       {"size", array_of({0, -1})},
       {"renderers",
        array_of({text(Value(loctext("dude_whisperer_zuvov_in_training")), 13887992)})}});
  const Value cells = array_of({header});
  // Walking the posted flyers instead of ZUVOV_TRAINING gives the rows the flyers' order, and a
  // type is listed only while its flyer is posted.
  for (const Value& type : array_items(FLYERS_POSTED)) {
    const double count = get_num_zuvov_training_of_type(type);
    if (!(count > 0)) continue;
    const Value info = dude_type_get(type);
    const Value icon = struct_create(
        {{"size", engine::round(60 * s)},
         {"renderers", array_of({struct_create({{"sprite", dude_type_get_icon(type)}})})}});
    const Value number = struct_create(
        {{"size", array_of({-1, -1})},
         {"renderers", array_of({text(Value(engine::string(Value(count))), 2203876)})}});
    // The count goes into the name lookup, so that one dude and several can be worded differently.
    const Value name = struct_create(
        {{"size", array_of({-1, -1})},
         {"renderers", array_of({text(Value(dude_type_get_name(type, count)), info["color"])})}});
    array_push(cells,
               struct_create({{"size", array_of({1, -1})},
                              {"cells_gap", engine::round(10 * s)},
                              {"padding", engine::round(10 * s)},
                              {"cells_alignment", array_of({1, 1})},
                              {"renderers", array_of({background_renderer(dark ? 263172 : 74)})},
                              {"cells", array_of({icon, number, name})}}));
  }
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", engine::round(20 * s)},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", engine::round(10 * s)},
       {"cells_alignment", array_of({1, 1})},
       {"cells", cells}});
}

}  // namespace skirmada
