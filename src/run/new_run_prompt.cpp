/*
 * Decides whether a new run starts at once or waits for the player's answer. When it waits, the
 * mode and tier travel in the confirm button's variables, and confirm_new_run reads them back once
 * the button is pressed. From there the choice goes straight to new_run_start, or in the main menu
 * may be parked in NEW_RUN_INFO while the run-end collectibles are shown.
 */
#include "src/run/new_run_prompt.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/collectibles.h"
#include "src/run/new_run_start.h"
#include "src/screens/mainmenu_liminal_frame.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

const StructType& NewRunInfo::type_info() {
  static const StructType t("NewRunInfo", nullptr,
                            {ENGINE_FIELD(NewRunInfo, game_mode), ENGINE_FIELD(NewRunInfo, tier)},
                            struct_factory<NewRunInfo>);
  return t;
}

NewRunInfo::NewRunInfo(const Value& mode, const Value& tier_) : NewRunInfo() {
  game_mode = mode;
  tier = tier_;
}

namespace {

// The confirm button's action; self is the button, whose variables hold the choice.
Value confirm_new_run(const Value& self, Args) {
  // These names must match the keys of the struct that new_run_prompt gives the button.
  const Value vars = self.get("variables");
  const Value mode = vars.get("game_mode"), tier = vars.get("tier_number");
  CUSTOM_MATCHUP_MODE = false;
  skd_confirmation_dismiss();
  popup_tooltips_clear_all();
  if (room() == room_get_index("rm_mainmenu")) {
    if (tl_exists("mainmenu_ui")) tl_destroy("mainmenu_ui");
    // Asked only in the main menu; from other rooms the run starts without showing the changes.
    if (run_has_collectible_changes()) {
      mainmenu_spawn_liminal_frame();
      // Stored before the collectibles screen opens, because this path returns without starting
      // the run.
      NEW_RUN_INFO = Value(struct_new<NewRunInfo>(mode, tier));
      run_end_collectibles_ui_spawn();
      return undefined;
    }
  }
  new_run_start(mode, tier);
  return undefined;
}

}  // namespace

void new_run_prompt(const Value& game_mode, const Value& tier_number) {
  // Either condition is enough: in round 5 the battle room starts the run at once, while the ranch
  // opens the dialog.
  if (WEEK == Value(1) || room() == room_battle()) {
    popup_tooltips_clear_all();
    new_run_start(game_mode, tier_number);
    return;
  }
  // Has neither variables nor an action of its own, so choosing it leaves the run untouched.
  const Value nevermind = Value(struct_new<SKDConfirmationButton>(
      Value(loctext("button_nevermind")), undefined, undefined, Value("back")));
  const Value scrap = Value(struct_new<SKDConfirmationButton>(
      Value(loctext("button_scrap_it_new_run")),
      struct_create({{"game_mode", game_mode}, {"tier_number", tier_number}}),
      function_value(&confirm_new_run)));
  spawn_skd_confirmation(Value(loctext("confirmation_new_run_header")),
                         Value(loctext("confirmation_new_run_message")), undefined,
                         array_of({nevermind, scrap}));
}

}  // namespace skirmada
