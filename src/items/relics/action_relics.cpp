// The action family's relics: first the class relic sets (pirate, explorer, western, agent,
// hacker, cave, assassin, in that order), then the family's own. The Nuclear Codes stand here
// with their code game; the family's other relics come with the family.

#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/nuclear_codes.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/screens/glossary.h"
#include "src/zuvov/agent.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/cave.h"
#include "src/zuvov/explorer_dude.h"
#include "src/zuvov/hacker.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/western.h"

namespace skirmada {

using namespace engine;

namespace {

Value nuclear_codes_round_start(const Value&, Args) {
  nuclear_codes_reset();
  return undefined;
}

Value nuclear_codes_stat_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "attack_speed", self["variables"]["attack_speed"]);
  }
  return undefined;
}

// Temporary summons never guess.
Value nuclear_codes_attack(const Value&, Args args) {
  if (args.empty()) return undefined;
  if (const o_combatant* dude = combatant_instance(args[0]); dude && !dude->temporary) {
    dude_guess_nuclear_code(args[0]);
  }
  return undefined;
}

Value nuclear_codes_step(const Value& self, Args) {
  if (NuclearCodeVariables* v = struct_cast<NuclearCodeVariables>(self["variables"])) v->update();
  return undefined;
}

}  // namespace

void init_action_relics() {
  init_pirate_relics();
  init_explorer_relics();
  init_western_relics();
  init_agent_relics();
  init_hacker_relics();
  init_cave_relics();
  init_assassin_relics();
  relic_set_define(
      "r_nuclear_codes", "Nuclear Codes",
      engine::string("All Zarav gain {variables|attack_speed|percent} {0}. When a {1} {2}, he "
                     "guesses the next number in the Nuclear Code. When all numbers are correct, "
                     "all enemies take {variables|damage|} damage.",
                     keyword_stat("attack_speed"), keyword("Roster Dude"),
                     keyword_variable("Attacks")),
      relic_set_icon("r_nuclear_codes", "sp_relic_nuclear_codes"),
      {"gt_roster_dude", "attack_speed"},
      {{"requirements", relic_set_family_requirement("action")}},
      Value(struct_new<NuclearCodeVariables>()),
      {{"on_round_start", function_value(nuclear_codes_round_start)},
       {"on_stat_refresh", function_value(nuclear_codes_stat_refresh)},
       {"on_attack_dude", function_value(nuclear_codes_attack)},
       {"on_gameplay_step", function_value(nuclear_codes_step)}});
}

}  // namespace skirmada
