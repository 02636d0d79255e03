/*
 * Ends a lost round and puts up its screen. loss_ui_spawn first does the bookkeeping, which
 * depends on the mode (ordinary run, custom matchup or promoter fight), then builds the two
 * columns and the scoreboard and parses them as one tree named "loss_ui". The button functions
 * decide for themselves whether they apply and return undefined when they do not, so the spawn
 * lists them without conditions. Their actions run later, at the click.
 */
#include "src/screens/loss_screen.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/matchup.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combat_ui.h"
#include "src/meta/achievements.h"
#include "src/meta/collectibles.h"
#include "src/online/save_slots.h"
#include "src/online/skd_telemetry.h"
#include "src/platform/steam_functions.h"
#include "src/ranch/promoter.h"
#include "src/run/save_progress.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/scoreboard_outcome.h"
#include "src/screens/scoreboard_table.h"
#include "src/screens/victory_screen.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Both flags are read afresh at each call, so a button's action sees the mode as it is at the
// click.
bool promoter() { return static_cast<bool>(PROMOTER_FIGHTING); }
bool custom() { return static_cast<bool>(CUSTOM_MATCHUP_MODE); }

// Takes a plain function pointer, so the lambdas passed in cannot capture anything; state has to
// come from globals.
Value action_of(void (*step)()) {
  return function_value([step](const Value&, Args) {
    step();
    return Value();
  });
}

}  // namespace

void loss_ui_spawn() {
  ROUND_END_SCREEN = "loss";
  scoreboard_data_set();           // 1
  // Promoter fights and custom matchups skip the loss achievements, the save, the forced sync and
  // the timeline mark.
  if (!custom() && !promoter()) {  // 2
    achievements_check_loss();
    save_progress();
    FORCE_NEXT_SYNC_ATTEMPT = true;
    steam_timeline_mark("steam_death", Value(loctext("loss_ui_header")), -20, 25);
  }
  sonavel_play("sfx_ui_open");                             // 3
  // Custom matchups are still recorded here; just promoter fights are left out.
  if (!promoter()) skd_telemetry_record_round_end(false);  // 4
  const Value header = Value(                              // 5
      loctext(promoter() ? "promoter_fail_scoreboard_header" : "loss_ui_header"));
  // Everything above has already taken effect when the screen cannot be built; from here on there
  // are just frames.
  if (!round_end_screens_can_build()) return;
  const Value round_box = round_end_text_box(  // 6
      Value(loctext_fill("round_number", struct_create({{"round_number", WEEK}}))));
  // Stays undefined without a current matchup and is passed to the column that way.
  Value nice_try;
  if (!CURRENT_MATCHUP.is_undefined()) {
    nice_try = round_end_text_box(Value(loctext("loss_ui_nice_try")));
    struct_set(nice_try, "name", "Payout");
  }
  const Value left = round_end_column(array_of({round_box, animals_outcome_frame(false)}));
  // An ordinary run with collectible changes gets just the collectibles button, without them main
  // menu and go again. A custom matchup has the end button plus collectibles or main menu; a
  // promoter fight has the end button alone.
  const Value right = round_end_column(array_of({nice_try, button_loss_ui_promoter_and_custom_end(),
                                                 button_loss_ui_view_collectibles(),
                                                 button_loss_mainmenu(), button_loss_go_again()}));
  const Value root = round_end_panel(
      "loss_ui", array_of({round_end_header(header), round_end_opponents_row(left, right),
                           horizontal_filigree_frame(1800), zuvov_scoreboard_frame()}));
  struct_set(root, "priority", 1);
  // Must come before the parse: the old and the new tree share a name, so a later call would find
  // the new one.
  loss_ui_despawn();  // a screen standing from a loss the room has not ended replaced
  tl_parse(root);     // 7
}

void loss_ui_despawn() {
  // The check lets callers despawn without knowing whether the screen is up.
  if (tl_exists("loss_ui")) tl_destroy("loss_ui");
}

Value button_loss_ui(const Value& label, const Value& action) {
  return struct_create(
      {{"name", "Loss UI End Button"},
       {"size", array_of({VICTORY_UI_TOP_SECTION_WIDTH, -1})},
       {"padding", array_of({20, 15})},
       {"format",
        struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"text", label},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                              {"color", round_end_box_fill()},
                                              {"alignment", array_of({1, 1})}})})}});
}

Value button_loss_ui_promoter_and_custom_end() {
  if (!promoter() && !custom()) return undefined;
  return button_loss_ui(Value(loctext("promoter_fail_scoreboard_button")), action_of([] {
                          loss_ui_despawn();
                          // The promoter fight is tested first and wins if both flags are set.
                          if (promoter()) {
                            promoter_round_finish();
                          } else if (custom()) {
                            room_goto(room_get_index("rm_custom_matchup"));
                          }
                        }));
}

Value button_loss_ui_view_collectibles() {
  if (promoter()) return undefined;
  // The opposite test guards main menu and go again, so the player is led through the collectibles
  // before those choices.
  if (!run_has_collectible_changes()) return undefined;
  return button_loss_ui(Value(loctext("button_view_collectibles")), action_of([] {
                          loss_ui_despawn();
                          run_end_collectibles_ui_spawn();
                        }));
}

Value button_loss_mainmenu() {
  if (promoter()) return undefined;
  if (run_has_collectible_changes()) return undefined;
  return button_loss_ui(Value(loctext("button_main_menu")),
                        action_of([] { room_goto(room_get_index("rm_mainmenu")); }));
}

Value button_loss_go_again() {
  if (promoter()) return undefined;
  if (custom()) return undefined;
  if (run_has_collectible_changes()) return undefined;
  return button_loss_ui(Value(loctext("button_go_again")), action_of([] {
                          // Starts over without a room change here: the combat UI is taken down,
                          // then the new run modal opens.
                          combat_ui_despawn();
                          new_run_modal_spawn();
                        }));
}

}  // namespace skirmada
