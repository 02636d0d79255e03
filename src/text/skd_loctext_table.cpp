#include "src/text/skd_loctext_table.h"

#include "src/items/trinkets/trinket_manager.h"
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

  LOCTEXT->sort_key_default = "ui";
  skd_loctext_setup("button_nevermind", "Nevermind!");
  init_trinket_manager_loctext();
}

}  // namespace skirmada
