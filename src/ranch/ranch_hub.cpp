/*
 * Brings the run into its between-rounds state, then builds the ranch screen from it: a roster
 * sidebar on the left and the main area with the matchups on the right. When the tree is created,
 * schedule_visitor picks the round's visitor and opens it after a short delay. RANCH_POPUP_SHOWING
 * links the parts: while it is true a visitor is due or open, and once it is false the main area
 * offers the portrait button that calls the visitor back. The state steps come before the build
 * because the frames read the globals those steps set.
 */
#include "src/ranch/ranch_hub.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/room.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hud.h"
#include "src/ranch/ranch_popup_summon.h"
#include "src/ranch/ranch_shop_popup.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/topright_gameplay_frame.h"
#include "src/run/round_schedule.h"
#include "src/screens/roster_sidebar.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
Value arg(Args args) { return args.size() > 0 ? args[0] : Value(); }

bool smuggler_returns_empty() {
  if (!round_has_returning_smuggler(WEEK)) return false;
  return array_empty(SMUGGLER_RELICS_CHOSEN);
}

bool on_round(bool (*test)(const Value&)) { return test(WEEK); }

// The visitor the screen opens on its creation, the first row whose test holds. The returning
// smuggler who was ordered nothing opens nothing and forgets the order's family.
using Opener = void (*)();
// The order of the rows is the priority: if a round had both food and a shop, the food dude would
// be returned and the shop would not open by itself. Visitors who return to settle earlier
// business are tested after the new ones. A null result means that there is nothing to open.
Opener scheduled_opener() {
  if (business_dude_can_spawn()) return business_dude_spawn;
  if (on_round(round_has_food)) return food_dude_spawn;
  if (on_round(round_has_smuggler)) return smuggler_spawn;
  if (on_round(round_has_promoter)) return promoter_spawn;
  if (on_round(round_has_scavenger)) return scavenger_spawn;
  if (on_round(round_has_dude_trainer)) return dude_trainer_spawn;
  if (on_round(round_has_shop)) return ranch_shop_spawn;
  if (returning_dude_trainer_can_spawn()) return dude_trainer_returning_zuvov_spawn;
  if (returning_scavenger_can_spawn()) return scavenger_returning_popup_spawn;
  if (returning_business_can_spawn()) return business_dude_spawn_profit;
  if (round_has_returning_smuggler(WEEK)) {
    if (smuggler_returns_empty()) {
      // Because of this write the function is more than a query: calling it just to ask who is
      // coming could clear the family as well.
      SMUGGLER_FAMILY = undefined;
      return nullptr;
    }
    return smuggler_dude_spawn_return_frame;
  }
  return nullptr;
}

Value schedule_visitor(const Value&, Args) {
  if (!static_cast<bool>(RANCH_POPUP_SHOWING)) return Value();
  const Opener opener = scheduled_opener();
  if (!opener) return Value();
  // The visitor is chosen now and opened when the delay ends. The lambda copies the function
  // pointer, since the local variable is gone by the time it runs.
  tl_delayed_method("ranch_ui", 0.5, function_value([opener](const Value&, Args) {
                      opener();
                      return Value();
                    }));
  return Value();
}

// Answers "ranch_popup_dismiss". The flag has to be false by the time the event arrives, because
// this test and the one inside button_ranch_popup_summon both refuse while it is true. The button
// is attached before the animator is started, as the animator is addressed by the button's id.
Value summon_on_dismiss(const Value& self, Args) {
  if (static_cast<bool>(RANCH_POPUP_SHOWING) || room() != room_ranch()) return Value();
  tl_attach(self["id"], button_ranch_popup_summon());
  tl_play_animator("button_ranch_popup_summon");
  return Value();
}

// Repeats the size and centre that ranch_ui_spawn gives the screen on creation. The two must stay
// in step, or the layout would change its proportions at the first resolution change.
Value resize(const Value& self, Args) {
  tl_set_size(self["id"], ui_get_gameplay_gui_width(), GUIHEIGHT);
  tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
  return Value();
}

Value sidebar_draw(const Value&, Args args) {
  const double right = real(arg(args)["visual"]["edge"]["right"]);
  const double fill = dark() ? 4276545 : 2883781;
  // The gold rectangle is drawn first and reaches 4 further right than the fill, so a gold line
  // stays visible along the right edge: with the edge at 960, gold runs to 964 and the fill covers
  // it up to 960. On the other three sides both rectangles share the same bounds, 5 outside the
  // screen's edge, so no gold shows there.
  draw_rectangle_colour(-5, -5, right + 4, GUIHEIGHT + 5, kGold, kGold, kGold, kGold, false);
  draw_rectangle_colour(-5, -5, right, GUIHEIGHT + 5, fill, fill, fill, fill, false);
  return Value();
}

// The standard back button, centred on the header's left edge.
Value back_button() {
  const Value button = button_skd_back();
  button.set("anchor", array_of({0, 0.5}));
  button.set("origin", array_of({0, 0.5}));
  return button;
}

Value left_sidebar() {
  const bool unconscious = NUM_UNCONSCIOUS_ZUVOV > Value(0);
  // The count goes in as a function and not as finished text, so the header can ask for it again
  // after the tree is built.
  const Value header = struct_create(
      {{"size", array_of({1, -1})},
       {"spillover", true},
       {"template",
        header_frame(function_value([](const Value&, Args) { return ranch_dude_count_text(); }),
                     undefined, dark() ? 2565927 : 2624925, undefined)},
       {"attachments", array_of({back_button()})}});
  // With someone unconscious the strip grows to make room for the knockout report button: 119 less
  // a padding of 35 above and below leaves 49, the height it has when nobody is. The height,
  // padding and colour are settled while the tree is built.
  const Value strip =
      struct_create({{"template", horizontal_filigree_frame(
                                      1, unconscious ? (dark() ? 1513239 : 458873) : kGold)},
                     {"size", array_of({1, unconscious ? 119 : 49})},
                     {"padding", array_of({0, unconscious ? 35 : 0})},
                     {"attachments", array_of({button_knockout_report()})}});
  return struct_create(
      {{"id", "ranch_left_sidebar"},
       {"name", "Dude Sidebar"},
       {"size", array_of({RANCH_ROSTER_WIDTH, 1})},
       {"padding", 20},
       {"renderers", array_of({struct_create({{"draw", function_value(&sidebar_draw)}})})},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()},
                                   {"mousewheel_vertical", true}})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", array_of({header, strip, dude_roster_list_frame()})}});
}

// The summon button has two ways in. As an attachment it appears at once if the popup was already
// dismissed when the screen is built; otherwise its definition is undefined at that point and the
// callback attaches the button on dismissal.
Value right_area() {
  return struct_create(
      {{"id", "ranch_right"},
       {"priority", 1},
       {"padding", 40},
       {"name", "Ranch Main Area"},
       {"size", array_of({0, 0})},
       {"callbacks", array_of({struct_create({{"events", array_of({"ranch_popup_dismiss"})},
                                              {"persistent", true},
                                              {"callback", function_value(&summon_on_dismiss)}})})},
       {"attachments", array_of({button_ranch_popup_summon(), topright_gameplay_frame(),
                                 consumables_ranch_row()})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells_alignment", array_of({1, 2})},
       {"cells",
        array_of({struct_create(
                      {{"id", "ranch_main_area"}, {"priority", 2}, {"size", array_of({0, 0})}}),
                  struct_create({{"id", "ranch_bottom"},
                                 {"size", array_of({0, -1})},
                                 {"cells_alignment", array_of({1, 1})},
                                 {"cells", array_of({matchups_frame(),
                                                     matchups_frame_right_padding()})}})})}});
}

}  // namespace

// With 5 in ZUVOV and 2 of them unconscious this fills in 3 and 5. The key depends on the total
// alone, so 1 conscious out of 5 still takes the plural text, and so does an empty roster.
Value ranch_dude_count_text() {
  const double total = struct_names_count(ZUVOV);
  const double conscious = total - real(NUM_UNCONSCIOUS_ZUVOV);
  const char* key = total == 1 ? "ranch_dude_count_singular" : "ranch_dude_count_plural";
  return Value(loctext_fill(
      key, struct_create({{"num_conscious_zuvov", conscious}, {"num_total_zuvov", total}})));
}

// The step numbers mark an order to keep. The roster width must be set before left_sidebar reads
// it, the healing must come before knocked-out dudes are put back to no hit points, and the
// matchups must exist before matchups_frame is built.
void ranch_ui_spawn() {
  gameplay_sidebar_refresh_sizes();                   // 1
  RANCH_ROSTER_WIDTH = RESOLUTION_SAFE_WIDTH * 0.25;  // 2
  CONSUMABLE_COOLDOWN_TIMER = 0;                      // 3
  arena_modifiers_clear();                            // 4
  boss_fights_refresh();                              // 5
  zuvov_purge_temporary();                            // 6
  zuvov_heal_all();                                   // 7
  zuvov_recalculate_stats();                          // 8
  // Matchups still pending are kept, so opening the ranch again in the same round does not replace
  // the fights on offer. PRIOR_MATCHUPS is emptied only along with a new set.
  if (array_empty(MATCHUPS)) {                        // 9
    matchups_generate_for_week(WEEK);
    PRIOR_MATCHUPS = array_create(0);
  }
  // This has to follow zuvov_heal_all, which would otherwise refill the dudes zeroed here. Both hp
  // and hp_percent are written so that the two agree.
  for (const std::string& id : struct_get_names_list(ZUVOV)) {  // 10
    const Value dude = struct_get(ZUVOV, id);
    if (dude["knockout_rounds"] > Value(0)) {
      struct_set(dude, "hp", 0);
      struct_set(dude, "hp_percent", 0);
    }
  }
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    const Value dude = struct_get(ZUVOV, id);
    const Value rounds = dude["knockout_rounds"];
    // Caps the remaining rounds: 5 becomes 3, while 2 stays 2 and 0 stays 0.
    struct_set(dude, "knockout_rounds", rounds < Value(3) ? rounds : Value(3));
  }
  // Both sidebars are built as arguments of this call, so they see the state left by the steps
  // above. The on_create hook then starts the visitor's delay.
  tl_parse(struct_create(  // 11
      {{"id", "ranch_ui"},
       {"size", array_of({ui_get_gameplay_gui_width(), GUIHEIGHT})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"cells_gap", 40},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"callback", function_value(&resize)}})})},
       {"on_create", function_value(&schedule_visitor)},
       {"cells", array_of({left_sidebar(), right_area()})}}));
  spawn_dude_juice_tutorial();  // 12
}

// The frames tagged "jobs_ad_popup" are found by their tag and destroyed in a call of their own,
// so removing them does not depend on their being inside "ranch_ui".
void ranch_ui_despawn() {
  tl_destroy("ranch_ui");
  tl_destroy(tl_tag_search("jobs_ad_popup", true, false));
}

}  // namespace skirmada
