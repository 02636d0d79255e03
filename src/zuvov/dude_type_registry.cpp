/*
 * Builds the dude type registry from scratch: it clears what an earlier run left, creates the
 * shared scoreboard sources, runs the class registrations, and then constructs the regular dude
 * with its Mob Mentality synergy. Types enter DUDE_TYPES and DUDE_TYPE_IDS through the DudeType
 * constructor, so the order of calls here is the order of the id list. Families must be defined
 * beforehand, because a type joins only families that already exist.
 */
#include "src/zuvov/dude_type_registry.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "src/assets/sprites.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/core/log/echo.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/color_functions.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

Value source(const char* id, const char* name, const char* icon) {
  return Value(struct_new<ScoreboardSourceInfo>(Value(id), Value(name), asset_get_index(icon)));
}

// Replaces every occurrence of the token, going on behind the inserted text so that a replacement
// containing the token is not expanded again. The token must not be empty: an empty one matches at
// every position and the loop would never end.
void replace_all(std::string& text, const std::string& token, const std::string& with) {
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + with.size())) {
    text.replace(at, token.size(), with);
  }
}

// The number of regular dudes beyond the first, times the synergy's bonus.
double mob_mentality_total(const Value& synergy) {
  // With a bonus of 0.02, six regular dudes give 0.02 x 5 = 0.10 and a single one gives 0. The
  // bonus is read from the synergy at each call, so the result follows the current roster and
  // variables.
  return synergy["variables"]["bonus"].number() * (roster_get_num_zuvov_of_type("basic") - 1);
}

// Makes the ability record that the DudeType constructor turns into a Synergy. The bonus is stored
// once, in variables; the description names it by a placeholder and both functions read it through
// mob_mentality_total, so the number has to be changed in one place only.
Value mob_mentality() {
  std::string description =
      "Gains {variables|bonus|percent} {0} and {1} for every additional {2} on your {3}.";
  // Only the numbered tokens are filled in here. The {variables|bonus|percent} placeholder matches
  // none of them and stays in the text.
  replace_all(description, "{0}", keyword_stat("damage"));
  replace_all(description, "{1}", keyword_stat("hpmax"));
  replace_all(description, "{2}", keyword_variable("Regular Dude"));
  replace_all(description, "{3}", keyword("Roster"));
  return struct_create(
      {{"name", "Mob Mentality"},
       {"glossary", array_of({Value("gt_roster"), Value("damage"), Value("hpmax")})},
       {"description", Value(description)},
       {"variables", struct_create({{"bonus", 0.02}})},
       {"stat_refresh", function_value([](const Value& self, Args args) {
          // Both stats receive the same total; the first argument is the stat template being
          // refreshed.
          const double total = mob_mentality_total(self);
          stat_template_stat_change(arg(args, 0), "damage", total);
          stat_template_stat_change(arg(args, 0), "hpmax", total);
          return Value();
        })},
       {"indicator_value", function_value([](const Value& self, Args) {
          const double total = mob_mentality_total(self);
          // An empty string stands for no indicator text. This covers a lone regular dude, whose
          // total is 0, and also a roster without any, where the total is -0.02.
          if (total <= 0.00001) return Value("");
          return Value("+" + numberstring_as_percent(total, 0, true));
        })}});
}

}  // namespace

void init_dude_types() {
  // A registry built again (a second launch in one process) starts without the templates of
  // the dude types it held, also when the registry was changed in between.
  stat_templates_remove(
      [](const Value& source) { return struct_cast<DudeType>(source) != nullptr; });
  // The registries are emptied before any registration runs, since each DudeType constructor
  // appends to them. The templates were removed separately above, picked by whether their source
  // is a DudeType, so templates with other sources stay.
  DUDE_TYPES = struct_create();
  DUDE_TYPE_IDS = array_create(0);
  // 1
  MICROMANAGE_SCOREBOARD_SOURCE =
      source("micromanage", "MicromanageFILLER", "sp_scoreboard_micromanage");
  // Some sources share a sprite, as novocaine, time_anomaly and mummy_doom do, so it is the id
  // that tells them apart and not the icon.
  NOVOCAINE_SCOREBOARD_SOURCE = source("novocaine", "NovocaineFILLER", "sp_scoreboard_novocaine");
  NOVOCAINE_HEALTHBAR_COLOR = color_change(make_color_rgb(18, 144, 74), 0.7);
  TIME_ANOMALY_SCOREBOARD_SOURCE =
      source("time_anomaly", "Time AnomalyFILLER", "sp_scoreboard_novocaine");
  BUNGA_SCOREBOARD_SOURCE = source("bunga", "BungaFILLER", "sp_scoreboard_bunga");
  EXPLOIT_SCOREBOARD_SOURCE = source("hotfix", "hotfixFILLER", "sp_scoreboard_bunga");
  MUMMY_DOOM_SCOREBOARD_SOURCE = source("mummy_doom", "mummyFILLER", "sp_scoreboard_novocaine");
  THRALL_SCOREBOARD_SOURCE = source("thrall", "ThrallFiller", "sp_scoreboard_thrall");
  THRALL_OVERKILL_SCOREBOARD_SOURCE =
      source("thrall_overkill", "EnthrallFiller", "sp_scoreboard_thrall");
  BURGER_SCOREBOARD_SOURCE = source("burger", "burgerFiller", "sp_scoreboard_burger");
  RANGER_ARROW_SCOREBOARD_SOURCE = source("arrow", "arrowFiller", "sp_scoreboard_arrow");
  // 2
  init_undead_dude_types();
  // All the scoreboard sources above are set by the time the class registrations run. Changing the
  // order of these calls also changes the order of DUDE_TYPE_IDS.
  init_warrior_dude_types();
  init_fantasy_dude_types();
  init_dentist_dude();
  init_construction_dude();
  init_electrician_dude();
  init_finance_dude();
  init_manager_dude();
  init_cyborg_dude();
  init_quantum_dude();
  init_psionic_dude();
  init_time_dude();
  init_alien_dude();
  init_trooper_dude();
  init_pirate_dude();
  init_explorer_dude();
  init_western_dude();
  init_agent_dude();
  init_mummy_dude();
  init_hacker_dude();
  init_cave_dude();
  init_mutant_dude();
  mutant_dude_globals_init();
  init_farmer_dude();
  init_assassin_dude();
  init_lich_dude();
  init_druid_dude();
  init_chef_dude();
  init_ranger_dude();
  // 3
  const Value definition = struct_create({{"sprite", dude_regular_body_sprite()},
                                          {"icon", asset_get_index(assets_dude_icon_name("basic"))},
                                          {"color", make_color_rgb(249, 234, 211)},
                                          {"size", 1},
                                          {"hpmax", 1},
                                          {"attack_speed", 1},
                                          {"dps", 1},
                                          {"get_thrown_sound", "sfx_dude_regular_thrown"},
                                          {"recruit_sound", "sfx_dude_regular_recruit"},
                                          {"synergies", array_of({mob_mentality()})}});
  // The constructor registers the type, so the result can be dropped. The id "basic" is the one
  // that mob_mentality_total counts and that dude_regular_body_sprite uses. The definition lists
  // no tags, so the type is added to no family here.
  struct_new<DudeType>(Value("basic"), Value("Regular Dude"), definition);
  // 4
  echo_heading("BEST RUNS REQUIRED");
  // Has to come after the last type is built, since it walks the finished id list. Types that
  // require no best run are left out of the log.
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const Value required = dude_type_get(id)["best_run_required"];
    if (required > Value(0)) echo("  ", id, ":", required);
  }
}

}  // namespace skirmada
