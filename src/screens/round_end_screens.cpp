#include "src/screens/round_end_screens.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/scoreboard.h"
#include "src/items/relics/relic_chooser.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/skd_telemetry.h"
#include "src/platform/steam_functions.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/scavenger.h"
#include "src/run/acts.h"
#include "src/run/rematch_mode.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/screens/act_transition.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/tier_victory.h"
#include "src/screens/trinket_chooser.h"
#include "src/screens/victory_consumables.h"
#include "src/screens/victory_freedudes.h"
#include "src/screens/victory_recruitment.h"
#include "src/screens/victory_roster.h"
#include "src/screens/victory_screen.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/finance_zuvov.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

// The language whose longer words want wider scoreboard columns.
constexpr double kRussian = 6;

// One step of the reward chain: its screen's id, whether it is shown now, and its opener.
struct ChainStep {
  const char* id;
  std::function<bool()> shown;
  std::function<void()> open;
};

// The consumables the round's rewards drop: an empty array when the entry is missing.
Value reward_consumables() {
  const Value list = struct_get(ROUND_END_REWARDS, "consumables");
  return list.is_array() ? list : array_create(0);
}

bool at_winning_round() { return WEEK == gold_star_round(); }

// The chain's steps in order, built afresh for every move: each condition is read only when the
// chain reaches its step.
std::vector<ChainStep> chain_steps() {
  return {
      {"victory_ui", [] { return true; }, [] { victory_ui_spawn(); }},
      {"run_end_collectibles_ui",
       [] { return at_winning_round() && run_has_collectible_changes(); },
       [] { run_end_collectibles_ui_spawn(true); }},
      {"victory_ui_gold", [] { return at_winning_round(); }, [] { victory_ui_gold_spawn(); }},
      {"flyer_chooser_ui", [] { return round_has_flyer(); }, [] { flyer_chooser_ui_spawn(); }},
      {"victory_recruitment_ui", [] { return true; }, [] { victory_recruitment_ui_spawn(); }},
      {"victory_freedude_ui",
       [] { return static_cast<bool>(struct_get(ROUND_END_REWARDS, "regular_dude")); },
       [] { victory_ui_freedudes_spawn(); }},
      {"relic_chooser_ui", [] { return round_has_free_relic(WEEK); },
       [] { relic_chooser_ui_spawn(); }},
      {"trinket_chooser_ui", [] { return round_has_free_trinket(WEEK); },
       [] { trinket_chooser_ui_spawn(); }},
      {"victory_consumables_ui", [] { return array_length(reward_consumables()) > 0; },
       [] { victory_ui_consumables_spawn(reward_consumables()); }},
  };
}

}  // namespace

void victory_ui_spawn() {
  ROUND_END_SCREEN = "victory";
  const bool promoter = static_cast<bool>(PROMOTER_FIGHTING);
  const Value week = WEEK;
  const Value winning_round = gold_star_round();
  scoreboard_data_set();  // 1
  if (!promoter) {        // 2
    promoter_reset();
    if (!static_cast<bool>(CUSTOM_MATCHUP_MODE)) best_run_save_current();
  }
  const Value header = Value(loctext("victory_ui_header"));
  if (week == winning_round) {  // 3
    collectibles_update_best_round();
    steam_timeline_mark("steam_star", header, -20, 25);
    gold_pairings_record_roster(ROSTER_ORDER);
  } else if (week <= Value(100) && round_has_boss(week)) {
    steam_timeline_mark("steam_achievement", header, -20, 25);
  }
  victory_ui_save_rematch();       // 4
  relics_trigger_victory();        // 5
  finance_zuvov_perform_payout();  // 6
  if (week >= winning_round) {     // 7: the next tier, the highest one at most
    const double highest = array_length(TIER_INFO) - 1;
    array_set(TIERS_UNLOCKED, std::min(highest, real(TIER) + 1), true);
  }
  SCOREBOARD_SECTION_WIDTH = LOCTEXT->current_language == Value(kRussian) ? 260 : 220;  // 8
  SHOP_REROLLS_USED = 0;                                                                // 9
  SHOP_NEXT_REROLL_FREE = false;
  array_resize(FOOD_DUDE_OPTIONS, 0);  // the same array: its holders see it empty
  FOOD_DUDE_OPTION_SELECTED = -1;
  FOOD_CONSUMED = false;
  RANCH_POPUP_SHOWING = true;
  VICTORY_UI_TLID_CURRENT = "victory_ui";               // 10
  if (!promoter) skd_telemetry_record_round_end(true);  // 11
  Value payout = matchup_get_payout(week);              // 12
  if (!CURRENT_MATCHUP.is_undefined()) payout = CURRENT_MATCHUP["payout"];
  if (promoter) payout = 0;
  sonavel_play("sfx_ui_open");      // 13
  victory_ui_screen_spawn(payout);  // 14
}

void victory_ui_advance() {
  VICTORY_UI_ADVANCE_CALLS += 1;
  if (tl_exists(VICTORY_UI_TLID_CURRENT)) tl_destroy(VICTORY_UI_TLID_CURRENT);
  if (static_cast<bool>(CUSTOM_MATCHUP_MODE) || static_cast<bool>(PROMOTER_FIGHTING)) {
    victory_ui_round_finish();
    return;
  }
  // Leaving the victory screen: the roster panel stays beside the remaining steps.
  if (VICTORY_UI_TLID_CURRENT == Value("victory_ui")) victory_ui_roster_spawn();
  const std::vector<ChainStep> steps = chain_steps();
  int index = -1;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (VICTORY_UI_TLID_CURRENT == Value(steps[i].id)) index = static_cast<int>(i);
  }
  if (index == -1 || index == static_cast<int>(steps.size()) - 1) {
    victory_ui_round_finish();
    return;
  }
  const ChainStep& next = steps[index + 1];
  VICTORY_UI_TLID_CURRENT = next.id;
  if (next.shown()) {
    next.open();  // its screen moves the chain on when the player is done
  } else {
    victory_ui_advance();  // passed over: nothing of it to close
  }
}

void victory_ui_despawn() {
  if (tl_exists("victory_ui")) tl_destroy("victory_ui");
}

void victory_ui_round_finish() {
  if (static_cast<bool>(CUSTOM_MATCHUP_MODE)) {
    room_goto(room_get_index("rm_custom_matchup"));
    return;
  }
  if (static_cast<bool>(PROMOTER_FIGHTING)) {
    promoter_round_finish(true);
    return;
  }
  WEEK += 1;              // 1
  ranch_shop_populate();  // 2: each decides whether the new round has its visitor
  dude_trainer_populate();
  scavenger_populate();
  PRIOR_MATCHUPS = MATCHUPS;  // 3
  MATCHUPS = array_create(0);
  for (const std::string& id : struct_get_names_list(ZUVOV)) {  // 4: the names as they stand
    const Value dude = dude_get(Value(id));
    if (!dude.is_struct_value()) continue;
    if (dude["hp"] <= Value(0) && dude["knockout_rounds"] > Value(0)) {
      dude.set("knockout_rounds", dude["knockout_rounds"] - 1);
    }
  }
  zuvov_recalculate_stats();  // 5
  // 8, asked for first: the change is taken once this event is over, so the transition still
  // comes, and the ranch-return hooks already find the battle room on its way out (a dude they
  // revive wakes at the ranch, not in the battle being left).
  room_goto(room_ranch());
  gameplay_callback_emit("on_ranch_return");  // 6
  ROUND_END_REWARDS = struct_create();        // 7
  const Value act = get_act_number(WEEK);     // 9
  const Value prior = get_act_number(WEEK - 1);
  if (act < Value(array_length(ACT_INFO) - 1) && act != prior) act_transition_spawn(act);
}

}  // namespace skirmada
