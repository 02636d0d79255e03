/*
 * Resolves a back command through a chain of early returns, so that one press sets off at most one
 * reaction. Whatever lies on top of the screen is tested before the current room, and a room
 * without a case of its own ignores the command. The quit prompt only describes its buttons to the
 * dialog kit; leaving the game happens later, in the callback of the second button.
 */
#include "src/ui_kit/back_action.h"
#include "src/settings/ui/input_rebinding_rows.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/combat_ui.h"
#include "src/core/patterns/state_manager.h"
#include "src/platform/platform_checks.h"
#include "src/run/save_progress.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

bool in_room(const char* name) { return room() == room_get_index(name); }

// The rooms whose back goes to the main menu: best runs, collection, saves, the custom matchup
// editor and the two further rooms of the main menu's icon row.
constexpr const char* kMenuRooms[] = {"rm_best_runs",      "rm_collections", "rm_saves_manager",
                                      "rm_custom_matchup", "rm_settings",    "rm_achievements"};

}  // namespace

void trigger_back_action() {
  const bool custom = static_cast<bool>(CUSTOM_MATCHUP_MODE);
  const bool paused = static_cast<bool>(PAUSED);
  // Swallows the command before any case below can change the room underneath an open dialog or
  // key capture.
  if (skd_confirmation_exists() || input_rebind_capture_open()) return;
  // A top tooltip that may not be closed does not stop the chain; the command goes on to the cases
  // below.
  if (popup_tooltip_exists() && popup_tooltip_destroyable()) {
    popup_tooltip_destroy_top();
    return;
  }
  if (tl_exists("act_transition")) {
    const Value properties = tl_get_frame_properties("act_transition");
    const Value controller = properties.is_struct_value() ? properties["controller"] : Value();
    StateManager* states =
        controller.is_struct_value() ? struct_cast<StateManager>(controller["states"]) : nullptr;
    // Only states strictly between 0 and 7 are skipped: 3 advances to 7, while 0, 7 and 8 are left
    // alone. The return below follows in every case, so a running transition also blocks the room
    // cases.
    if (states && states->state > Value(0) && states->state < Value(7)) states->advance(7);
    return;
  }
  if (room() == room_ranch()) {
    if (tl_exists("knockout_report")) {
      sonavel_play("sfx_ui_click");
      tl_destroy("knockout_report");
      return;
    }
    save_progress();
    room_goto(room_get_index("rm_mainmenu"));
    return;
  }
  if (in_room("rm_mainmenu")) {
    // Until the menu's frame exists, back does nothing in this room.
    if (!skd_confirmation_exists() && tl_exists("mainmenu_ui")) spawn_quit_confirmation();
    return;
  }
  for (const char* name : kMenuRooms) {
    if (in_room(name)) {
      room_goto(room_get_index("rm_mainmenu"));
      return;
    }
  }
  if (room() == room_battle()) {
    // Tested before the Android case, so in a custom matchup back leaves the battle and never
    // toggles the pause.
    if (custom) {
      room_goto(room_get_index("rm_custom_matchup"));
    } else if (on_android() && tl_exists("combat_hotbar")) {
      if (paused) {
        unpause_game();
      } else {
        pause_game();
      }
    }
  }
}

void spawn_quit_confirmation() {
  const Value nevermind = Value(struct_new<SKDConfirmationButton>(
      Value(loctext("button_nevermind")), undefined, undefined, Value("back")));
  const Value bye =
      Value(struct_new<SKDConfirmationButton>(Value(loctext("confirmation_quit_game_button_bye")),
                                              undefined, function_value([](const Value&, Args) {
                                                room_goto(room_get_index("rm_save_and_exit"));
                                                skd_confirmation_dismiss();
                                                return Value();
                                              })));
  spawn_skd_confirmation(Value(loctext("confirmation_quit_game")),
                         Value(loctext("confirmation_quit_game_message")), undefined,
                         array_of({nevermind, bye}));
}

}  // namespace skirmada
