#include "src/screens/round_end_screens.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/items/relics/relic_chooser.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/scavenger.h"
#include "src/run/rematch_mode.h"
#include "src/run/round_schedule.h"
#include "src/screens/background_renderer.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/scoreboard.h"
#include "src/screens/scoreboard_outcome.h"
#include "src/screens/scoreboard_stats.h"
#include "src/screens/scoreboard_table.h"
#include "src/screens/skd_ui_kit.h"
#include "src/screens/victory_roster.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kFlyerChooser = "flyer_chooser_ui";
constexpr const char* kRelicChooser = "relic_chooser_ui";

// The round-end screen's panel under its id: the battle's enemies, then the scoreboard of the
// fight below a separator.
void round_end_panel_spawn(const char* id, const char* name, bool victory,
                           const Value& extra_cells = undefined) {
  // Without the UI framework running (a headless check of the round's rules) there is no screen
  // to build.
  if (!TRELLANEFRAMES || !ds_exists(TRELLANEFRAMES->temp_ids, ds_type_map)) return;
  if (tl_exists(id)) tl_destroy(id);  // a screen opened again replaces the one standing
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // As wide as a row of the table: its heading, then a column per statistic, and its padding.
  const double scoreboard_width =
      700 + array_length(SCOREBOARD_STAT_IDS) * (SCOREBOARD_SECTION_WIDTH.number() + 20) + 20;
  const Value cells = array_create(0);
  if (extra_cells.is_array()) {
    for (const Value& cell : array_items(extra_cells)) array_push(cells, cell);
  }
  for (const Value& cell :
       {animals_outcome_frame(victory), horizontal_filigree_frame(scoreboard_width),
        zuvov_scoreboard_frame()}) {
    array_push(cells, cell);
  }
  tl_parse(struct_create({{"id", id},
                          {"name", name},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"size", array_of({-1, -1})},
                          {"padding", array_of({60, 40})},
                          {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781,
                                                                      2203876, undefined, false)})},
                          {"cells_type", "column"},
                          {"cells_alignment", array_of({1, 1})},
                          {"cells_gap", 30},
                          {"cells", cells}}));
}

}  // namespace

void victory_ui_spawn() {
  ROUND_END_SCREEN = "victory";
  // The winning round itself: best rounds and stars now, before the next ranch arrival refuses
  // credit.
  if (WEEK == gold_star_round()) {
    collectibles_update_best_round();
    gold_pairings_record_roster(ROSTER_ORDER);
  }
  victory_ui_save_rematch();
  // Every won battle starts the merchant's restock price over.
  SHOP_REROLLS_USED = 0;
  SHOP_NEXT_REROLL_FREE = false;
  if (!static_cast<bool>(PROMOTER_FIGHTING)) promoter_reset();
  if (!static_cast<bool>(PROMOTER_FIGHTING) && !static_cast<bool>(CUSTOM_MATCHUP_MODE))
    best_run_save_current();
  scoreboard_data_set();
  round_end_panel_spawn("victory_ui", "Victory Screen", true);
  VICTORY_UI_STEP = undefined;
  victory_ui_advance();
}

void victory_ui_advance() {
  VICTORY_UI_ADVANCE_CALLS += 1;
  if (tl_exists(kFlyerChooser)) tl_destroy(kFlyerChooser);
  if (tl_exists(kRelicChooser)) tl_destroy(kRelicChooser);
  // Each chooser may advance the chain itself at once (nothing to offer); the step it leaves
  // behind is then a later one.
  if (static_cast<bool>(PROMOTER_FIGHTING)) {
    VICTORY_UI_STEP = "finished";
    victory_ui_round_finish();
    return;
  }
  if (VICTORY_UI_STEP.is_undefined()) {
    // Leaving the victory screen: its roster panel stays over every reward step, except after
    // custom matchups and underground matches.
    if (!static_cast<bool>(CUSTOM_MATCHUP_MODE) && !static_cast<bool>(PROMOTER_FIGHTING)) {
      victory_ui_roster_spawn();
    }
    VICTORY_UI_STEP = "flyer";
    if (round_has_flyer()) {
      flyer_chooser_ui_spawn();
      return;
    }
  }
  if (VICTORY_UI_STEP == Value("flyer")) {
    VICTORY_UI_STEP = "relic";
    if (round_has_free_relic(WEEK)) {
      relic_chooser_ui_spawn();
      return;
    }
  }
  // The round is finished once, however often the chain is told to move on after its end.
  if (VICTORY_UI_STEP == Value("finished")) return;
  VICTORY_UI_STEP = "finished";
  victory_ui_round_finish();
}

void victory_ui_round_finish() {
  if (static_cast<bool>(PROMOTER_FIGHTING)) {
    promoter_round_finish(true);
    return;
  }
  // A sandbox battle has no next round.
  if (static_cast<bool>(CUSTOM_MATCHUP_MODE)) return;
  // The visitors of the round about to be played.
  WEEK += 1;
  ranch_shop_populate();
  dude_trainer_populate();
  scavenger_populate();
}

void loss_ui_spawn() {
  ROUND_END_SCREEN = "loss";
  if (!static_cast<bool>(CUSTOM_MATCHUP_MODE) && !static_cast<bool>(PROMOTER_FIGHTING))
    achievements_check_loss();
  scoreboard_data_set();
  const Value extra = array_create(0);
  if (static_cast<bool>(PROMOTER_FIGHTING)) {
    array_push(extra, header_frame(Value(loctext("promoter_fail_scoreboard_header"))));
    array_push(extra, button_loss_ui_promoter_and_custom_end());
  }
  round_end_panel_spawn("loss_ui", "Loss Screen", false, extra);
}

Value button_loss_ui_promoter_and_custom_end() {
  if (!static_cast<bool>(PROMOTER_FIGHTING) && !static_cast<bool>(CUSTOM_MATCHUP_MODE)) {
    return undefined;
  }
  const Value action = function_value([](const Value&, Args) -> Value {
    loss_ui_despawn();
    if (static_cast<bool>(PROMOTER_FIGHTING)) {
      promoter_round_finish();
    } else if (static_cast<bool>(CUSTOM_MATCHUP_MODE)) {
      room_goto(room_get_index("rm_custom_matchup"));
    }
    return undefined;
  });
  return struct_create(
      {{"name", "Loss UI End Button"},
       {"size", array_of({VICTORY_UI_TOP_SECTION_WIDTH, -1})},
       {"padding", array_of({20, 15})},
       {"format",
        struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"text", Value(loctext("promoter_fail_scoreboard_button"))},
                                 {"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                 {"color", static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873},
                                 {"alignment", array_of({1, 1})}})})}});
}
void victory_ui_despawn() { tl_destroy("victory_ui"); }
void loss_ui_despawn() { tl_destroy("loss_ui"); }

}  // namespace skirmada
