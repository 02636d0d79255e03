#include "src/text/skd_loctext_table.h"
#include "src/run/progress_reset.h"
#include "src/settings/ui/settings_ui.h"

#include <utility>

#include "engine/core/strings.h"

#include "src/input/actions/input_rebind.h"
#include "src/input/gamepad/o_xbox_gamepad_init.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/items/relics/relic_chooser.h"
#include "src/items/relics/relic_source_frame.h"
#include "src/items/trinkets/trinket_manager.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/collectibles/run_end_buttons.h"
#include "src/meta/unlockables.h"
#include "src/online/o_user_transitioner.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/ranch/scavenger.h"
#include "src/run/run_map_texts.h"
#include "src/run/tier_modifiers.h"
#include "src/screens/back_action.h"
#include "src/screens/best_runs_slug.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/glossary.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/run_summary.h"
#include "src/screens/scoreboard_table.h"
#include "src/screens/trinket_chooser.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

void init_skd_loctext() {
  loctext_set_sort_key("time_display");
  skd_loctext_setup("time_display_seconds", "{seconds}s");
  skd_loctext_setup("time_display_minutes", "{minutes}m {seconds}s");
  skd_loctext_setup("time_display_minutes_only", "{minutes}m");
  skd_loctext_setup("time_display_hours", "{hours}h {minutes}m");
  skd_loctext_setup("time_display_hours_only", "{hours}h");
  skd_loctext_setup("time_display_days", "{days}d {hours}h {minutes}m");
  skd_loctext_setup("time_display_days_only", "{days}d");
  skd_loctext_setup("popup_miss", "Miss!",
                    "This is the text shown when a combatant's attack misses during combat.");
  skd_loctext_setup("popup_evade", "Evade!",
                    "This is the text shown when a combatant successfully evades an attack.");

  LOCTEXT->sort_key_default = "confirmation";
  skd_loctext_setup("confirmation_new_run_header", "BEGIN ANEW?",
                    "The header of the dialog that asks before a run in progress is abandoned.");
  skd_loctext_setup("confirmation_new_run_message",
                    "You have a run already in progress. Do you want to abandon your current run "
                    "to start a new one? Any Collectibles you earned in this run will be "
                    "preserved.",
                    "The message of the dialog that asks before a run in progress is abandoned.");
  init_back_action_loctext();
  LOCTEXT->sort_key_default = "buttons";
  skd_loctext_setup("button_nevermind", "Nevermind!",
                    "A button that closes a dialog and changes nothing.");
  skd_loctext_setup("button_scrap_it_new_run", "Scrap it! New run!",
                    "A button that abandons the run in progress and starts a new one.");
  skd_loctext_setup("button_continue", "CONTINUE", "A button that moves on to the next screen.");
  skd_loctext_setup("button_choose", "CHOOSE",
                    "This is the text that appears on various UIs where the player has several "
                    "choices to make. It appears under each option for them to choose from.");
  skd_loctext_setup("enrage_timer_tooltip",
                    string_replace("Enemies gain a stacking {variables|damage|percent} {0} every "
                                   "{variables|interval} seconds.",
                                   "{0}", keyword_stat("damage")),
                    "The tooltip of the enrage timer shown during battles on the second and third "
                    "tier.");
  init_wrappers_loctext();
  init_mainmenu_buttons_loctext();
  init_run_end_collectibles_loctext();
  init_collectible_state_loctext();
  init_new_run_loctext();
  init_best_runs_loctext();
  init_unlocks_loctext();
  init_user_transition_loctext();
  init_settings_ui_loctext();
  init_progress_reset_loctext();
  init_keyboard_layouts_loctext();
  init_input_rebind_loctext();
  init_xbox_gamepad_init_loctext();

  LOCTEXT->sort_key_default = "ranch";
  const char* stat_note =
      "This appears in the Ranch sidebar if you have a relic or bonus that grants a certain "
      "amount of a stat.";
  skd_loctext_setup("ranch_sidebar_single_stat", "+{percent} {stat_name}", stat_note);
  skd_loctext_setup("ranch_sidebar_double_stat",
                    "+{percent} {stat_name} and +{percent_secondary} {secondary_stat_name}",
                    stat_note);
  skd_loctext_setup("ranch_sidebar_double_stat_same",
                    "+{percent} {stat_name} and {secondary_stat_name}",
                    "This appears in the Ranch sidebar if you have a relic or bonus that grants "
                    "the same boost to two different stats.");

  init_ranch_hub_loctext();
  init_merchant_loctext();
  init_scavenger_loctext();
  init_dude_trainer_loctext();
  init_promoter_loctext();
  init_reordering_tutorial_loctext();
  init_trinket_manager_loctext();
  init_trinket_chooser_loctext();
  LOCTEXT->sort_key_default = "flyer";
  init_flyer_loctext();
  init_scoreboard_loctext();
  init_round_end_screens_loctext();
  init_relic_chooser_loctext();
  init_relic_source_loctext();
  init_run_summary_loctext();
  init_run_map_loctext();
  init_tier_selector_loctext();

  // The texts of the settings' values.
  LOCTEXT->sort_key_default = "settings";
  const char* value_note = "A choice of a setting, shown beside the setting's name.";
  for (const auto& [key, text] : {std::pair{"svt_ui_scale_normal", "Normal"},
                                  {"svt_ui_scale_large", "Large"},
                                  {"svt_windowed_mode", "Borderless Window"},
                                  {"svt_windowed_max", "Maximized Window"},
                                  {"svt_windowed_border", "Windowed Mode"},
                                  {"svt_fullscreen", "Fullscreen"},
                                  {"svt_resolution_automatic", "Automatic"},
                                  {"svt_resolution_sd", "SD (720p)"},
                                  {"svt_resolution_hd", "HD (1080p)"},
                                  {"svt_resolution_1440p", "QHD (1440p)"},
                                  {"svt_resolution_4k", "4K (2160p)"},
                                  {"svt_pointy", "Pointy"},
                                  {"svt_round", "Round"},
                                  {"svt_teddybears", "Teddy Bears"},
                                  {"svt_toddlers", "Toddlers"},
                                  {"svt_rarely", "Rarely"},
                                  {"svt_intermittent", "Intermittent"},
                                  {"svt_always", "Always"}}) {
    skd_loctext_setup(key, text, value_note);
  }
}

}  // namespace skirmada
